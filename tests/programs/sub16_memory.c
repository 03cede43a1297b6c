/* 16-bit subtraction into data memory: banked globals as minuend and
   subtrahend, a destination equal to either operand, frame locals, values
   read through a data pointer (FSR0) and a program-memory pointer (TBLPTR)
   on either side, and constants on either side. 0x0100 - 0x0001 shows the
   borrow reaching the high byte across the stores, bank selects and table
   reads between the two bytes. */

rom unsigned int table[2] = { 0x0001, 0x0F0F };
unsigned int words[2] = { 0x0001, 0x0F0F };
unsigned int hundred = 0x0100;
unsigned char pad[300] = { 1 };
unsigned int one_g = 0x0001;
unsigned int minuend = 0x0100, subtrahend = 0x0001;
unsigned int in_place = 0x1000;
unsigned int diff_globals, diff_minus_one, diff_minus_const, diff_const_minus;
unsigned int negated, diff_global_local;
unsigned int diff_global_ram, diff_ram_global, diff_global_rom, diff_rom_global;


void main(void)
{
    rom unsigned int *rp = &table[0];
    unsigned int *wp = &words[0];
    unsigned int local_one = 1;

    diff_globals = hundred - one_g;        /* expect: diff_globals == 0x00FF */
    subtrahend = minuend - subtrahend;     /* expect: subtrahend == 0x00FF */
    minuend = minuend - one_g;             /* expect: minuend == 0x00FF */
    diff_minus_one = hundred - 1;          /* expect: diff_minus_one == 0x00FF */
    diff_minus_const = hundred - 0x1234;   /* expect: diff_minus_const == 0xEECC */
    diff_const_minus = 0x0105 - hundred;   /* expect: diff_const_minus == 0x0005 */
    negated = 2 - hundred;                 /* expect: negated == 0xFF02 */
    diff_global_local = hundred - local_one; /* expect: diff_global_local == 0x00FF */
    in_place = in_place - local_one;       /* expect: in_place == 0x0FFF */

    diff_global_ram = hundred - *wp;       /* expect: diff_global_ram == 0x00FF */
    diff_ram_global = *wp - hundred;       /* expect: diff_ram_global == 0xFF01 */
    diff_global_rom = hundred - *rp;       /* expect: diff_global_rom == 0x00FF */
    diff_rom_global = *rp - hundred;       /* expect: diff_rom_global == 0xFF01 */
    pad[0] = pad[299];
}
