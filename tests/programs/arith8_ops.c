/* 8-bit addition, and, or, xor and the zero test: W with a banked global,
   a local in the frame or a constant, with W on either side; the constants
   that become one COMF, INCF or DECF into W (x ^ 0xFF, x + 1, x + 0xFF) and
   the identities (x & 0xFF, x | 0, x ^ 0, x + 0), with the constant on
   either side and the operand in banked RAM, the frame, behind a pointer or
   in program memory; and tests of results in conditions. */

unsigned char g1 = 0x5A, g2 = 0xC3;
rom unsigned char rc = 0x81;
unsigned char src = 0x7E;

unsigned char add_gg, and_gg, or_gg, xor_gg;
unsigned char add_wl, and_lw, or_wl, xor_lw;
unsigned char add_k, and_k, or_k, xor_k, k_add, k_xor;
unsigned char com_g, com_l, com_p, com_r, com_left;
unsigned char inc_g, inc_l, inc_p, inc_r, inc_left;
unsigned char dec_g, dec_l, dec_p, dec_r, dec_left;
unsigned char id_and_g, id_and_l, id_and_p, id_and_r, id_and_left;
unsigned char id_or_g, id_or_l, id_or_p, id_or_left;
unsigned char id_xor_g, id_xor_l, id_add_g, id_add_p, id_add_left;
unsigned char unchanged_g, unchanged_l;
unsigned char acc_wf, acc_fw, acc_com, acc_com_left, acc_inc, acc_inc_left, acc_dec;
unsigned char left_inc_g, left_dec_g, left_com_p, left_inc_p, left_dec_p;
unsigned char left_com_r, left_inc_r, left_dec_r;
unsigned char t_nonzero, t_zero, t_inc_wrap, t_xor_same;

void main(void)
{
    unsigned char a = 0x3C, b = 0x0F, w = 0x11;
    unsigned char *p = &src;

    /* W op memory and memory op W */
    add_gg = g1 + g2;              /* expect: add_gg == 0x1D */
    and_gg = g1 & g2;              /* expect: and_gg == 0x42 */
    or_gg = g1 | g2;               /* expect: or_gg == 0xDB */
    xor_gg = g1 ^ g2;              /* expect: xor_gg == 0x99 */
    add_wl = (w + a) + b;          /* expect: add_wl == 0x5C */
    and_lw = a & (w | b);          /* expect: and_lw == 0x1C */
    or_wl = (a ^ w) | b;           /* expect: or_wl == 0x2F */
    xor_lw = b ^ (a + w);          /* expect: xor_lw == 0x42 */

    /* W op constant, the constant on either side */
    add_k = (a + b) + 0x23;        /* expect: add_k == 0x6E */
    and_k = (a ^ b) & 0x35;        /* expect: and_k == 0x31 */
    or_k = (g1 + 1 + g2) | 0x80;   /* expect: or_k == 0x9E */
    xor_k = (a | b) ^ 0x55;        /* expect: xor_k == 0x6A */
    k_add = 0x23 + (a + b);        /* expect: k_add == 0x6E */
    k_xor = 0x55 ^ (a | b);        /* expect: k_xor == 0x6A */

    /* complement, increment and decrement into W */
    com_g = g1 ^ 0xFF;             /* expect: com_g == 0xA5 */
    com_l = a ^ 0xFF;              /* expect: com_l == 0xC3 */
    com_p = *p ^ 0xFF;             /* expect: com_p == 0x81 */
    com_r = rc ^ 0xFF;             /* expect: com_r == 0x7E */
    com_left = 0xFF ^ b;           /* expect: com_left == 0xF0 */
    inc_g = g2 + 1;                /* expect: inc_g == 0xC4 */
    inc_l = b + 1;                 /* expect: inc_l == 0x10 */
    inc_p = *p + 1;                /* expect: inc_p == 0x7F */
    inc_r = rc + 1;                /* expect: inc_r == 0x82 */
    inc_left = 1 + a;              /* expect: inc_left == 0x3D */
    dec_g = g1 + 0xFF;             /* expect: dec_g == 0x59 */
    dec_l = a + 0xFF;              /* expect: dec_l == 0x3B */
    dec_p = *p + 0xFF;             /* expect: dec_p == 0x7D */
    dec_r = rc + 0xFF;             /* expect: dec_r == 0x80 */
    dec_left = 0xFF + b;           /* expect: dec_left == 0x0E */

    /* identities: the value stays where it is */
    id_and_g = g2 & 0xFF;          /* expect: id_and_g == 0xC3 */
    id_and_l = a & 0xFF;           /* expect: id_and_l == 0x3C */
    id_and_p = *p & 0xFF;          /* expect: id_and_p == 0x7E */
    id_and_r = rc & 0xFF;          /* expect: id_and_r == 0x81 */
    id_and_left = 0xFF & b;        /* expect: id_and_left == 0x0F */
    id_or_g = g1 | 0;              /* expect: id_or_g == 0x5A */
    id_or_l = b | 0;               /* expect: id_or_l == 0x0F */
    id_or_p = *p | 0;              /* expect: id_or_p == 0x7E */
    id_or_left = 0 | (a + b);      /* expect: id_or_left == 0x4B */
    id_xor_g = g2 ^ 0;             /* expect: id_xor_g == 0xC3 */
    id_xor_l = 0 ^ a;              /* expect: id_xor_l == 0x3C */
    id_add_g = g1 + 0;             /* expect: id_add_g == 0x5A */
    id_add_p = 0 + *p;             /* expect: id_add_p == 0x7E */
    id_add_left = 0 + b;           /* expect: id_add_left == 0x0F */

    /* the same with the constant on the left */
    left_inc_g = 1 + g1;           /* expect: left_inc_g == 0x5B */
    left_dec_g = 0xFF + g1;        /* expect: left_dec_g == 0x59 */
    left_com_p = 0xFF ^ *p;        /* expect: left_com_p == 0x81 */
    left_inc_p = 1 + *p;           /* expect: left_inc_p == 0x7F */
    left_dec_p = 0xFF + *p;        /* expect: left_dec_p == 0x7D */
    left_com_r = 0xFF ^ rc;        /* expect: left_com_r == 0x7E */
    left_inc_r = 1 + rc;           /* expect: left_inc_r == 0x82 */
    left_dec_r = 0xFF + rc;        /* expect: left_dec_r == 0x80 */

    /* a register of the access bank (PRODL) as the memory operand */
    PRODL = 0x21;
    acc_wf = (a + b) + PRODL;      /* expect: acc_wf == 0x6C */
    acc_fw = PRODL & (a + b);      /* expect: acc_fw == 0x01 */
    acc_com = PRODL ^ 0xFF;        /* expect: acc_com == 0xDE */
    acc_com_left = 0xFF ^ PRODL;   /* expect: acc_com_left == 0xDE */
    acc_inc = PRODL + 1;           /* expect: acc_inc == 0x22 */
    acc_inc_left = 1 + PRODL;      /* expect: acc_inc_left == 0x22 */
    acc_dec = PRODL + 0xFF;        /* expect: acc_dec == 0x20 */

    /* the operands of the one-instruction forms are not changed */
    unchanged_g = g1;              /* expect: unchanged_g == 0x5A */
    unchanged_l = a;               /* expect: unchanged_l == 0x3C */

    /* the Z flag of a result decides a condition */
    t_nonzero = 1;
    if (a & b)
        t_nonzero = 2;             /* expect: t_nonzero == 2 */
    t_zero = 1;
    if (a & 0xC0)
        t_zero = 2;                /* expect: t_zero == 1 */
    t_inc_wrap = 1;
    if (g2 + 0x3D)
        t_inc_wrap = 2;            /* expect: t_inc_wrap == 1 */
    t_xor_same = 1;
    if ((g1 ^ 0xFF) ^ 0xA5)
        t_xor_same = 2;            /* expect: t_xor_same == 1 */
}
