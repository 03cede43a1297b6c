/* 8-bit left shifts by run-time counts (0, 1, 3, 7, 8, 9, 200, 255), the count and the value of every
   kind: banked globals, locals, through pointers, in program memory, computed
   into W, a product in PRODL; and in place (<<=). A count of 0 keeps the value,
   a count of 8 or more gives 0; the count variables keep their values. */

unsigned char g = 0xB5, d, src, srcv = 0xB5, src_n, ng;
rom unsigned char rv = 0xB5, rd, rn;
unsigned char count_kept, count_kept_l;
unsigned char v_ww[8];
unsigned char v_wg[8];
unsigned char v_wl[8];
unsigned char v_lw[8];
unsigned char v_gm[8];
unsigned char v_gp[8];
unsigned char v_gr[8];
unsigned char v_gg[8];
unsigned char v_gw[8];
unsigned char v_ll[8];
unsigned char v_pg[8];
unsigned char v_rl[8];
unsigned char v_mg[8];
unsigned char a_dw[8];
unsigned char a_dg[8];
unsigned char a_pg[8];
unsigned char a_pl[8];
unsigned char a_pw[8];
unsigned char a_rg[8];
unsigned char a_rl[8];
unsigned char a_ll[8];
unsigned char a_lg[8];

void main(void)
{
    unsigned char l = 0xB5, l2, a = 0xA4, b = 0x11, m1 = 0xB5, one = 1, z = 0, lk;
    unsigned char *p = &src, *pn = &src_n, *pv = &srcv;
    rom unsigned char *rp = &rd;

    /* count 0 */
    ng = 0; lk = 0; src_n = 0; rn = 0;
    v_ww[0] = (a + b) << (lk + z);     /* expect: v_ww[0] == 0xB5 */
    v_wg[0] = (a + b) << ng;           /* expect: v_wg[0] == 0xB5 */
    v_wl[0] = (a + b) << lk;           /* expect: v_wl[0] == 0xB5 */
    v_lw[0] = l << (lk + z);           /* expect: v_lw[0] == 0xB5 */
    v_gm[0] = g << (lk * one);         /* expect: v_gm[0] == 0xB5 */
    v_gp[0] = g << *pn;                /* expect: v_gp[0] == 0xB5 */
    v_gr[0] = g << rn;                 /* expect: v_gr[0] == 0xB5 */
    v_gg[0] = g << ng;                 /* expect: v_gg[0] == 0xB5 */
    v_gw[0] = g << (lk + z);           /* expect: v_gw[0] == 0xB5 */
    v_ll[0] = l << lk;                 /* expect: v_ll[0] == 0xB5 */
    v_pg[0] = *pv << ng;               /* expect: v_pg[0] == 0xB5 */
    v_rl[0] = rv << lk;                /* expect: v_rl[0] == 0xB5 */
    v_mg[0] = (m1 * one) << ng;        /* expect: v_mg[0] == 0xB5 */
    d = 0xB5; d <<= (lk + z); a_dw[0] = d;         /* expect: a_dw[0] == 0xB5 */
    d = 0xB5; d <<= ng; a_dg[0] = d;               /* expect: a_dg[0] == 0xB5 */
    *p = 0xB5; *p <<= ng; a_pg[0] = *p;            /* expect: a_pg[0] == 0xB5 */
    *p = 0xB5; *p <<= lk; a_pl[0] = *p;            /* expect: a_pl[0] == 0xB5 */
    *p = 0xB5; *p <<= (lk + z); a_pw[0] = *p;      /* expect: a_pw[0] == 0xB5 */
    *rp = 0xB5; *rp <<= ng; a_rg[0] = *rp;         /* expect: a_rg[0] == 0xB5 */
    *rp = 0xB5; *rp <<= lk; a_rl[0] = *rp;         /* expect: a_rl[0] == 0xB5 */
    l2 = 0xB5; l2 <<= lk; a_ll[0] = l2;            /* expect: a_ll[0] == 0xB5 */
    l2 = 0xB5; l2 <<= ng; a_lg[0] = l2;            /* expect: a_lg[0] == 0xB5 */

    /* count 1 */
    ng = 1; lk = 1; src_n = 1; rn = 1;
    v_ww[1] = (a + b) << (lk + z);     /* expect: v_ww[1] == 0x6A */
    v_wg[1] = (a + b) << ng;           /* expect: v_wg[1] == 0x6A */
    v_wl[1] = (a + b) << lk;           /* expect: v_wl[1] == 0x6A */
    v_lw[1] = l << (lk + z);           /* expect: v_lw[1] == 0x6A */
    v_gm[1] = g << (lk * one);         /* expect: v_gm[1] == 0x6A */
    v_gp[1] = g << *pn;                /* expect: v_gp[1] == 0x6A */
    v_gr[1] = g << rn;                 /* expect: v_gr[1] == 0x6A */
    v_gg[1] = g << ng;                 /* expect: v_gg[1] == 0x6A */
    v_gw[1] = g << (lk + z);           /* expect: v_gw[1] == 0x6A */
    v_ll[1] = l << lk;                 /* expect: v_ll[1] == 0x6A */
    v_pg[1] = *pv << ng;               /* expect: v_pg[1] == 0x6A */
    v_rl[1] = rv << lk;                /* expect: v_rl[1] == 0x6A */
    v_mg[1] = (m1 * one) << ng;        /* expect: v_mg[1] == 0x6A */
    d = 0xB5; d <<= (lk + z); a_dw[1] = d;         /* expect: a_dw[1] == 0x6A */
    d = 0xB5; d <<= ng; a_dg[1] = d;               /* expect: a_dg[1] == 0x6A */
    *p = 0xB5; *p <<= ng; a_pg[1] = *p;            /* expect: a_pg[1] == 0x6A */
    *p = 0xB5; *p <<= lk; a_pl[1] = *p;            /* expect: a_pl[1] == 0x6A */
    *p = 0xB5; *p <<= (lk + z); a_pw[1] = *p;      /* expect: a_pw[1] == 0x6A */
    *rp = 0xB5; *rp <<= ng; a_rg[1] = *rp;         /* expect: a_rg[1] == 0x6A */
    *rp = 0xB5; *rp <<= lk; a_rl[1] = *rp;         /* expect: a_rl[1] == 0x6A */
    l2 = 0xB5; l2 <<= lk; a_ll[1] = l2;            /* expect: a_ll[1] == 0x6A */
    l2 = 0xB5; l2 <<= ng; a_lg[1] = l2;            /* expect: a_lg[1] == 0x6A */

    /* count 3 */
    ng = 3; lk = 3; src_n = 3; rn = 3;
    v_ww[2] = (a + b) << (lk + z);     /* expect: v_ww[2] == 0xA8 */
    v_wg[2] = (a + b) << ng;           /* expect: v_wg[2] == 0xA8 */
    v_wl[2] = (a + b) << lk;           /* expect: v_wl[2] == 0xA8 */
    v_lw[2] = l << (lk + z);           /* expect: v_lw[2] == 0xA8 */
    v_gm[2] = g << (lk * one);         /* expect: v_gm[2] == 0xA8 */
    v_gp[2] = g << *pn;                /* expect: v_gp[2] == 0xA8 */
    v_gr[2] = g << rn;                 /* expect: v_gr[2] == 0xA8 */
    v_gg[2] = g << ng;                 /* expect: v_gg[2] == 0xA8 */
    v_gw[2] = g << (lk + z);           /* expect: v_gw[2] == 0xA8 */
    v_ll[2] = l << lk;                 /* expect: v_ll[2] == 0xA8 */
    v_pg[2] = *pv << ng;               /* expect: v_pg[2] == 0xA8 */
    v_rl[2] = rv << lk;                /* expect: v_rl[2] == 0xA8 */
    v_mg[2] = (m1 * one) << ng;        /* expect: v_mg[2] == 0xA8 */
    d = 0xB5; d <<= (lk + z); a_dw[2] = d;         /* expect: a_dw[2] == 0xA8 */
    d = 0xB5; d <<= ng; a_dg[2] = d;               /* expect: a_dg[2] == 0xA8 */
    *p = 0xB5; *p <<= ng; a_pg[2] = *p;            /* expect: a_pg[2] == 0xA8 */
    *p = 0xB5; *p <<= lk; a_pl[2] = *p;            /* expect: a_pl[2] == 0xA8 */
    *p = 0xB5; *p <<= (lk + z); a_pw[2] = *p;      /* expect: a_pw[2] == 0xA8 */
    *rp = 0xB5; *rp <<= ng; a_rg[2] = *rp;         /* expect: a_rg[2] == 0xA8 */
    *rp = 0xB5; *rp <<= lk; a_rl[2] = *rp;         /* expect: a_rl[2] == 0xA8 */
    l2 = 0xB5; l2 <<= lk; a_ll[2] = l2;            /* expect: a_ll[2] == 0xA8 */
    l2 = 0xB5; l2 <<= ng; a_lg[2] = l2;            /* expect: a_lg[2] == 0xA8 */

    /* count 7 */
    ng = 7; lk = 7; src_n = 7; rn = 7;
    v_ww[3] = (a + b) << (lk + z);     /* expect: v_ww[3] == 0x80 */
    v_wg[3] = (a + b) << ng;           /* expect: v_wg[3] == 0x80 */
    v_wl[3] = (a + b) << lk;           /* expect: v_wl[3] == 0x80 */
    v_lw[3] = l << (lk + z);           /* expect: v_lw[3] == 0x80 */
    v_gm[3] = g << (lk * one);         /* expect: v_gm[3] == 0x80 */
    v_gp[3] = g << *pn;                /* expect: v_gp[3] == 0x80 */
    v_gr[3] = g << rn;                 /* expect: v_gr[3] == 0x80 */
    v_gg[3] = g << ng;                 /* expect: v_gg[3] == 0x80 */
    v_gw[3] = g << (lk + z);           /* expect: v_gw[3] == 0x80 */
    v_ll[3] = l << lk;                 /* expect: v_ll[3] == 0x80 */
    v_pg[3] = *pv << ng;               /* expect: v_pg[3] == 0x80 */
    v_rl[3] = rv << lk;                /* expect: v_rl[3] == 0x80 */
    v_mg[3] = (m1 * one) << ng;        /* expect: v_mg[3] == 0x80 */
    d = 0xB5; d <<= (lk + z); a_dw[3] = d;         /* expect: a_dw[3] == 0x80 */
    d = 0xB5; d <<= ng; a_dg[3] = d;               /* expect: a_dg[3] == 0x80 */
    *p = 0xB5; *p <<= ng; a_pg[3] = *p;            /* expect: a_pg[3] == 0x80 */
    *p = 0xB5; *p <<= lk; a_pl[3] = *p;            /* expect: a_pl[3] == 0x80 */
    *p = 0xB5; *p <<= (lk + z); a_pw[3] = *p;      /* expect: a_pw[3] == 0x80 */
    *rp = 0xB5; *rp <<= ng; a_rg[3] = *rp;         /* expect: a_rg[3] == 0x80 */
    *rp = 0xB5; *rp <<= lk; a_rl[3] = *rp;         /* expect: a_rl[3] == 0x80 */
    l2 = 0xB5; l2 <<= lk; a_ll[3] = l2;            /* expect: a_ll[3] == 0x80 */
    l2 = 0xB5; l2 <<= ng; a_lg[3] = l2;            /* expect: a_lg[3] == 0x80 */

    /* count 8 */
    ng = 8; lk = 8; src_n = 8; rn = 8;
    v_ww[4] = (a + b) << (lk + z);     /* expect: v_ww[4] == 0x00 */
    v_wg[4] = (a + b) << ng;           /* expect: v_wg[4] == 0x00 */
    v_wl[4] = (a + b) << lk;           /* expect: v_wl[4] == 0x00 */
    v_lw[4] = l << (lk + z);           /* expect: v_lw[4] == 0x00 */
    v_gm[4] = g << (lk * one);         /* expect: v_gm[4] == 0x00 */
    v_gp[4] = g << *pn;                /* expect: v_gp[4] == 0x00 */
    v_gr[4] = g << rn;                 /* expect: v_gr[4] == 0x00 */
    v_gg[4] = g << ng;                 /* expect: v_gg[4] == 0x00 */
    v_gw[4] = g << (lk + z);           /* expect: v_gw[4] == 0x00 */
    v_ll[4] = l << lk;                 /* expect: v_ll[4] == 0x00 */
    v_pg[4] = *pv << ng;               /* expect: v_pg[4] == 0x00 */
    v_rl[4] = rv << lk;                /* expect: v_rl[4] == 0x00 */
    v_mg[4] = (m1 * one) << ng;        /* expect: v_mg[4] == 0x00 */
    d = 0xB5; d <<= (lk + z); a_dw[4] = d;         /* expect: a_dw[4] == 0x00 */
    d = 0xB5; d <<= ng; a_dg[4] = d;               /* expect: a_dg[4] == 0x00 */
    *p = 0xB5; *p <<= ng; a_pg[4] = *p;            /* expect: a_pg[4] == 0x00 */
    *p = 0xB5; *p <<= lk; a_pl[4] = *p;            /* expect: a_pl[4] == 0x00 */
    *p = 0xB5; *p <<= (lk + z); a_pw[4] = *p;      /* expect: a_pw[4] == 0x00 */
    *rp = 0xB5; *rp <<= ng; a_rg[4] = *rp;         /* expect: a_rg[4] == 0x00 */
    *rp = 0xB5; *rp <<= lk; a_rl[4] = *rp;         /* expect: a_rl[4] == 0x00 */
    l2 = 0xB5; l2 <<= lk; a_ll[4] = l2;            /* expect: a_ll[4] == 0x00 */
    l2 = 0xB5; l2 <<= ng; a_lg[4] = l2;            /* expect: a_lg[4] == 0x00 */

    /* count 9 */
    ng = 9; lk = 9; src_n = 9; rn = 9;
    v_ww[5] = (a + b) << (lk + z);     /* expect: v_ww[5] == 0x00 */
    v_wg[5] = (a + b) << ng;           /* expect: v_wg[5] == 0x00 */
    v_wl[5] = (a + b) << lk;           /* expect: v_wl[5] == 0x00 */
    v_lw[5] = l << (lk + z);           /* expect: v_lw[5] == 0x00 */
    v_gm[5] = g << (lk * one);         /* expect: v_gm[5] == 0x00 */
    v_gp[5] = g << *pn;                /* expect: v_gp[5] == 0x00 */
    v_gr[5] = g << rn;                 /* expect: v_gr[5] == 0x00 */
    v_gg[5] = g << ng;                 /* expect: v_gg[5] == 0x00 */
    v_gw[5] = g << (lk + z);           /* expect: v_gw[5] == 0x00 */
    v_ll[5] = l << lk;                 /* expect: v_ll[5] == 0x00 */
    v_pg[5] = *pv << ng;               /* expect: v_pg[5] == 0x00 */
    v_rl[5] = rv << lk;                /* expect: v_rl[5] == 0x00 */
    v_mg[5] = (m1 * one) << ng;        /* expect: v_mg[5] == 0x00 */
    d = 0xB5; d <<= (lk + z); a_dw[5] = d;         /* expect: a_dw[5] == 0x00 */
    d = 0xB5; d <<= ng; a_dg[5] = d;               /* expect: a_dg[5] == 0x00 */
    *p = 0xB5; *p <<= ng; a_pg[5] = *p;            /* expect: a_pg[5] == 0x00 */
    *p = 0xB5; *p <<= lk; a_pl[5] = *p;            /* expect: a_pl[5] == 0x00 */
    *p = 0xB5; *p <<= (lk + z); a_pw[5] = *p;      /* expect: a_pw[5] == 0x00 */
    *rp = 0xB5; *rp <<= ng; a_rg[5] = *rp;         /* expect: a_rg[5] == 0x00 */
    *rp = 0xB5; *rp <<= lk; a_rl[5] = *rp;         /* expect: a_rl[5] == 0x00 */
    l2 = 0xB5; l2 <<= lk; a_ll[5] = l2;            /* expect: a_ll[5] == 0x00 */
    l2 = 0xB5; l2 <<= ng; a_lg[5] = l2;            /* expect: a_lg[5] == 0x00 */

    /* count 200 */
    ng = 200; lk = 200; src_n = 200; rn = 200;
    v_ww[6] = (a + b) << (lk + z);     /* expect: v_ww[6] == 0x00 */
    v_wg[6] = (a + b) << ng;           /* expect: v_wg[6] == 0x00 */
    v_wl[6] = (a + b) << lk;           /* expect: v_wl[6] == 0x00 */
    v_lw[6] = l << (lk + z);           /* expect: v_lw[6] == 0x00 */
    v_gm[6] = g << (lk * one);         /* expect: v_gm[6] == 0x00 */
    v_gp[6] = g << *pn;                /* expect: v_gp[6] == 0x00 */
    v_gr[6] = g << rn;                 /* expect: v_gr[6] == 0x00 */
    v_gg[6] = g << ng;                 /* expect: v_gg[6] == 0x00 */
    v_gw[6] = g << (lk + z);           /* expect: v_gw[6] == 0x00 */
    v_ll[6] = l << lk;                 /* expect: v_ll[6] == 0x00 */
    v_pg[6] = *pv << ng;               /* expect: v_pg[6] == 0x00 */
    v_rl[6] = rv << lk;                /* expect: v_rl[6] == 0x00 */
    v_mg[6] = (m1 * one) << ng;        /* expect: v_mg[6] == 0x00 */
    d = 0xB5; d <<= (lk + z); a_dw[6] = d;         /* expect: a_dw[6] == 0x00 */
    d = 0xB5; d <<= ng; a_dg[6] = d;               /* expect: a_dg[6] == 0x00 */
    *p = 0xB5; *p <<= ng; a_pg[6] = *p;            /* expect: a_pg[6] == 0x00 */
    *p = 0xB5; *p <<= lk; a_pl[6] = *p;            /* expect: a_pl[6] == 0x00 */
    *p = 0xB5; *p <<= (lk + z); a_pw[6] = *p;      /* expect: a_pw[6] == 0x00 */
    *rp = 0xB5; *rp <<= ng; a_rg[6] = *rp;         /* expect: a_rg[6] == 0x00 */
    *rp = 0xB5; *rp <<= lk; a_rl[6] = *rp;         /* expect: a_rl[6] == 0x00 */
    l2 = 0xB5; l2 <<= lk; a_ll[6] = l2;            /* expect: a_ll[6] == 0x00 */
    l2 = 0xB5; l2 <<= ng; a_lg[6] = l2;            /* expect: a_lg[6] == 0x00 */

    /* count 255 */
    ng = 255; lk = 255; src_n = 255; rn = 255;
    v_ww[7] = (a + b) << (lk + z);     /* expect: v_ww[7] == 0x00 */
    v_wg[7] = (a + b) << ng;           /* expect: v_wg[7] == 0x00 */
    v_wl[7] = (a + b) << lk;           /* expect: v_wl[7] == 0x00 */
    v_lw[7] = l << (lk + z);           /* expect: v_lw[7] == 0x00 */
    v_gm[7] = g << (lk * one);         /* expect: v_gm[7] == 0x00 */
    v_gp[7] = g << *pn;                /* expect: v_gp[7] == 0x00 */
    v_gr[7] = g << rn;                 /* expect: v_gr[7] == 0x00 */
    v_gg[7] = g << ng;                 /* expect: v_gg[7] == 0x00 */
    v_gw[7] = g << (lk + z);           /* expect: v_gw[7] == 0x00 */
    v_ll[7] = l << lk;                 /* expect: v_ll[7] == 0x00 */
    v_pg[7] = *pv << ng;               /* expect: v_pg[7] == 0x00 */
    v_rl[7] = rv << lk;                /* expect: v_rl[7] == 0x00 */
    v_mg[7] = (m1 * one) << ng;        /* expect: v_mg[7] == 0x00 */
    d = 0xB5; d <<= (lk + z); a_dw[7] = d;         /* expect: a_dw[7] == 0x00 */
    d = 0xB5; d <<= ng; a_dg[7] = d;               /* expect: a_dg[7] == 0x00 */
    *p = 0xB5; *p <<= ng; a_pg[7] = *p;            /* expect: a_pg[7] == 0x00 */
    *p = 0xB5; *p <<= lk; a_pl[7] = *p;            /* expect: a_pl[7] == 0x00 */
    *p = 0xB5; *p <<= (lk + z); a_pw[7] = *p;      /* expect: a_pw[7] == 0x00 */
    *rp = 0xB5; *rp <<= ng; a_rg[7] = *rp;         /* expect: a_rg[7] == 0x00 */
    *rp = 0xB5; *rp <<= lk; a_rl[7] = *rp;         /* expect: a_rl[7] == 0x00 */
    l2 = 0xB5; l2 <<= lk; a_ll[7] = l2;            /* expect: a_ll[7] == 0x00 */
    l2 = 0xB5; l2 <<= ng; a_lg[7] = l2;            /* expect: a_lg[7] == 0x00 */
    count_kept = ng + src_n + rn;   /* expect: count_kept == 0xFD */
    count_kept_l = lk;               /* expect: count_kept_l == 255 */
}
