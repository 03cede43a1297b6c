/* 16-bit addition and logic into an auto variable with operands reached
   through a data pointer, through a program-memory pointer, and with byte
   operands whose sum arrives as W plus the carry (integer promotion on). */
/* options: -Oi+ */

int g = 0x12F0;
int cells[2] = { 0x0FF1, 0x2002 };
rom int rom_cells[2] = { 0x3003, 0x00FF };
unsigned char b1 = 0xF0, b2 = 0x20;

int via_ptr, via_ptr_and, via_rom, via_rom_inc, byte_sum, byte_sum_or;

void main(void)
{
    int x;
    int *p;
    rom int *r;
    p = &cells[0];
    r = &rom_cells[1];
    x = *p + g;
    via_ptr = x;      /* expect: via_ptr == 0x22E1 */
    x = g & *p;
    via_ptr_and = x;  /* expect: via_ptr_and == 0x02F0 */
    x = g ^ *r;
    via_rom = x;      /* expect: via_rom == 0x120F */
    x = *r + 1;
    via_rom_inc = x;  /* expect: via_rom_inc == 0x0100 */
    x = g;
    x = x + (b1 + b2);
    byte_sum = x;     /* expect: byte_sum == 0x1400 */
    x = g | (b1 + b2);
    byte_sum_or = x;  /* expect: byte_sum_or == 0x13F0 */
}
