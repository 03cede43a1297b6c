/* 8-bit complement of a value of each kind: computed into W, a product in
   PRODL, a banked global, a local, a parameter, through a pointer and in
   program memory; the complement stored into a banked global, used as a
   condition (Z follows the complement: zero exactly when the operand was
   0xFF), and the operand left unchanged. */

unsigned char g = 0x5A, ff = 0xFF, src = 0xC3, d;
rom unsigned char rc = 0x81;
unsigned char c_w, c_m, c_g, c_l, c_q, c_p, c_r, c_into;
unsigned char z_g, nz_g, z_l, z_p, z_r, z_w;
unsigned char kept_g, kept_p, kept_r;
signed char c_s;

void by_param(unsigned char x)
{
    c_q = ~x;                      /* expect: c_q == 0xEE */
}

void main(void)
{
    unsigned char l = 0x3C, a = 0x10, b = 0x07, one = 1, lff = 0xFF;
    signed char s = -2;
    unsigned char *p = &src;

    c_w = ~(a + b);                /* expect: c_w == 0xE8 */
    c_m = ~(l * one);              /* expect: c_m == 0xC3 */
    c_g = ~g;                      /* expect: c_g == 0xA5 */
    c_l = ~l;                      /* expect: c_l == 0xC3 */
    c_p = ~*p;                     /* expect: c_p == 0x3C */
    c_r = ~rc;                     /* expect: c_r == 0x7E */
    c_s = ~s;                      /* expect: c_s == 1 */
    by_param(0x11);
    d = ~g;
    c_into = d;                    /* expect: c_into == 0xA5 */

    if (~ff) z_g = 2; else z_g = 1;            /* expect: z_g == 1 */
    if (~g) nz_g = 2; else nz_g = 1;           /* expect: nz_g == 2 */
    if (~lff) z_l = 2; else z_l = 1;           /* expect: z_l == 1 */
    if (~*p) z_p = 2; else z_p = 1;            /* expect: z_p == 2 */
    if (~rc) z_r = 2; else z_r = 1;            /* expect: z_r == 2 */
    if (~(a + b + 0xE8)) z_w = 2; else z_w = 1; /* expect: z_w == 1 */

    kept_g = g;                    /* expect: kept_g == 0x5A */
    kept_p = src;                  /* expect: kept_p == 0xC3 */
    kept_r = rc;                   /* expect: kept_r == 0x81 */
}
