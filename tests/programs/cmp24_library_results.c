/* 16-bit == of a frame value, and of a frame byte widened without or with
   sign, against a quotient or product that the math library leaves on the
   software stack, the library result on either side. */

unsigned char r_eq[3], r_widened[3];

unsigned char eq_result(unsigned int a, unsigned int b, unsigned int d)
{
    unsigned char x = 0;
    if (a == b / d) x |= 1;
    if (b / d == a) x |= 2;
    if (a == b * d) x |= 4;
    if (b * d == a) x |= 8;
    return x;
}

unsigned char widened_result(unsigned char c, signed char s, int b, int d)
{
    unsigned char x = 0;
    if (c == (unsigned int)b / (unsigned int)d) x |= 1;
    if ((unsigned int)b / (unsigned int)d == c) x |= 2;
    if (s == b / d) x |= 4;
    if (b / d == s) x |= 8;
    return x;
}

void main(void)
{
    r_eq[0] = eq_result(0x0102, 0x0408, 4);        /* expect: r_eq[0] == 3 */
    r_eq[1] = eq_result(0x1020, 0x0408, 4);        /* expect: r_eq[1] == 12 */
    r_eq[2] = eq_result(0x0103, 0x0408, 4);        /* expect: r_eq[2] == 0 */
    r_widened[0] = widened_result(0x80, -128, 0x0100, 2);   /* expect: r_widened[0] == 3 */
    r_widened[1] = widened_result(0x80, -128, -256, 2);     /* expect: r_widened[1] == 12 */
    r_widened[2] = widened_result(0x7F, 0x7F, 0x00FE, 2);   /* expect: r_widened[2] == 15 */
}
