/* What cmp24_returned_right.c and cmp24_returned_right_near.c share: the
   value a call leaves in the math library's registers (a returned short
   long), the pairs of a left operand and that value (they cross the sign
   bit, the unsigned wrap, a borrow from each byte and equality; one bit per
   test: 1 left < call, 2 left > call, 4 left == call) and the tests of a
   left operand X against it. */

short long v_s;
unsigned short long v_u;

rom unsigned short long pairs[12][2] = {
    {0x000000, 0x000000}, {0xFFFFFF, 0x000000}, {0x000000, 0xFFFFFF},
    {0x7FFFFF, 0x800000}, {0x800000, 0x7FFFFF}, {0xFFFFFF, 0x000001},
    {0x000001, 0xFFFFFF}, {0x123456, 0x123457}, {0x123457, 0x123456},
    {0x010000, 0x00FFFF}, {0x7FFFFF, 0x7FFFFF}, {0xFFFFFE, 0xFFFFFF},
};

short long get_s(void) { return v_s; }
unsigned short long get_u(void) { return v_u; }

#define RETURNED_TESTS(NAME, X, GET)            \
    unsigned char NAME(void)                    \
    {                                           \
        unsigned char x = 0;                    \
        if (X < GET()) x |= 1;                  \
        if (X > GET()) x |= 2;                  \
        if (X == GET()) x |= 4;                 \
        return x;                               \
    }
