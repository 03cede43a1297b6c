/* What lib24_result_storages.c and lib24_library_results_near.c share: a
   24-bit library product, quotient or remainder combined with a variable of
   one storage, and divisions of variables of that storage by zero and of
   MIN by -1, the results into element I of the arrays below. The signed
   quotient by zero is -1 and the remainder the dividend, the unsigned
   quotient all ones, MIN / -1 wraps to MIN with remainder 0. The operands'
   values: ONE 1, MIXED 0x5A3C0F, VAL -0x123456, ZERO 0, MIN -0x800000,
   M1 -1, UVAL 0xFEDCBA, UZERO 0, UMIXED 0xC3AF0F; LOGIC is & | or ^. */

short long sa, sb, qa, qb, ra, rb;
unsigned short long ua, ub;
short long add[6], sub[6], subm[6], logic[6], quot0[6], rem0[6], quotmin[6], remmin[6];
unsigned short long ulogic[6], uquot0[6], urem0[6];

#define LIBRARY_OPERANDS()                                                  \
    sa = 0x000101; sb = 0x0000FF; qa = 0x020000; qb = 0x000002;             \
    ra = -0x020500; rb = -0x010100; ua = 0x801000; ub = 0x001001;

/* The operands' values into the variables named P##one to P##umixed. */
#define STORAGE_VALUES(P)                                                   \
    P##one = 0x000001;                                                      \
    P##mixed = 0x5A3C0F;                                                    \
    P##val = -0x123456;                                                     \
    P##zero = 0x000000;                                                     \
    P##min = -0x800000;                                                     \
    P##m1 = -0x000001;                                                      \
    P##uval = 0xFEDCBA;                                                     \
    P##uzero = 0x000000;                                                    \
    P##umixed = 0xC3AF0F;

#define STORAGE_CASES(I, ONE, MIXED, VAL, ZERO, MIN, M1, UVAL, UZERO, UMIXED, LOGIC) \
    add[I] = sa * sb + ONE;                                                 \
    sub[I] = qa / qb - ONE;                                                 \
    subm[I] = ra % rb - MIXED;                                              \
    logic[I] = ra % rb LOGIC MIXED;                                         \
    ulogic[I] = ua % ub LOGIC UMIXED;                                       \
    quot0[I] = VAL / ZERO;                                                  \
    rem0[I] = VAL % ZERO;                                                   \
    uquot0[I] = UVAL / UZERO;                                               \
    urem0[I] = UVAL % UZERO;                                                \
    quotmin[I] = MIN / M1;                                                  \
    remmin[I] = MIN % M1;
