/* Conditions turned into 0/1 values of 16, 24 and 32 bits in banked
   globals, from each kind of condition (a sign test, an ordered comparison,
   an equality, a byte tested for non-zero, && of two), true and false; and
   c ? a : b of 32 bits and of structures with the same kinds. */

struct pair {
    unsigned char a;
    int b;
};

char neg = -3, pos = 3;
unsigned char one = 1, two = 2, zero = 0;
int i_sign[2], i_lt[2], i_eq[2], i_nz[2], i_and[2];
short long s_sign[2], s_lt[2], s_eq[2], s_nz[2], s_and[2];
long l_sign[2], l_lt[2], l_eq[2], l_nz[2], l_and[2];
long l_sel[8];
long big = 0x12345678, small = -2;
struct pair p1 = { 1, 1000 }, p2 = { 2, -1000 }, s_sel[4];

void main(void)
{
    i_sign[0] = neg < 0;        /* expect: i_sign[0] == 1 */
    i_sign[1] = pos < 0;        /* expect: i_sign[1] == 0 */
    i_lt[0] = one < two;        /* expect: i_lt[0] == 1 */
    i_lt[1] = two < one;        /* expect: i_lt[1] == 0 */
    i_eq[0] = one == one;       /* expect: i_eq[0] == 1 */
    i_eq[1] = one == two;       /* expect: i_eq[1] == 0 */
    i_nz[0] = !!two;            /* expect: i_nz[0] == 1 */
    i_nz[1] = !!zero;           /* expect: i_nz[1] == 0 */
    i_and[0] = one && two;      /* expect: i_and[0] == 1 */
    i_and[1] = one && zero;     /* expect: i_and[1] == 0 */

    s_sign[0] = neg < 0;        /* expect: s_sign[0]:24 == 1 */
    s_sign[1] = pos < 0;        /* expect: s_sign[1]:24 == 0 */
    s_lt[0] = two > one;        /* expect: s_lt[0]:24 == 1 */
    s_lt[1] = one > two;        /* expect: s_lt[1]:24 == 0 */
    s_eq[0] = two == two;       /* expect: s_eq[0]:24 == 1 */
    s_eq[1] = two == zero;      /* expect: s_eq[1]:24 == 0 */
    s_nz[0] = one != zero;      /* expect: s_nz[0]:24 == 1 */
    s_nz[1] = one != one;       /* expect: s_nz[1]:24 == 0 */
    s_and[0] = one || zero;     /* expect: s_and[0]:24 == 1 */
    s_and[1] = zero || zero;    /* expect: s_and[1]:24 == 0 */

    l_sign[0] = neg < 0;        /* expect: l_sign[0] == 1 */
    l_sign[1] = pos < 0;        /* expect: l_sign[1] == 0 */
    l_lt[0] = one < two;        /* expect: l_lt[0] == 1 */
    l_lt[1] = two < two;        /* expect: l_lt[1] == 0 */
    l_eq[0] = zero == 0;        /* expect: l_eq[0] == 1 */
    l_eq[1] = one == 0;         /* expect: l_eq[1] == 0 */
    l_nz[0] = two != 0;         /* expect: l_nz[0] == 1 */
    l_nz[1] = zero != 0;        /* expect: l_nz[1] == 0 */
    l_and[0] = two && one;      /* expect: l_and[0] == 1 */
    l_and[1] = zero && one;     /* expect: l_and[1] == 0 */

    l_sel[0] = neg < 0 ? big : small;    /* expect: l_sel[0] == 0x12345678 */
    l_sel[1] = pos < 0 ? big : small;    /* expect: l_sel[1] == -2 */
    l_sel[2] = one < two ? big : small;  /* expect: l_sel[2] == 0x12345678 */
    l_sel[3] = two < one ? big : small;  /* expect: l_sel[3] == -2 */
    l_sel[4] = one == two ? big : small; /* expect: l_sel[4] == -2 */
    l_sel[5] = one != two ? big : small; /* expect: l_sel[5] == 0x12345678 */
    l_sel[6] = zero ? big : small;       /* expect: l_sel[6] == -2 */
    l_sel[7] = two ? big : small;        /* expect: l_sel[7] == 0x12345678 */

    s_sel[0] = one < two ? p1 : p2;      /* expect: s_sel+0:8 == 1 */
    s_sel[1] = neg < 0 ? p2 : p1;        /* expect: s_sel+3:8 == 2 */
    s_sel[2] = one == one ? p1 : p2;     /* expect: s_sel+6:8 == 1 */
    s_sel[3] = zero ? p1 : p2;           /* expect: s_sel+9:8 == 2 */
}
/* expect: s_sel+1:16 == 1000 */
/* expect: s_sel+4:16 == -1000 */
/* expect: s_sel+10:16 == -1000 */
