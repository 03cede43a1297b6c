/* 32-bit addition, logic and subtraction between globals in two banks,
   frame locals, values read through a data pointer (FSR0) and through a
   program-memory pointer (TBLPTR), either operand first. The operands make
   the carry of an addition and the borrow of a subtraction run through
   every byte (0x00FFFFFF + 1, 0x01000000 - 1), and the logic operands
   differ in every byte. */

rom unsigned long table[2] = { 0x00FFFFFFUL, 0x0F0F0F0FUL };
unsigned long words[2] = { 0x01000000UL, 0x12345678UL };
unsigned long all_ones = 0x00FFFFFFUL;
unsigned char pad[300] = { 1 };
unsigned long one = 1;
unsigned long top = 0x01000000UL;
unsigned long mask = 0xF0F00FF0UL;
long negative = -2;

unsigned long sum_globals, diff_globals, and_globals, or_globals, xor_globals;
unsigned long sum_local_global, diff_global_local, diff_local_global, xor_locals;
unsigned long sum_ram_global, sum_global_ram, diff_ram_global, diff_global_ram, and_ram_local;
unsigned long sum_rom_global, sum_global_rom, diff_rom_global, diff_global_rom, or_rom_local;
long signed_sum, signed_diff;
unsigned long chained;

void main(void)
{
    rom unsigned long *rp = &table[0];
    unsigned long *wp = &words[0];
    unsigned long l_one = 1;
    unsigned long l_pattern = 0xA5A5A5A5UL;

    sum_globals = all_ones + one;            /* expect: sum_globals == 0x01000000 */
    diff_globals = top - one;                /* expect: diff_globals == 0x00FFFFFF */
    and_globals = mask & words[1];           /* expect: and_globals == 0x10300670 */
    or_globals = mask | all_ones;            /* expect: or_globals == 0xF0FFFFFF */
    xor_globals = words[1] ^ mask;           /* expect: xor_globals == 0xE2C45988 */

    sum_local_global = l_one + all_ones;     /* expect: sum_local_global == 0x01000000 */
    diff_global_local = top - l_one;         /* expect: diff_global_local == 0x00FFFFFF */
    diff_local_global = l_one - top;         /* expect: diff_local_global == 0xFF000001 */
    xor_locals = l_pattern ^ l_one;          /* expect: xor_locals == 0xA5A5A5A4 */

    sum_ram_global = *wp + all_ones;         /* expect: sum_ram_global == 0x01FFFFFF */
    sum_global_ram = one + wp[1];            /* expect: sum_global_ram == 0x12345679 */
    diff_ram_global = *wp - one;             /* expect: diff_ram_global == 0x00FFFFFF */
    diff_global_ram = one - *wp;             /* expect: diff_global_ram == 0xFF000001 */
    and_ram_local = wp[1] & l_pattern;       /* expect: and_ram_local == 0x00240420 */

    sum_rom_global = *rp + one;              /* expect: sum_rom_global == 0x01000000 */
    sum_global_rom = one + *rp;              /* expect: sum_global_rom == 0x01000000 */
    diff_rom_global = *rp - all_ones;        /* expect: diff_rom_global == 0 */
    diff_global_rom = top - *rp;             /* expect: diff_global_rom == 1 */
    or_rom_local = rp[1] | l_one;            /* expect: or_rom_local == 0x0F0F0F0F */

    signed_sum = negative + (long)one;       /* expect: signed_sum == -1 */
    signed_diff = negative - (long)top;      /* expect: signed_diff == -16777218 */
    chained = (all_ones + one) - (top ^ mask);  /* expect: chained == 0x0F0FF010 */
    pad[0] = pad[299];
}
