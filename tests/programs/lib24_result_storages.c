/* A 24-bit library product, quotient or remainder combined with a variable
   of each storage (data memory, static, frame, parameter, pointer, program
   memory), and divisions of variables of each storage by zero and of MIN by
   -1 (the cases: lib24_result_storages.h; element 0 global, 1 static,
   2 frame, 3 parameter, 4 pointer, 5 program memory). */

#include "lib24_result_storages.h"

short long g_one, g_mixed, g_val, g_zero, g_min, g_m1;
unsigned short long g_uval, g_uzero, g_umixed;
const rom short long c_one = 0x000001, c_mixed = 0x5A3C0F, c_val = -0x123456, c_zero = 0x000000, c_min = -0x800000, c_m1 = -0x000001;
const rom unsigned short long c_uval = 0xFEDCBA, c_uzero = 0x000000, c_umixed = 0xC3AF0F;
short long h_one, h_mixed, h_val, h_zero, h_min, h_m1;  /* the pointers' targets */
unsigned short long h_uval, h_uzero, h_umixed;

static void with_globals(void)
{
    STORAGE_CASES(0, g_one, g_mixed, g_val, g_zero, g_min, g_m1, g_uval, g_uzero, g_umixed, &)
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
    STORAGE_CASES(1, s_one, s_mixed, s_val, s_zero, s_min, s_m1, s_uval, s_uzero, s_umixed, |)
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
    STORAGE_VALUES(l_)
    STORAGE_CASES(2, l_one, l_mixed, l_val, l_zero, l_min, l_m1, l_uval, l_uzero, l_umixed, ^)
}

static void with_params(short long p_one, short long p_mixed, short long p_val, short long p_zero, short long p_min, short long p_m1, unsigned short long p_uval, unsigned short long p_uzero, unsigned short long p_umixed)
{
    STORAGE_CASES(3, p_one, p_mixed, p_val, p_zero, p_min, p_m1, p_uval, p_uzero, p_umixed, &)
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
    STORAGE_CASES(4, (*q_one), (*q_mixed), (*q_val), (*q_zero), (*q_min), (*q_m1), (*q_uval), (*q_uzero), (*q_umixed), |)
}

static void with_rom(void)
{
    STORAGE_CASES(5, c_one, c_mixed, c_val, c_zero, c_min, c_m1, c_uval, c_uzero, c_umixed, ^)
}

void main(void)
{
    LIBRARY_OPERANDS()
    STORAGE_VALUES(g_)
    STORAGE_VALUES(h_)
    with_globals();
    with_statics();
    with_locals();
    with_params(0x000001, 0x5A3C0F, -0x123456, 0x000000, -0x800000, -0x000001, 0xFEDCBA, 0x000000, 0xC3AF0F);
    with_pointers();
    with_rom();
}
/* expect: add[0]:24 == 65536 */ /* expect: sub[0]:24 == 65535 */ /* expect: subm[0]:24 == -5914383 */ /* expect: logic[0]:24 == 5913600 */ /* expect: ulogic[0]:24 == 0x000800 */ /* expect: quot0[0]:24 == -1 */ /* expect: rem0[0]:24 == -1193046 */ /* expect: uquot0[0]:24 == 0xFFFFFF */ /* expect: urem0[0]:24 == 0xFEDCBA */ /* expect: quotmin[0]:24 == -8388608 */ /* expect: remmin[0]:24 == 0 */
/* expect: add[1]:24 == 65536 */ /* expect: sub[1]:24 == 65535 */ /* expect: subm[1]:24 == -5914383 */ /* expect: logic[1]:24 == -753 */ /* expect: ulogic[1]:24 == 0xC3AF0F */ /* expect: quot0[1]:24 == -1 */ /* expect: rem0[1]:24 == -1193046 */ /* expect: uquot0[1]:24 == 0xFFFFFF */ /* expect: urem0[1]:24 == 0xFEDCBA */ /* expect: quotmin[1]:24 == -8388608 */ /* expect: remmin[1]:24 == 0 */
/* expect: add[2]:24 == 65536 */ /* expect: sub[2]:24 == 65535 */ /* expect: subm[2]:24 == -5914383 */ /* expect: logic[2]:24 == -5914353 */ /* expect: ulogic[2]:24 == 0xC3A70F */ /* expect: quot0[2]:24 == -1 */ /* expect: rem0[2]:24 == -1193046 */ /* expect: uquot0[2]:24 == 0xFFFFFF */ /* expect: urem0[2]:24 == 0xFEDCBA */ /* expect: quotmin[2]:24 == -8388608 */ /* expect: remmin[2]:24 == 0 */
/* expect: add[3]:24 == 65536 */ /* expect: sub[3]:24 == 65535 */ /* expect: subm[3]:24 == -5914383 */ /* expect: logic[3]:24 == 5913600 */ /* expect: ulogic[3]:24 == 0x000800 */ /* expect: quot0[3]:24 == -1 */ /* expect: rem0[3]:24 == -1193046 */ /* expect: uquot0[3]:24 == 0xFFFFFF */ /* expect: urem0[3]:24 == 0xFEDCBA */ /* expect: quotmin[3]:24 == -8388608 */ /* expect: remmin[3]:24 == 0 */
/* expect: add[4]:24 == 65536 */ /* expect: sub[4]:24 == 65535 */ /* expect: subm[4]:24 == -5914383 */ /* expect: logic[4]:24 == -753 */ /* expect: ulogic[4]:24 == 0xC3AF0F */ /* expect: quot0[4]:24 == -1 */ /* expect: rem0[4]:24 == -1193046 */ /* expect: uquot0[4]:24 == 0xFFFFFF */ /* expect: urem0[4]:24 == 0xFEDCBA */ /* expect: quotmin[4]:24 == -8388608 */ /* expect: remmin[4]:24 == 0 */
/* expect: add[5]:24 == 65536 */ /* expect: sub[5]:24 == 65535 */ /* expect: subm[5]:24 == -5914383 */ /* expect: logic[5]:24 == -5914353 */ /* expect: ulogic[5]:24 == 0xC3A70F */ /* expect: quot0[5]:24 == -1 */ /* expect: rem0[5]:24 == -1193046 */ /* expect: uquot0[5]:24 == 0xFFFFFF */ /* expect: urem0[5]:24 == 0xFEDCBA */ /* expect: quotmin[5]:24 == -8388608 */ /* expect: remmin[5]:24 == 0 */
