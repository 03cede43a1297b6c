/* 8-bit right shifts by every constant count 0 to 9, of a value of each kind
   (banked global, local, parameter, through a pointer, program memory, a value
   computed into W, a product in PRODL) and in place (<>= on each destination
   kind, also using the value of the assignment). Counts of 8 and 9 give 0.
   Right shifts fill with zero bits, signed operands alike. */

unsigned char g = 0xB5;
signed char gs = -75;
unsigned char src = 0xB5;
rom unsigned char rc = 0xB5;
rom unsigned char rd = 0xB5;
unsigned char d, t;
volatile unsigned char vol = 0xB5;
unsigned char v_g[10];
unsigned char v_l[10];
unsigned char v_q[10];
unsigned char v_p[10];
unsigned char v_r[10];
unsigned char v_w[10];
unsigned char v_m[10];
unsigned char a_g[10];
unsigned char a_l[10];
unsigned char a_q[10];
unsigned char a_p[10];
unsigned char a_r[10];
signed char v_s[10], a_s[10];
unsigned char used[10], vol_0;

void by_param(unsigned char x, unsigned char y)
{
    v_q[0] = x >> 0;       /* expect: v_q[0] == 0xB5 */
    v_q[1] = x >> 1;       /* expect: v_q[1] == 0x5A */
    v_q[2] = x >> 2;       /* expect: v_q[2] == 0x2D */
    v_q[3] = x >> 3;       /* expect: v_q[3] == 0x16 */
    v_q[4] = x >> 4;       /* expect: v_q[4] == 0x0B */
    v_q[5] = x >> 5;       /* expect: v_q[5] == 0x05 */
    v_q[6] = x >> 6;       /* expect: v_q[6] == 0x02 */
    v_q[7] = x >> 7;       /* expect: v_q[7] == 0x01 */
    v_q[8] = x >> 8;       /* expect: v_q[8] == 0x00 */
    v_q[9] = x >> 9;       /* expect: v_q[9] == 0x00 */
    x = y; x >>= 0; a_q[0] = x;  /* expect: a_q[0] == 0xB5 */
    x = y; x >>= 1; a_q[1] = x;  /* expect: a_q[1] == 0x5A */
    x = y; x >>= 2; a_q[2] = x;  /* expect: a_q[2] == 0x2D */
    x = y; x >>= 3; a_q[3] = x;  /* expect: a_q[3] == 0x16 */
    x = y; x >>= 4; a_q[4] = x;  /* expect: a_q[4] == 0x0B */
    x = y; x >>= 5; a_q[5] = x;  /* expect: a_q[5] == 0x05 */
    x = y; x >>= 6; a_q[6] = x;  /* expect: a_q[6] == 0x02 */
    x = y; x >>= 7; a_q[7] = x;  /* expect: a_q[7] == 0x01 */
    x = y; x >>= 8; a_q[8] = x;  /* expect: a_q[8] == 0x00 */
    x = y; x >>= 9; a_q[9] = x;  /* expect: a_q[9] == 0x00 */
}

void main(void)
{
    unsigned char l = 0xB5, a = 0xA4, b = 0x11, m1 = 0xB5, m2 = 1;
    unsigned char *p = &src;
    rom unsigned char *rp = &rd;

    /* values */
    v_g[0] = g >> 0;               /* expect: v_g[0] == 0xB5 */
    v_g[1] = g >> 1;               /* expect: v_g[1] == 0x5A */
    v_g[2] = g >> 2;               /* expect: v_g[2] == 0x2D */
    v_g[3] = g >> 3;               /* expect: v_g[3] == 0x16 */
    v_g[4] = g >> 4;               /* expect: v_g[4] == 0x0B */
    v_g[5] = g >> 5;               /* expect: v_g[5] == 0x05 */
    v_g[6] = g >> 6;               /* expect: v_g[6] == 0x02 */
    v_g[7] = g >> 7;               /* expect: v_g[7] == 0x01 */
    v_g[8] = g >> 8;               /* expect: v_g[8] == 0x00 */
    v_g[9] = g >> 9;               /* expect: v_g[9] == 0x00 */
    v_l[0] = l >> 0;               /* expect: v_l[0] == 0xB5 */
    v_l[1] = l >> 1;               /* expect: v_l[1] == 0x5A */
    v_l[2] = l >> 2;               /* expect: v_l[2] == 0x2D */
    v_l[3] = l >> 3;               /* expect: v_l[3] == 0x16 */
    v_l[4] = l >> 4;               /* expect: v_l[4] == 0x0B */
    v_l[5] = l >> 5;               /* expect: v_l[5] == 0x05 */
    v_l[6] = l >> 6;               /* expect: v_l[6] == 0x02 */
    v_l[7] = l >> 7;               /* expect: v_l[7] == 0x01 */
    v_l[8] = l >> 8;               /* expect: v_l[8] == 0x00 */
    v_l[9] = l >> 9;               /* expect: v_l[9] == 0x00 */
    v_p[0] = *p >> 0;              /* expect: v_p[0] == 0xB5 */
    v_p[1] = *p >> 1;              /* expect: v_p[1] == 0x5A */
    v_p[2] = *p >> 2;              /* expect: v_p[2] == 0x2D */
    v_p[3] = *p >> 3;              /* expect: v_p[3] == 0x16 */
    v_p[4] = *p >> 4;              /* expect: v_p[4] == 0x0B */
    v_p[5] = *p >> 5;              /* expect: v_p[5] == 0x05 */
    v_p[6] = *p >> 6;              /* expect: v_p[6] == 0x02 */
    v_p[7] = *p >> 7;              /* expect: v_p[7] == 0x01 */
    v_p[8] = *p >> 8;              /* expect: v_p[8] == 0x00 */
    v_p[9] = *p >> 9;              /* expect: v_p[9] == 0x00 */
    v_r[0] = rc >> 0;              /* expect: v_r[0] == 0xB5 */
    v_r[1] = rc >> 1;              /* expect: v_r[1] == 0x5A */
    v_r[2] = rc >> 2;              /* expect: v_r[2] == 0x2D */
    v_r[3] = rc >> 3;              /* expect: v_r[3] == 0x16 */
    v_r[4] = rc >> 4;              /* expect: v_r[4] == 0x0B */
    v_r[5] = rc >> 5;              /* expect: v_r[5] == 0x05 */
    v_r[6] = rc >> 6;              /* expect: v_r[6] == 0x02 */
    v_r[7] = rc >> 7;              /* expect: v_r[7] == 0x01 */
    v_r[8] = rc >> 8;              /* expect: v_r[8] == 0x00 */
    v_r[9] = rc >> 9;              /* expect: v_r[9] == 0x00 */
    v_w[0] = (a + b) >> 0;         /* expect: v_w[0] == 0xB5 */
    v_w[1] = (a + b) >> 1;         /* expect: v_w[1] == 0x5A */
    v_w[2] = (a + b) >> 2;         /* expect: v_w[2] == 0x2D */
    v_w[3] = (a + b) >> 3;         /* expect: v_w[3] == 0x16 */
    v_w[4] = (a + b) >> 4;         /* expect: v_w[4] == 0x0B */
    v_w[5] = (a + b) >> 5;         /* expect: v_w[5] == 0x05 */
    v_w[6] = (a + b) >> 6;         /* expect: v_w[6] == 0x02 */
    v_w[7] = (a + b) >> 7;         /* expect: v_w[7] == 0x01 */
    v_w[8] = (a + b) >> 8;         /* expect: v_w[8] == 0x00 */
    v_w[9] = (a + b) >> 9;         /* expect: v_w[9] == 0x00 */
    v_m[0] = (m1 * m2) >> 0;       /* expect: v_m[0] == 0xB5 */
    v_m[1] = (m1 * m2) >> 1;       /* expect: v_m[1] == 0x5A */
    v_m[2] = (m1 * m2) >> 2;       /* expect: v_m[2] == 0x2D */
    v_m[3] = (m1 * m2) >> 3;       /* expect: v_m[3] == 0x16 */
    v_m[4] = (m1 * m2) >> 4;       /* expect: v_m[4] == 0x0B */
    v_m[5] = (m1 * m2) >> 5;       /* expect: v_m[5] == 0x05 */
    v_m[6] = (m1 * m2) >> 6;       /* expect: v_m[6] == 0x02 */
    v_m[7] = (m1 * m2) >> 7;       /* expect: v_m[7] == 0x01 */
    v_m[8] = (m1 * m2) >> 8;       /* expect: v_m[8] == 0x00 */
    v_m[9] = (m1 * m2) >> 9;       /* expect: v_m[9] == 0x00 */
    v_s[0] = gs >> 0;              /* expect: v_s[0] == -75 */
    v_s[1] = gs >> 1;              /* expect: v_s[1] == 90 */
    v_s[2] = gs >> 2;              /* expect: v_s[2] == 45 */
    v_s[3] = gs >> 3;              /* expect: v_s[3] == 22 */
    v_s[4] = gs >> 4;              /* expect: v_s[4] == 11 */
    v_s[5] = gs >> 5;              /* expect: v_s[5] == 5 */
    v_s[6] = gs >> 6;              /* expect: v_s[6] == 2 */
    v_s[7] = gs >> 7;              /* expect: v_s[7] == 1 */
    v_s[8] = gs >> 8;              /* expect: v_s[8] == 0 */
    v_s[9] = gs >> 9;              /* expect: v_s[9] == 0 */
    by_param(0xB5, 0xB5);

    /* in place */
    d = 0xB5; d >>= 0; a_g[0] = d;         /* expect: a_g[0] == 0xB5 */
    d = 0xB5; d >>= 1; a_g[1] = d;         /* expect: a_g[1] == 0x5A */
    d = 0xB5; d >>= 2; a_g[2] = d;         /* expect: a_g[2] == 0x2D */
    d = 0xB5; d >>= 3; a_g[3] = d;         /* expect: a_g[3] == 0x16 */
    d = 0xB5; d >>= 4; a_g[4] = d;         /* expect: a_g[4] == 0x0B */
    d = 0xB5; d >>= 5; a_g[5] = d;         /* expect: a_g[5] == 0x05 */
    d = 0xB5; d >>= 6; a_g[6] = d;         /* expect: a_g[6] == 0x02 */
    d = 0xB5; d >>= 7; a_g[7] = d;         /* expect: a_g[7] == 0x01 */
    d = 0xB5; d >>= 8; a_g[8] = d;         /* expect: a_g[8] == 0x00 */
    d = 0xB5; d >>= 9; a_g[9] = d;         /* expect: a_g[9] == 0x00 */
    l = 0xB5; l >>= 0; a_l[0] = l;         /* expect: a_l[0] == 0xB5 */
    l = 0xB5; l >>= 1; a_l[1] = l;         /* expect: a_l[1] == 0x5A */
    l = 0xB5; l >>= 2; a_l[2] = l;         /* expect: a_l[2] == 0x2D */
    l = 0xB5; l >>= 3; a_l[3] = l;         /* expect: a_l[3] == 0x16 */
    l = 0xB5; l >>= 4; a_l[4] = l;         /* expect: a_l[4] == 0x0B */
    l = 0xB5; l >>= 5; a_l[5] = l;         /* expect: a_l[5] == 0x05 */
    l = 0xB5; l >>= 6; a_l[6] = l;         /* expect: a_l[6] == 0x02 */
    l = 0xB5; l >>= 7; a_l[7] = l;         /* expect: a_l[7] == 0x01 */
    l = 0xB5; l >>= 8; a_l[8] = l;         /* expect: a_l[8] == 0x00 */
    l = 0xB5; l >>= 9; a_l[9] = l;         /* expect: a_l[9] == 0x00 */
    *p = 0xB5; *p >>= 0; a_p[0] = *p;      /* expect: a_p[0] == 0xB5 */
    *p = 0xB5; *p >>= 1; a_p[1] = *p;      /* expect: a_p[1] == 0x5A */
    *p = 0xB5; *p >>= 2; a_p[2] = *p;      /* expect: a_p[2] == 0x2D */
    *p = 0xB5; *p >>= 3; a_p[3] = *p;      /* expect: a_p[3] == 0x16 */
    *p = 0xB5; *p >>= 4; a_p[4] = *p;      /* expect: a_p[4] == 0x0B */
    *p = 0xB5; *p >>= 5; a_p[5] = *p;      /* expect: a_p[5] == 0x05 */
    *p = 0xB5; *p >>= 6; a_p[6] = *p;      /* expect: a_p[6] == 0x02 */
    *p = 0xB5; *p >>= 7; a_p[7] = *p;      /* expect: a_p[7] == 0x01 */
    *p = 0xB5; *p >>= 8; a_p[8] = *p;      /* expect: a_p[8] == 0x00 */
    *p = 0xB5; *p >>= 9; a_p[9] = *p;      /* expect: a_p[9] == 0x00 */
    *rp = 0xB5; *rp >>= 0; a_r[0] = *rp;   /* expect: a_r[0] == 0xB5 */
    *rp = 0xB5; *rp >>= 1; a_r[1] = *rp;   /* expect: a_r[1] == 0x5A */
    *rp = 0xB5; *rp >>= 2; a_r[2] = *rp;   /* expect: a_r[2] == 0x2D */
    *rp = 0xB5; *rp >>= 3; a_r[3] = *rp;   /* expect: a_r[3] == 0x16 */
    *rp = 0xB5; *rp >>= 4; a_r[4] = *rp;   /* expect: a_r[4] == 0x0B */
    *rp = 0xB5; *rp >>= 5; a_r[5] = *rp;   /* expect: a_r[5] == 0x05 */
    *rp = 0xB5; *rp >>= 6; a_r[6] = *rp;   /* expect: a_r[6] == 0x02 */
    *rp = 0xB5; *rp >>= 7; a_r[7] = *rp;   /* expect: a_r[7] == 0x01 */
    *rp = 0xB5; *rp >>= 8; a_r[8] = *rp;   /* expect: a_r[8] == 0x00 */
    *rp = 0xB5; *rp >>= 9; a_r[9] = *rp;   /* expect: a_r[9] == 0x00 */
    gs = -75; gs >>= 0; a_s[0] = gs;       /* expect: a_s[0] == -75 */
    gs = -75; gs >>= 1; a_s[1] = gs;       /* expect: a_s[1] == 90 */
    gs = -75; gs >>= 2; a_s[2] = gs;       /* expect: a_s[2] == 45 */
    gs = -75; gs >>= 3; a_s[3] = gs;       /* expect: a_s[3] == 22 */
    gs = -75; gs >>= 4; a_s[4] = gs;       /* expect: a_s[4] == 11 */
    gs = -75; gs >>= 5; a_s[5] = gs;       /* expect: a_s[5] == 5 */
    gs = -75; gs >>= 6; a_s[6] = gs;       /* expect: a_s[6] == 2 */
    gs = -75; gs >>= 7; a_s[7] = gs;       /* expect: a_s[7] == 1 */
    gs = -75; gs >>= 8; a_s[8] = gs;       /* expect: a_s[8] == 0 */
    gs = -75; gs >>= 9; a_s[9] = gs;       /* expect: a_s[9] == 0 */
    t = 0xB5; used[0] = (t >>= 0);         /* expect: used[0] == 0xB5 */
    t = 0xB5; used[1] = (t >>= 1);         /* expect: used[1] == 0x5A */
    t = 0xB5; used[2] = (t >>= 2);         /* expect: used[2] == 0x2D */
    t = 0xB5; used[3] = (t >>= 3);         /* expect: used[3] == 0x16 */
    t = 0xB5; used[4] = (t >>= 4);         /* expect: used[4] == 0x0B */
    t = 0xB5; used[5] = (t >>= 5);         /* expect: used[5] == 0x05 */
    t = 0xB5; used[6] = (t >>= 6);         /* expect: used[6] == 0x02 */
    t = 0xB5; used[7] = (t >>= 7);         /* expect: used[7] == 0x01 */
    t = 0xB5; used[8] = (t >>= 8);         /* expect: used[8] == 0x00 */
    t = 0xB5; used[9] = (t >>= 9);         /* expect: used[9] == 0x00 */
    vol >>= 0; vol_0 = vol;               /* expect: vol_0 == 0xB5 */
}
