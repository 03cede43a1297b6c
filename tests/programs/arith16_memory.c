/* 16-bit addition and logic between two memory operands: globals in
   different banks, frame locals, values read through a data pointer (FSR0)
   and a program-memory pointer (TBLPTR), in either operand order.
   0x00FF + 0x0001 shows the carry reaching the high byte across the stores,
   bank selects and table reads between the two bytes. */

rom unsigned int table[2] = { 0x00FF, 0x0F0F };
unsigned int words[2] = { 0x00FF, 0x0F0F };
unsigned int lo_ff = 0x00FF;
unsigned char pad[300] = { 1 };
unsigned int hi_one = 0x0001;
unsigned int mask = 0x0FF0;
unsigned int acc = 0x1234;
unsigned int sum_globals, and_globals, or_globals, xor_globals;
unsigned int sum_local_global, sum_locals, and_local_global;
unsigned int sum_rom_global, sum_global_rom, sum_rom_local, or_global_rom;
unsigned int sum_ram_global, xor_local_ram;

void main(void)
{
    rom unsigned int *rp = &table[0];
    unsigned int *wp = &words[0];
    unsigned int one = 1;
    unsigned int pattern = 0xA5A5;

    sum_globals = lo_ff + hi_one;          /* expect: sum_globals == 0x0100 */
    and_globals = mask & acc;              /* expect: and_globals == 0x0230 */
    or_globals = mask | lo_ff;             /* expect: or_globals == 0x0FFF */
    xor_globals = acc ^ mask;              /* expect: xor_globals == 0x1DC4 */
    sum_local_global = one + lo_ff;        /* expect: sum_local_global == 0x0100 */
    and_local_global = pattern & mask;     /* expect: and_local_global == 0x05A0 */
    sum_locals = one + pattern;            /* expect: sum_locals == 0xA5A6 */
    acc = acc + one;                       /* expect: acc == 0x1235 */

    sum_rom_global = *rp + hi_one;         /* expect: sum_rom_global == 0x0100 */
    sum_global_rom = hi_one + *rp;         /* expect: sum_global_rom == 0x0100 */
    sum_rom_local = *rp + one;             /* expect: sum_rom_local == 0x0100 */
    or_global_rom = words[1] | *rp;        /* expect: or_global_rom == 0x0FFF */
    sum_ram_global = *wp + hi_one;         /* expect: sum_ram_global == 0x0100 */
    xor_local_ram = one ^ *wp;             /* expect: xor_local_ram == 0x00FE */
    pad[0] = pad[299];
}
