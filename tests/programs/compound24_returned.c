/* 24-bit compound +=, &=, |=, ^= and -= of a far variable by a value left
   in the math library's registers (a returned short long), as statements
   and with the new value used; carries and borrows run through every
   byte. A switch on a returned short long picks a case by all three
   bytes. */

unsigned short long v, d_add, d_and, d_or, d_xor, d_sub, d_used, r_used;
short long d_neg;
unsigned char r_sw[5];

unsigned short long get(void) { return v; }

unsigned char pick(void)
{
    switch (get()) {
    case 0x000000: return 1;
    case 0x0000FF: return 2;
    case 0x00FF00: return 3;
    case 0xFF0000: return 4;
    case 0x123456: return 5;
    }
    return 9;
}

rom unsigned short long cases[5] = { 0xFF0000, 0x123456, 0x0000FF, 0x123457, 0x000000 };

void main(void)
{
    unsigned char i;
    v = 0x0000FF;
    d_add = 0xFFFF01;
    d_add += get();                 /* carries through all three bytes */
    v = 0x0F0F0F;
    d_and = 0xF0FFF0;
    d_and &= get();
    d_or = 0x800001;
    d_or |= get();
    d_xor = 0xFFFF00;
    d_xor ^= get();
    v = 0x000001;
    d_sub = 0x010000;
    d_sub -= get();                 /* borrows through all three bytes */
    v = 0x000003;
    d_neg = 2;
    d_neg -= get();
    v = 0x00FF01;
    d_used = 0x0100FF;
    r_used = (d_used += get()) + 1;
    for (i = 0; i < 5; i++) {
        v = cases[i];
        r_sw[i] = pick();
    }
}
/* expect: d_add:24 == 0 */ /* expect: d_and:24 == 0x000F00 */ /* expect: d_or:24 == 0x8F0F0F */
/* expect: d_xor:24 == 0xF0F00F */ /* expect: d_sub:24 == 0x00FFFF */ /* expect: d_neg:24 == -1 */
/* expect: d_used:24 == 0x020000 */ /* expect: r_used:24 == 0x020001 */
/* expect: r_sw[0] == 4 */ /* expect: r_sw[1] == 5 */ /* expect: r_sw[2] == 2 */ /* expect: r_sw[3] == 9 */ /* expect: r_sw[4] == 1 */
