/* The relation mask of the 32-bit comparison programs: six tests of x
   against y, m = bit 0 x < y, bit 1 x > y, bit 2 x == y, bit 3 y < x,
   bit 4 y > x, bit 5 y == x; so 17 when x < y, 10 when x > y and 36 when
   they are equal. Each test is the condition of an if, in both operand
   orders. */

#define RELATIONS(m, x, y)   \
    m = 0;                   \
    if ((x) < (y)) m = m | 1;  \
    if ((x) > (y)) m = m | 2;  \
    if ((x) == (y)) m = m | 4; \
    if ((y) < (x)) m = m | 8;  \
    if ((y) > (x)) m = m | 16; \
    if ((y) == (x)) m = m | 32
