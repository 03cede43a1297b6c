/* 16-bit == of a frame byte widened to 16 bits, without sign (unsigned
   char) or with sign (signed char), against a banked global, a value
   through a pointer, a value in program memory and a product, on both
   sides; and of a 16-bit frame value against a byte in W widened either
   way. The bytes 0x00, 0x7F, 0x80 and 0xFF show where the widened high
   byte is 0x00 or 0xFF. Each outcome is one bit of a result byte. */

unsigned int ga;
rom unsigned int ra = 0xFF80;
unsigned int t;
unsigned char r_u[4], r_s[4], r_prod[3], r_w[4];

unsigned char eq_unsigned(unsigned char c, unsigned int *p)
{
    unsigned char x = 0;
    if (c == ga) x |= 1;
    if (ga == c) x |= 2;
    if (c == *p) x |= 4;
    if (*p == c) x |= 8;
    if (c == ra) x |= 16;
    if (ra == c) x |= 32;
    return x;
}

unsigned char eq_signed(signed char s, int *p)
{
    unsigned char x = 0;
    if (s == (int)ga) x |= 1;
    if ((int)ga == s) x |= 2;
    if (s == *p) x |= 4;
    if (*p == s) x |= 8;
    if (s == (int)ra) x |= 16;
    if ((int)ra == s) x |= 32;
    return x;
}

unsigned char eq_product(unsigned char c, signed char s, unsigned char m)
{
    unsigned char x = 0;
    if (c == (unsigned int)m * 3) x |= 1;
    if ((unsigned int)m * 3 == c) x |= 2;
    if (s == (int)((unsigned int)m * 3)) x |= 4;
    if ((int)((unsigned int)m * 3) == s) x |= 8;
    return x;
}

/* The byte comes into W from an expression of bytes. */
unsigned char eq_w(unsigned int a, int b, unsigned char c, signed char s)
{
    unsigned char x = 0;
    if (a == (unsigned char)(c + 1)) x |= 1;
    if ((unsigned char)(c + 1) == a) x |= 2;
    if (b == (signed char)(s + 1)) x |= 4;
    if ((signed char)(s + 1) == b) x |= 8;
    return x;
}

void main(void)
{
    ga = 0x0080; t = 0x0080;
    r_u[0] = eq_unsigned(0x80, &t);              /* expect: r_u[0] == 15 */
    ga = 0xFF80; t = 0xFF80;
    r_u[1] = eq_unsigned(0x80, &t);              /* expect: r_u[1] == 0 */
    ga = 0x0081; t = 0x0180;
    r_u[2] = eq_unsigned(0x80, &t);              /* expect: r_u[2] == 0 */
    ga = 0; t = 0;
    r_u[3] = eq_unsigned(0, &t);                 /* expect: r_u[3] == 15 */

    ga = 0xFF80; t = 0xFF80;
    r_s[0] = eq_signed(-128, (int *)&t);         /* expect: r_s[0] == 63 */
    ga = 0x0080; t = 0x0080;
    r_s[1] = eq_signed(-128, (int *)&t);         /* expect: r_s[1] == 48 */
    ga = 0x007F; t = 0xFF7F;
    r_s[2] = eq_signed(0x7F, (int *)&t);         /* expect: r_s[2] == 3 */
    ga = 0xFFFF; t = 0xFFFE;
    r_s[3] = eq_signed(-1, (int *)&t);           /* expect: r_s[3] == 3 */

    r_prod[0] = eq_product(0xFF, -3, 0x55);      /* expect: r_prod[0] == 3 */
    r_prod[1] = eq_product(0xFE, -1, 0x55);      /* expect: r_prod[1] == 0 */
    r_prod[2] = eq_product(0x00, 0, 0);          /* expect: r_prod[2] == 15 */

    r_w[0] = eq_w(0x0080, -128, 0x7F, 0x7F);     /* expect: r_w[0] == 15 */
    r_w[1] = eq_w(0xFF80, 0x0080, 0x7F, 0x7F);   /* expect: r_w[1] == 0 */
    r_w[2] = eq_w(0x0000, 0, 0xFF, -1);          /* expect: r_w[2] == 15 */
    r_w[3] = eq_w(0x0100, 0x0100, 0xFF, -1);     /* expect: r_w[3] == 0 */
}
