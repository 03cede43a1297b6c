/* 8-bit ordered comparisons and equality: signed and unsigned < and > of
   locals, globals and constants, both operand orders, equal operands, the
   sign boundaries -128/127, comparisons with 0 and 1, and a constant whose
   low byte is negative as a signed byte. Each outcome is one bit of a
   result byte: bit 0 a < b, bit 1 a > b, bit 2 a == b. */

signed char ga, gb;
unsigned char ua, ub;
unsigned char r_s[6], r_u[5], r_g, r_gu, r_zero[6], r_wide[4];

unsigned char cmp_s(signed char a, signed char b)
{
    unsigned char r = 0;
    if (a < b) r = r + 1;
    if (a > b) r = r + 2;
    if (a == b) r = r + 4;
    return r;
}

unsigned char cmp_u(unsigned char a, unsigned char b)
{
    unsigned char r = 0;
    if (a < b) r = r + 1;
    if (a > b) r = r + 2;
    if (a == b) r = r + 4;
    return r;
}

/* Comparisons of one local with constants. */
unsigned char against_zero(signed char x)
{
    unsigned char r = 0;
    if (x < 0) r = r + 1;
    if (0 < x) r = r + 2;
    if (x > 0) r = r + 4;
    if (0 > x) r = r + 8;
    if (x == 1) r = r + 16;
    if (x) r = r + 32;
    return r;
}

unsigned char unsigned_zero(unsigned char x)
{
    unsigned char r = 0;
    if (x < 0) r = r + 1;
    if (0 < x) r = r + 2;
    if (x > 0) r = r + 4;
    if (0 > x) r = r + 8;
    if (1 == x) r = r + 16;
    return r;
}

unsigned char wide_constant(signed char x)
{
    unsigned char r = 0;
    if (x < 100) r = r + 1;
    if (x > 100) r = r + 2;
    if (x < -100) r = r + 4;
    if (x > -100) r = r + 8;
    if (-100 < x) r = r + 16;
    if (100 > x) r = r + 32;
    return r;
}

/* Operands through a data pointer and from program memory against a local. */
rom unsigned char rom_bytes[2] = { 10, 250 };
unsigned char r_ptr[2];

unsigned char indirect(unsigned char *pd, rom unsigned char *pr, unsigned char x)
{
    unsigned char r = 0;
    if (*pd < x) r = r + 1;
    if (x < *pd) r = r + 2;
    if (*pr > x) r = r + 4;
    if (x > *pr) r = r + 8;
    if (*pd == 1) r = r + 16;
    return r;
}

void main(void)
{
    r_s[0] = cmp_s(-128, 127);   /* expect: r_s[0] == 1 */
    r_s[1] = cmp_s(127, -128);   /* expect: r_s[1] == 2 */
    r_s[2] = cmp_s(-5, -5);      /* expect: r_s[2] == 4 */
    r_s[3] = cmp_s(-1, 0);       /* expect: r_s[3] == 1 */
    r_s[4] = cmp_s(3, 7);        /* expect: r_s[4] == 1 */
    r_s[5] = cmp_s(-3, -7);      /* expect: r_s[5] == 2 */

    r_u[0] = cmp_u(0, 255);      /* expect: r_u[0] == 1 */
    r_u[1] = cmp_u(200, 100);    /* expect: r_u[1] == 2 */
    r_u[2] = cmp_u(128, 128);    /* expect: r_u[2] == 4 */
    r_u[3] = cmp_u(127, 128);    /* expect: r_u[3] == 1 */
    r_u[4] = cmp_u(0, 0);        /* expect: r_u[4] == 4 */

    ga = -100; gb = 50;
    r_g = 0;
    if (ga < gb) r_g = r_g + 1;
    if (ga > gb) r_g = r_g + 2;
    if (gb < ga) r_g = r_g + 4;
    if (ga == gb) r_g = r_g + 8;      /* expect: r_g == 1 */

    ua = 200; ub = 50;
    r_gu = 0;
    if (ua < ub) r_gu = r_gu + 1;
    if (ua > ub) r_gu = r_gu + 2;
    if (ub < ua) r_gu = r_gu + 4;
    if (ub == 50) r_gu = r_gu + 8;     /* expect: r_gu == 14 */

    ua = 1;
    r_ptr[0] = indirect(&ua, &rom_bytes[0], 5);    /* expect: r_ptr[0] == 21 */
    r_ptr[1] = indirect(&ub, &rom_bytes[1], 100);  /* expect: r_ptr[1] == 5 */
    r_zero[0] = against_zero(-1);    /* expect: r_zero[0] == 41 */
    r_zero[1] = against_zero(0);     /* expect: r_zero[1] == 0 */
    r_zero[2] = against_zero(1);     /* expect: r_zero[2] == 54 */
    r_zero[3] = unsigned_zero(0);    /* expect: r_zero[3] == 0 */
    r_zero[4] = unsigned_zero(1);    /* expect: r_zero[4] == 22 */
    r_zero[5] = unsigned_zero(255);  /* expect: r_zero[5] == 6 */
    r_wide[0] = wide_constant(-128); /* expect: r_wide[0] == 37 */
    r_wide[1] = wide_constant(0);    /* expect: r_wide[1] == 57 */
    r_wide[2] = wide_constant(100);  /* expect: r_wide[2] == 24 */
    r_wide[3] = wide_constant(127);  /* expect: r_wide[3] == 26 */
}
