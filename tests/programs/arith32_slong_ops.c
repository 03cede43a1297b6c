/* 24-bit (short long) addition, logic and subtraction between globals in
   two banks, frame locals, values read through a data pointer (FSR0) and
   through a program-memory pointer (TBLPTR), either operand first, with the
   carry and the borrow running through all three bytes (0x00FFFF + 1,
   0x010000 - 1, 0 - 1). */

rom unsigned short long table[2] = { 0x00FFFF, 0x0F0F0F };
unsigned short long words[2] = { 0x010000, 0x123456 };
unsigned short long all_ones = 0x00FFFF;
unsigned char pad[300] = { 1 };
unsigned short long one = 1;
unsigned short long top = 0x010000;
unsigned short long mask = 0xF00FF0;
short long negative = -2;

unsigned short long sum_globals, diff_globals, and_globals, or_globals, xor_globals;
unsigned short long sum_local_global, diff_local_global, or_locals, diff_zero;
unsigned short long sum_ram_global, sum_global_ram, diff_ram_global, diff_global_ram, xor_ram_local;
unsigned short long sum_rom_global, sum_global_rom, diff_rom_global, diff_global_rom, and_rom_local;
short long signed_sum, signed_diff;

void main(void)
{
    rom unsigned short long *rp = &table[0];
    unsigned short long *wp = &words[0];
    unsigned short long l_one = 1;
    unsigned short long l_pattern = 0xA5A5A5;
    unsigned short long l_zero = 0;

    sum_globals = all_ones + one;            /* expect: sum_globals:24 == 0x010000 */
    diff_globals = top - one;                /* expect: diff_globals:24 == 0x00FFFF */
    and_globals = mask & words[1];           /* expect: and_globals:24 == 0x100450 */
    or_globals = mask | all_ones;            /* expect: or_globals:24 == 0xF0FFFF */
    xor_globals = words[1] ^ mask;           /* expect: xor_globals:24 == 0xE23BA6 */

    sum_local_global = l_one + all_ones;     /* expect: sum_local_global:24 == 0x010000 */
    diff_local_global = l_one - top;         /* expect: diff_local_global:24 == 0xFF0001 */
    or_locals = l_pattern | l_one;           /* expect: or_locals:24 == 0xA5A5A5 */
    diff_zero = l_zero - l_one;              /* expect: diff_zero:24 == 0xFFFFFF */

    sum_ram_global = *wp + all_ones;         /* expect: sum_ram_global:24 == 0x01FFFF */
    sum_global_ram = one + wp[1];            /* expect: sum_global_ram:24 == 0x123457 */
    diff_ram_global = *wp - one;             /* expect: diff_ram_global:24 == 0x00FFFF */
    diff_global_ram = one - *wp;             /* expect: diff_global_ram:24 == 0xFF0001 */
    xor_ram_local = wp[1] ^ l_pattern;       /* expect: xor_ram_local:24 == 0xB791F3 */

    sum_rom_global = *rp + one;              /* expect: sum_rom_global:24 == 0x010000 */
    sum_global_rom = one + *rp;              /* expect: sum_global_rom:24 == 0x010000 */
    diff_rom_global = *rp - all_ones;        /* expect: diff_rom_global:24 == 0 */
    diff_global_rom = top - *rp;             /* expect: diff_global_rom:24 == 1 */
    and_rom_local = rp[1] & l_pattern;       /* expect: and_rom_local:24 == 0x050505 */

    signed_sum = negative + (short long)one; /* expect: signed_sum:24 == -1 */
    signed_diff = negative - (short long)top; /* expect: signed_diff:24 == -65538 */
    pad[0] = pad[299];
}
