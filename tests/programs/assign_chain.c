/* The value of an assignment used again: chained assignments through every
   kind of place (variables, locals, pointers to data and to program memory)
   with constants, variables and locals as the first value. */

char a8, b8, c8, d8, e8, f8, g8, h8, k8, m8, n8, q8, s8;
int a16, b16, c16, d16, e16, f16, g16, h16, k16, m16, n16;
short long a24, b24, c24, d24;
long a32, b32, c32, d32, e32;
char src8 = 0x71;
int src16 = 0x0F0F;
short long src24 = 0x0A0B0C;
long src32 = 0x01020304;
rom char r8 = 0;
rom int r16 = 0;
rom char r8b = 0;
rom int r16b = 0;

void main(void)
{
    char x, y, z = -6, *p8 = &d8;
    int i, j, w = -7, *p16 = &d16;
    short long s, t;
    long l, m;
    rom char *rp8 = &r8;
    rom int *rp16 = &r16;

    a8 = b8 = 0;                   /* expect: a8 == 0 */
                                   /* expect: b8 == 0 */
    g8 = h8 = 0xFF;                /* expect: g8 == -1 */
                                   /* expect: h8 == -1 */
    c8 = x = 0x35;                 /* expect: c8 == 0x35 */
    k8 = x = 0;                    /* expect: k8 == 0 */
    e8 = *p8 = src8;               /* expect: e8 == 0x71 */
                                   /* expect: d8 == 0x71 */
    x = y = src8;
    f8 = x;                        /* expect: f8 == 0x71 */
    p8 = &q8;
    m8 = *p8 = z;                  /* expect: m8 == -6 */
                                   /* expect: q8 == -6 */
    n8 = *rp8 = src8;              /* expect: n8 == 0x71 */
                                   /* expect: r8 == 0x71 */
    rp8 = &r8b;
    y = *rp8 = z;
    s8 = y;                        /* expect: s8 == -6 */
                                   /* expect: r8b == -6 */

    a16 = b16 = 0;                 /* expect: a16 == 0 */
    c16 = b16 = 0x00FF;            /* expect: b16 == 0x00FF */
                                   /* expect: c16 == 0x00FF */
    e16 = i = 0x00AB;              /* expect: e16 == 0x00AB */
    f16 = *p16 = src16;            /* expect: f16 == 0x0F0F */
                                   /* expect: d16 == 0x0F0F */
    p16 = &h16;
    g16 = *p16 = w;                /* expect: g16 == -7 */
                                   /* expect: h16 == -7 */
    k16 = *rp16 = src16;           /* expect: k16 == 0x0F0F */
                                   /* expect: r16 == 0x0F0F */
    rp16 = &r16b;
    j = *rp16 = w;
    m16 = j;                       /* expect: m16 == -7 */
                                   /* expect: r16b == -7 */
    i = j = 0x1234;
    n16 = i;                       /* expect: n16 == 0x1234 */

    a24 = s = 0x123456;            /* expect: a24:24 == 0x123456 */
    b24 = a24 = s;                 /* expect: b24:24 == 0x123456 */
    c24 = t = src24;               /* expect: c24:24 == 0x0A0B0C */
    d24 = s = 0;                   /* expect: d24:24 == 0 */

    a32 = l = src32;               /* expect: a32 == 0x01020304 */
    b32 = m = l = 0xFEDCBA98;      /* expect: b32 == 0xFEDCBA98 */
    c32 = d32 = 0;                 /* expect: c32 == 0 */
                                   /* expect: d32 == 0 */
    e32 = m;                       /* expect: e32 == 0xFEDCBA98 */
}
