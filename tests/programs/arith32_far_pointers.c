/* 3-byte program-memory addresses computed by 24-bit addition and
   subtraction straight into the table pointer, then read through it: the
   pointer and the offset in data memory, behind a data pointer (FSR0) and in
   program memory (TBLPTR). An operand read through TBLPTR must be read
   before the result overwrites the pointer, which then addresses the byte. */

rom unsigned char bytes[8] = { 10, 11, 12, 13, 14, 15, 16, 17 };
rom far unsigned char *fp = (rom far unsigned char *)&bytes[0];
rom far unsigned char *fp_end = (rom far unsigned char *)&bytes[7];
rom far unsigned char * rom rom_fp = (rom far unsigned char *)&bytes[2];
rom far unsigned char * rom rom_fp_end = (rom far unsigned char *)&bytes[6];
rom short long rom_k = 4;
short long k = 3;
short long base;
unsigned char sum_ram, diff_ram, sum_rom, diff_rom, sum_fsr0, diff_fsr0, sum_swapped;
unsigned char sum_rom_offset, diff_rom_offset, plus_const, minus_const, const_plus;

void main(void)
{
    rom far unsigned char **pp = &fp;
    rom far unsigned char **pp_end = &fp_end;

    base = (short long)fp_end;
    sum_ram = *(fp + k);                 /* expect: sum_ram == 13 */
    diff_ram = *(fp_end - k);            /* expect: diff_ram == 14 */
    sum_rom = *(rom_fp + k);             /* expect: sum_rom == 15 */
    diff_rom = *(rom_fp_end - k);        /* expect: diff_rom == 13 */
    sum_fsr0 = *(*pp + k);               /* expect: sum_fsr0 == 13 */
    diff_fsr0 = *(*pp_end - k);          /* expect: diff_fsr0 == 14 */
    sum_swapped = *(k + rom_fp);         /* expect: sum_swapped == 15 */
    sum_rom_offset = *(fp + rom_k);      /* expect: sum_rom_offset == 14 */
    diff_rom_offset = *(rom far unsigned char *)(base - rom_k);  /* expect: diff_rom_offset == 13 */
    plus_const = *(fp + 5);              /* expect: plus_const == 15 */
    minus_const = *(fp_end - 2);         /* expect: minus_const == 15 */
    const_plus = *(6 + fp);              /* expect: const_plus == 16 */
}
