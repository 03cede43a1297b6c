/* Widening and narrowing between every pair of widths, signed and unsigned,
   at the values where the sign bit of the narrow value changes: the upper
   bytes are cleared, or set exactly when that bit is 1. Globals into
   globals, so every widening is done in place in data memory. */

signed char sc_pos = 0x7F, sc_neg = -128, sc_zero = 0, sc_minus1 = -1;
unsigned char uc_pos = 0x7F, uc_high = 0x80, uc_max = 0xFF;
int si_pos = 0x7FFF, si_neg = -32768, si_minus1 = -1;
unsigned int ui_high = 0x8000, ui_max = 0xFFFF;
short long ssl_pos = 0x7FFFFF, ssl_neg = 0x800000, ssl_minus1 = 0xFFFFFF;
unsigned short long usl_high = 0x800000;
long sl_pattern = 0x80FF7F01;
unsigned long ul_pattern = 0x7F80FF00;

int i_sc_pos, i_sc_neg, i_sc_zero, i_sc_minus1;
unsigned int u_uc_pos, u_uc_high, u_uc_max, u_sc_neg;
short long s_sc_pos, s_sc_neg, s_uc_max, s_si_pos, s_si_neg, s_ui_high;
unsigned short long us_sc_minus1, us_ui_max;
long l_sc_pos, l_sc_neg, l_uc_high, l_uc_max, l_si_pos, l_si_neg, l_ui_high;
long l_ssl_pos, l_ssl_neg, l_usl_high;
unsigned long ul_sc_minus1, ul_ui_max, ul_ssl_minus1;
signed char c_from_l, c_from_s;
unsigned char uc_from_i, uc_from_ul;
int i_from_l, i_from_s;
short long s_from_l, s_from_ul;

void main(void)
{
    i_sc_pos = sc_pos;        /* expect: i_sc_pos == 0x007F */
    i_sc_neg = sc_neg;        /* expect: i_sc_neg == 0xFF80 */
    i_sc_zero = sc_zero;      /* expect: i_sc_zero == 0 */
    i_sc_minus1 = sc_minus1;  /* expect: i_sc_minus1 == -1 */
    u_uc_pos = uc_pos;        /* expect: u_uc_pos == 0x007F */
    u_uc_high = uc_high;      /* expect: u_uc_high == 0x0080 */
    u_uc_max = uc_max;        /* expect: u_uc_max == 0x00FF */
    u_sc_neg = sc_neg;        /* expect: u_sc_neg == 0xFF80 */

    s_sc_pos = sc_pos;        /* expect: s_sc_pos:24 == 0x00007F */
    s_sc_neg = sc_neg;        /* expect: s_sc_neg:24 == 0xFFFF80 */
    s_uc_max = uc_max;        /* expect: s_uc_max:24 == 0x0000FF */
    s_si_pos = si_pos;        /* expect: s_si_pos:24 == 0x007FFF */
    s_si_neg = si_neg;        /* expect: s_si_neg:24 == 0xFF8000 */
    s_ui_high = ui_high;      /* expect: s_ui_high:24 == 0x008000 */
    us_sc_minus1 = sc_minus1; /* expect: us_sc_minus1:24 == 0xFFFFFF */
    us_ui_max = ui_max;       /* expect: us_ui_max:24 == 0x00FFFF */

    l_sc_pos = sc_pos;        /* expect: l_sc_pos == 0x0000007F */
    l_sc_neg = sc_neg;        /* expect: l_sc_neg == 0xFFFFFF80 */
    l_uc_high = uc_high;      /* expect: l_uc_high == 0x00000080 */
    l_uc_max = uc_max;        /* expect: l_uc_max == 0x000000FF */
    l_si_pos = si_pos;        /* expect: l_si_pos == 0x00007FFF */
    l_si_neg = si_neg;        /* expect: l_si_neg == 0xFFFF8000 */
    l_ui_high = ui_high;      /* expect: l_ui_high == 0x00008000 */
    l_ssl_pos = ssl_pos;      /* expect: l_ssl_pos == 0x007FFFFF */
    l_ssl_neg = ssl_neg;      /* expect: l_ssl_neg == 0xFF800000 */
    l_usl_high = usl_high;    /* expect: l_usl_high == 0x00800000 */
    ul_sc_minus1 = sc_minus1; /* expect: ul_sc_minus1 == 0xFFFFFFFF */
    ul_ui_max = ui_max;       /* expect: ul_ui_max == 0x0000FFFF */
    ul_ssl_minus1 = ssl_minus1; /* expect: ul_ssl_minus1 == 0xFFFFFFFF */

    /* Narrowing keeps the low bytes, whatever the sign of the upper ones. */
    c_from_l = sl_pattern;    /* expect: c_from_l == 0x01 */
    c_from_s = ssl_neg;       /* expect: c_from_s == 0x00 */
    uc_from_i = si_minus1;    /* expect: uc_from_i == 0xFF */
    uc_from_ul = ul_pattern;  /* expect: uc_from_ul == 0x00 */
    i_from_l = sl_pattern;    /* expect: i_from_l == 0x7F01 */
    i_from_s = ssl_pos;       /* expect: i_from_s == 0xFFFF */
    s_from_l = sl_pattern;    /* expect: s_from_l:24 == 0xFF7F01 */
    s_from_ul = ul_pattern;   /* expect: s_from_ul:24 == 0x80FF00 */
}
