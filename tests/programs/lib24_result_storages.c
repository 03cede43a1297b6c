/* A 24-bit library product, quotient or remainder combined with a variable
   of each storage (data memory, static, frame, parameter, pointer, program
   memory), and divisions of variables of each storage by zero and of MIN by
   -1: the signed quotient by zero is -1 and the remainder the dividend, the
   unsigned quotient all ones, MIN / -1 wraps to MIN with remainder 0. */

short long sa, sb, qa, qb, ra, rb;
unsigned short long ua, ub;
short long g_one, g_mixed, g_val, g_zero, g_min, g_m1;
unsigned short long g_uval, g_uzero, g_umixed;
const rom short long c_one = 0x000001, c_mixed = 0x5A3C0F, c_val = -0x123456, c_zero = 0x000000, c_min = -0x800000, c_m1 = -0x000001;
const rom unsigned short long c_uval = 0xFEDCBA, c_uzero = 0x000000, c_umixed = 0xC3AF0F;
short long h_one, h_mixed, h_val, h_zero, h_min, h_m1;  /* the pointers' targets */
unsigned short long h_uval, h_uzero, h_umixed;
short long add_global, sub_global, subm_global, logic_global, quot0_global, rem0_global, quotmin_global, remmin_global, add_static, sub_static, subm_static, logic_static, quot0_static, rem0_static, quotmin_static, remmin_static, add_local, sub_local, subm_local, logic_local, quot0_local, rem0_local, quotmin_local, remmin_local, add_param, sub_param, subm_param, logic_param, quot0_param, rem0_param, quotmin_param, remmin_param, add_pointer, sub_pointer, subm_pointer, logic_pointer, quot0_pointer, rem0_pointer, quotmin_pointer, remmin_pointer, add_rom, sub_rom, subm_rom, logic_rom, quot0_rom, rem0_rom, quotmin_rom, remmin_rom;
unsigned short long ulogic_global, uquot0_global, urem0_global, ulogic_static, uquot0_static, urem0_static, ulogic_local, uquot0_local, urem0_local, ulogic_param, uquot0_param, urem0_param, ulogic_pointer, uquot0_pointer, urem0_pointer, ulogic_rom, uquot0_rom, urem0_rom;

static void with_globals(void)
{
    add_global = sa * sb + g_one;  /* expect: add_global:24 == 65536 */
    sub_global = qa / qb - g_one;  /* expect: sub_global:24 == 65535 */
    subm_global = ra % rb - g_mixed;  /* expect: subm_global:24 == -5914383 */
    logic_global = ra % rb & g_mixed;  /* expect: logic_global:24 == 5913600 */
    ulogic_global = ua % ub & g_umixed;  /* expect: ulogic_global:24 == 0x800 */
    quot0_global = g_val / g_zero;  /* expect: quot0_global:24 == -1 */
    rem0_global = g_val % g_zero;  /* expect: rem0_global:24 == -1193046 */
    uquot0_global = g_uval / g_uzero;  /* expect: uquot0_global:24 == 0xffffff */
    urem0_global = g_uval % g_uzero;  /* expect: urem0_global:24 == 0xfedcba */
    quotmin_global = g_min / g_m1;  /* expect: quotmin_global:24 == -8388608 */
    remmin_global = g_min % g_m1;  /* expect: remmin_global:24 == 0 */
}

static void with_statics(void)
{
    static short long s_one = 0x000001;
    static short long s_mixed = 0x5A3C0F;
    static short long s_val = -0x123456;
    static short long s_zero = 0x000000;
    static short long s_min = -0x800000;
    static short long s_m1 = -0x000001;
    static unsigned short long s_uval = 0xFEDCBA;
    static unsigned short long s_uzero = 0x000000;
    static unsigned short long s_umixed = 0xC3AF0F;
    add_static = sa * sb + s_one;  /* expect: add_static:24 == 65536 */
    sub_static = qa / qb - s_one;  /* expect: sub_static:24 == 65535 */
    subm_static = ra % rb - s_mixed;  /* expect: subm_static:24 == -5914383 */
    logic_static = ra % rb | s_mixed;  /* expect: logic_static:24 == -753 */
    ulogic_static = ua % ub | s_umixed;  /* expect: ulogic_static:24 == 0xc3af0f */
    quot0_static = s_val / s_zero;  /* expect: quot0_static:24 == -1 */
    rem0_static = s_val % s_zero;  /* expect: rem0_static:24 == -1193046 */
    uquot0_static = s_uval / s_uzero;  /* expect: uquot0_static:24 == 0xffffff */
    urem0_static = s_uval % s_uzero;  /* expect: urem0_static:24 == 0xfedcba */
    quotmin_static = s_min / s_m1;  /* expect: quotmin_static:24 == -8388608 */
    remmin_static = s_min % s_m1;  /* expect: remmin_static:24 == 0 */
}

static void with_locals(void)
{
    short long l_one;
    short long l_mixed;
    short long l_val;
    short long l_zero;
    short long l_min;
    short long l_m1;
    unsigned short long l_uval;
    unsigned short long l_uzero;
    unsigned short long l_umixed;
    l_one = 0x000001;
    l_mixed = 0x5A3C0F;
    l_val = -0x123456;
    l_zero = 0x000000;
    l_min = -0x800000;
    l_m1 = -0x000001;
    l_uval = 0xFEDCBA;
    l_uzero = 0x000000;
    l_umixed = 0xC3AF0F;
    add_local = sa * sb + l_one;  /* expect: add_local:24 == 65536 */
    sub_local = qa / qb - l_one;  /* expect: sub_local:24 == 65535 */
    subm_local = ra % rb - l_mixed;  /* expect: subm_local:24 == -5914383 */
    logic_local = ra % rb ^ l_mixed;  /* expect: logic_local:24 == -5914353 */
    ulogic_local = ua % ub ^ l_umixed;  /* expect: ulogic_local:24 == 0xc3a70f */
    quot0_local = l_val / l_zero;  /* expect: quot0_local:24 == -1 */
    rem0_local = l_val % l_zero;  /* expect: rem0_local:24 == -1193046 */
    uquot0_local = l_uval / l_uzero;  /* expect: uquot0_local:24 == 0xffffff */
    urem0_local = l_uval % l_uzero;  /* expect: urem0_local:24 == 0xfedcba */
    quotmin_local = l_min / l_m1;  /* expect: quotmin_local:24 == -8388608 */
    remmin_local = l_min % l_m1;  /* expect: remmin_local:24 == 0 */
}

static void with_params(short long p_one, short long p_mixed, short long p_val, short long p_zero, short long p_min, short long p_m1, unsigned short long p_uval, unsigned short long p_uzero, unsigned short long p_umixed)
{
    add_param = sa * sb + p_one;  /* expect: add_param:24 == 65536 */
    sub_param = qa / qb - p_one;  /* expect: sub_param:24 == 65535 */
    subm_param = ra % rb - p_mixed;  /* expect: subm_param:24 == -5914383 */
    logic_param = ra % rb & p_mixed;  /* expect: logic_param:24 == 5913600 */
    ulogic_param = ua % ub & p_umixed;  /* expect: ulogic_param:24 == 0x800 */
    quot0_param = p_val / p_zero;  /* expect: quot0_param:24 == -1 */
    rem0_param = p_val % p_zero;  /* expect: rem0_param:24 == -1193046 */
    uquot0_param = p_uval / p_uzero;  /* expect: uquot0_param:24 == 0xffffff */
    urem0_param = p_uval % p_uzero;  /* expect: urem0_param:24 == 0xfedcba */
    quotmin_param = p_min / p_m1;  /* expect: quotmin_param:24 == -8388608 */
    remmin_param = p_min % p_m1;  /* expect: remmin_param:24 == 0 */
}

static void with_pointers(void)
{
    short long *q_one = &h_one;
    short long *q_mixed = &h_mixed;
    short long *q_val = &h_val;
    short long *q_zero = &h_zero;
    short long *q_min = &h_min;
    short long *q_m1 = &h_m1;
    unsigned short long *q_uval = &h_uval;
    unsigned short long *q_uzero = &h_uzero;
    unsigned short long *q_umixed = &h_umixed;
    add_pointer = sa * sb + (*q_one);  /* expect: add_pointer:24 == 65536 */
    sub_pointer = qa / qb - (*q_one);  /* expect: sub_pointer:24 == 65535 */
    subm_pointer = ra % rb - (*q_mixed);  /* expect: subm_pointer:24 == -5914383 */
    logic_pointer = ra % rb | (*q_mixed);  /* expect: logic_pointer:24 == -753 */
    ulogic_pointer = ua % ub | (*q_umixed);  /* expect: ulogic_pointer:24 == 0xc3af0f */
    quot0_pointer = (*q_val) / (*q_zero);  /* expect: quot0_pointer:24 == -1 */
    rem0_pointer = (*q_val) % (*q_zero);  /* expect: rem0_pointer:24 == -1193046 */
    uquot0_pointer = (*q_uval) / (*q_uzero);  /* expect: uquot0_pointer:24 == 0xffffff */
    urem0_pointer = (*q_uval) % (*q_uzero);  /* expect: urem0_pointer:24 == 0xfedcba */
    quotmin_pointer = (*q_min) / (*q_m1);  /* expect: quotmin_pointer:24 == -8388608 */
    remmin_pointer = (*q_min) % (*q_m1);  /* expect: remmin_pointer:24 == 0 */
}

static void with_rom(void)
{
    add_rom = sa * sb + c_one;  /* expect: add_rom:24 == 65536 */
    sub_rom = qa / qb - c_one;  /* expect: sub_rom:24 == 65535 */
    subm_rom = ra % rb - c_mixed;  /* expect: subm_rom:24 == -5914383 */
    logic_rom = ra % rb ^ c_mixed;  /* expect: logic_rom:24 == -5914353 */
    ulogic_rom = ua % ub ^ c_umixed;  /* expect: ulogic_rom:24 == 0xc3a70f */
    quot0_rom = c_val / c_zero;  /* expect: quot0_rom:24 == -1 */
    rem0_rom = c_val % c_zero;  /* expect: rem0_rom:24 == -1193046 */
    uquot0_rom = c_uval / c_uzero;  /* expect: uquot0_rom:24 == 0xffffff */
    urem0_rom = c_uval % c_uzero;  /* expect: urem0_rom:24 == 0xfedcba */
    quotmin_rom = c_min / c_m1;  /* expect: quotmin_rom:24 == -8388608 */
    remmin_rom = c_min % c_m1;  /* expect: remmin_rom:24 == 0 */
}

void main(void)
{
    sa = 0x000101;
    sb = 0x0000FF;
    qa = 0x020000;
    qb = 0x000002;
    ra = -0x020500;
    rb = -0x010100;
    ua = 0x801000;
    ub = 0x001001;
    g_one = 0x000001;
    g_mixed = 0x5A3C0F;
    g_val = -0x123456;
    g_zero = 0x000000;
    g_min = -0x800000;
    g_m1 = -0x000001;
    g_uval = 0xFEDCBA;
    g_uzero = 0x000000;
    g_umixed = 0xC3AF0F;
    h_one = 0x000001;
    h_mixed = 0x5A3C0F;
    h_val = -0x123456;
    h_zero = 0x000000;
    h_min = -0x800000;
    h_m1 = -0x000001;
    h_uval = 0xFEDCBA;
    h_uzero = 0x000000;
    h_umixed = 0xC3AF0F;
    with_globals();
    with_statics();
    with_locals();
    with_params(0x000001, 0x5A3C0F, -0x123456, 0x000000, -0x800000, -0x000001, 0xFEDCBA, 0x000000, 0xC3AF0F);
    with_pointers();
    with_rom();
}
