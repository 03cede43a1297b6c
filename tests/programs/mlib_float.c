/* Floating point through the library: + - * / of single-precision values,
   the comparisons and the truth test, compound assignment and ++/-- on a
   global, a local, a value behind a pointer and one in program memory (as
   values and statements), and conversions from and to every integer width, signed and unsigned.
   Every float result is checked bit for bit against the host's single
   precision. */

float fa[7] = {1.5, -2.25, 1e10, 3.0e-5, 0.1, -0.0, 7.0};
float fb[7] = {0.5, 4.0, -3.0, 7.0e-3, 0.2, 0.0, 3.0};
float r_add[7], r_sub[7], r_mul[7], r_div[7];
unsigned char r_lt[7], r_gt[7], r_eq[7], r_le[7], r_ne[7], r_true[7];

float g_comp = 2.5, p_target = 2.5, y = 0.3;
float l_comp, v_comp, p_comp;
rom float rf = 2.5, rg = 2.5, rd = 2.5;
float ro_pre, ro_post, ro_post2;
float g_dec = 2.5, l_dec, p_dec_target = 2.5;
float g_inc = 2.5, p_inc_target = 2.5, l_inc, p_inc;
float o_pre, o_post, o_post2, lo_pre, lo_post, lo_post2, po_pre, po_post, po_post2;

signed char c = -100;
unsigned char uc = 200;
int i = -30000;
unsigned int ui = 60000;
short long sl = -8000000;
unsigned short long usl = 16000000;
long l = -123456789;
unsigned long ul = 4000000000UL;
float f_c, f_uc, f_i, f_ui, f_sl, f_usl, f_l, f_ul;

float in_c = -3.75, in_uc = 200.9, in_i = -30000.5, in_ui = 65535.0;
float in_sl = 1e6, in_usl = 16777215.0, in_l = -2147483648.0, in_ul = 4e9;
signed char i_c;
unsigned char i_uc;
int i_i;
unsigned int i_ui;
short long i_sl;
unsigned short long i_usl;
long i_l;
unsigned long i_ul;

/* expect: r_add[0]:32 == 0x40000000 */
/* expect: r_sub[0]:32 == 0x3f800000 */
/* expect: r_mul[0]:32 == 0x3f400000 */
/* expect: r_div[0]:32 == 0x40400000 */
/* expect: r_lt[0] == 0 */
/* expect: r_gt[0] == 1 */
/* expect: r_eq[0] == 0 */
/* expect: r_le[0] == 0 */
/* expect: r_ne[0] == 1 */
/* expect: r_true[0] == 1 */
/* expect: r_add[1]:32 == 0x3fe00000 */
/* expect: r_sub[1]:32 == 0xc0c80000 */
/* expect: r_mul[1]:32 == 0xc1100000 */
/* expect: r_div[1]:32 == 0xbf100000 */
/* expect: r_lt[1] == 1 */
/* expect: r_gt[1] == 0 */
/* expect: r_eq[1] == 0 */
/* expect: r_le[1] == 1 */
/* expect: r_ne[1] == 1 */
/* expect: r_true[1] == 1 */
/* expect: r_add[2]:32 == 0x501502f9 */
/* expect: r_sub[2]:32 == 0x501502f9 */
/* expect: r_mul[2]:32 == 0xd0df8476 */
/* expect: r_div[2]:32 == 0xcf46aea1 */
/* expect: r_lt[2] == 0 */
/* expect: r_gt[2] == 1 */
/* expect: r_eq[2] == 0 */
/* expect: r_le[2] == 0 */
/* expect: r_ne[2] == 1 */
/* expect: r_true[2] == 1 */
/* expect: r_add[3]:32 == 0x3be65beb */
/* expect: r_sub[3]:32 == 0xbbe46499 */
/* expect: r_mul[3]:32 == 0x34617c5c */
/* expect: r_div[3]:32 == 0x3b8c6f2d */
/* expect: r_lt[3] == 1 */
/* expect: r_gt[3] == 0 */
/* expect: r_eq[3] == 0 */
/* expect: r_le[3] == 1 */
/* expect: r_ne[3] == 1 */
/* expect: r_true[3] == 1 */
/* expect: r_add[4]:32 == 0x3e99999a */
/* expect: r_sub[4]:32 == 0xbdcccccd */
/* expect: r_mul[4]:32 == 0x3ca3d70b */
/* expect: r_div[4]:32 == 0x3f000000 */
/* expect: r_lt[4] == 1 */
/* expect: r_gt[4] == 0 */
/* expect: r_eq[4] == 0 */
/* expect: r_le[4] == 1 */
/* expect: r_ne[4] == 1 */
/* expect: r_true[4] == 1 */
/* expect: r_add[5]:32 == 0x0 */
/* expect: r_sub[5]:32 == 0x80000000 */
/* expect: r_mul[5]:32 == 0x80000000 */
/* expect: r_lt[5] == 0 */
/* expect: r_gt[5] == 0 */
/* expect: r_eq[5] == 1 */
/* expect: r_le[5] == 1 */
/* expect: r_ne[5] == 0 */
/* expect: r_true[5] == 2 */
/* expect: r_add[6]:32 == 0x41200000 */
/* expect: r_sub[6]:32 == 0x40800000 */
/* expect: r_mul[6]:32 == 0x41a80000 */
/* expect: r_div[6]:32 == 0x40155555 */
/* expect: r_lt[6] == 0 */
/* expect: r_gt[6] == 1 */
/* expect: r_eq[6] == 0 */
/* expect: r_le[6] == 0 */
/* expect: r_ne[6] == 1 */
/* expect: r_true[6] == 1 */
/* expect: g_comp:32 == 0x3fe66666 */
/* expect: l_comp:32 == 0x3fe66666 */
/* expect: p_comp:32 == 0x3fe66666 */
/* expect: v_comp:32 == 0x3fe66666 */
/* expect: g_inc:32 == 0x40600000 */
/* expect: l_inc:32 == 0x40600000 */
/* expect: p_inc:32 == 0x40600000 */
/* expect: o_pre:32 == 0x40600000 */
/* expect: lo_pre:32 == 0x40600000 */
/* expect: po_pre:32 == 0x40600000 */
/* expect: o_post:32 == 0x40600000 */
/* expect: lo_post:32 == 0x40600000 */
/* expect: po_post:32 == 0x40600000 */
/* expect: o_post2:32 == 0x40600000 */
/* expect: lo_post2:32 == 0x40600000 */
/* expect: po_post2:32 == 0x40600000 */
/* expect: f_c:32 == 0xc2c80000 */
/* expect: f_uc:32 == 0x43480000 */
/* expect: f_i:32 == 0xc6ea6000 */
/* expect: f_ui:32 == 0x476a6000 */
/* expect: f_sl:32 == 0xcaf42400 */
/* expect: f_usl:32 == 0x4b742400 */
/* expect: f_l:32 == 0xcceb79a3 */
/* expect: f_ul:32 == 0x4f6e6b28 */
/* expect: i_c == -3 */
/* expect: i_uc == 200 */
/* expect: i_i == -30000 */
/* expect: i_ui == 65535 */
/* expect: i_sl:24 == 1000000 */
/* expect: i_usl:24 == 16777215 */
/* expect: i_l == -2147483648 */
/* expect: i_ul == 4000000000 */
/* expect: rf:32 == 0x3fe66666 */
/* expect: rg:32 == 0x40600000 */
/* expect: ro_pre:32 == 0x40600000 */
/* expect: ro_post:32 == 0x40600000 */
/* expect: ro_post2:32 == 0x40600000 */
/* expect: g_dec:32 == 0x3f000000 */
/* expect: rd:32 == 0x3f000000 */
/* expect: l_dec:32 == 0x3f000000 */
/* expect: p_dec_target:32 == 0x3f000000 */
void compound_local(void) {
    float x = 2.5;
    x += y;
    x *= y;
    x -= y;
    v_comp = (x /= y);
    l_comp = x;
}

void incdec_local(void) {
    float x = 2.5;
    lo_pre = ++x;
    lo_post = x++;
    --x;
    lo_post2 = x--;
    x++;
    l_inc = x;
}

/* decrements as statements */
void decrements(void) {
    float x = 2.5;
    float *p = &p_dec_target;
    g_dec--;
    g_dec--;
    x--;
    x--;
    l_dec = x;
    (*p)--;
    (*p)--;
    rd--;
    rd--;
}

void main(void) {
    unsigned char k;
    float *p = &p_target;
    float *q = &p_inc_target;
    for (k = 0; k < 7; k++) {
        r_add[k] = fa[k] + fb[k];
        r_sub[k] = fa[k] - fb[k];
        r_mul[k] = fa[k] * fb[k];
        if (fb[k] != 0) r_div[k] = fa[k] / fb[k];
        r_lt[k] = fa[k] < fb[k];
        r_gt[k] = fa[k] > fb[k];
        r_eq[k] = fa[k] == fb[k];
        r_le[k] = fa[k] <= fb[k];
        r_ne[k] = fa[k] != fb[k];
        if (fa[k]) r_true[k] = 1; else r_true[k] = 2;
    }
    g_comp += y;
    g_comp *= y;
    g_comp -= y;
    g_comp /= y;
    compound_local();
    *p += y;
    *p *= y;
    *p -= y;
    *p /= y;
    p_comp = *p;

    o_pre = ++g_inc;
    o_post = g_inc++;
    --g_inc;
    o_post2 = g_inc--;
    g_inc++;
    incdec_local();
    po_pre = ++*q;
    po_post = (*q)++;
    --*q;
    po_post2 = (*q)--;
    (*q)++;
    p_inc = *q;

    rf += y;
    rf *= y;
    rf -= y;
    rf /= y;
    ro_pre = ++rg;
    ro_post = rg++;
    --rg;
    ro_post2 = rg--;
    rg++;
    decrements();

    f_c = c; f_uc = uc; f_i = i; f_ui = ui;
    f_sl = sl; f_usl = usl; f_l = l; f_ul = ul;
    i_c = in_c; i_uc = in_uc; i_i = in_i; i_ui = in_ui;
    i_sl = in_sl; i_usl = in_usl; i_l = in_l; i_ul = in_ul;
}
