/* Evaluation order of && and || with side effects: each operand is a call
   that appends its tag to a trace and returns its truth, so the trace shows
   which operands ran and in which order. Covers both operators alone, mixed
   and nested with parentheses, under !, as values and as conditions, and
   comparisons of 8 and 16 bits as operands. */

unsigned char trace[32], n;
unsigned char v1, v2, v3, v4, v5, v6;
unsigned char b1, b2, b3, b4;
unsigned int wide;

unsigned char t(unsigned char tag, unsigned char truth)
{
    trace[n] = tag;
    n = n + 1;
    return truth;
}

void main(void)
{
    unsigned char x;
    int s;

    n = 0;
    v1 = t(1, 0) && t(2, 1);                /* 1: left false, right skipped */
    v2 = t(3, 1) && t(4, 0);                /* 3 4 */
    v3 = t(5, 1) || t(6, 1);                /* 5: left true, right skipped */
    v4 = t(7, 0) || t(8, 0);                /* 7 8 */
    v5 = t(9, 0) || t(10, 1) && t(11, 0);   /* 9 10 11: && binds tighter */
    v6 = (t(12, 1) || t(13, 1)) && !t(14, 1); /* 12 14 */

    if (t(15, 1) && (t(16, 0) || t(17, 1)))
        b1 = 1;                              /* 15 16 17 */
    if (!(t(18, 0) || t(19, 0)))
        b2 = 1;                              /* 18 19 */
    if (t(20, 0) && t(21, 1) || t(22, 1))
        b3 = 1;                              /* 20 22 */

    /* comparisons as operands, with an operand changed by an earlier one */
    x = 5;
    s = -1;
    wide = 300;
    if (t(23, x < 6) && t(24, s < 0) && t(25, wide > 299) && t(26, x > 5))
        b4 = 1;                              /* 23 24 25 26, false */
}
/* expect: v1 == 0 */
/* expect: v2 == 0 */
/* expect: v3 == 1 */
/* expect: v4 == 0 */
/* expect: v5 == 0 */
/* expect: v6 == 0 */
/* expect: b1 == 1 */
/* expect: b2 == 1 */
/* expect: b3 == 1 */
/* expect: b4 == 0 */
/* expect: n == 22 */
/* expect: trace[0] == 1 */
/* expect: trace[1] == 3 */
/* expect: trace[2] == 4 */
/* expect: trace[3] == 5 */
/* expect: trace[4] == 7 */
/* expect: trace[5] == 8 */
/* expect: trace[6] == 9 */
/* expect: trace[7] == 10 */
/* expect: trace[8] == 11 */
/* expect: trace[9] == 12 */
/* expect: trace[10] == 14 */
/* expect: trace[11] == 15 */
/* expect: trace[12] == 16 */
/* expect: trace[13] == 17 */
/* expect: trace[14] == 18 */
/* expect: trace[15] == 19 */
/* expect: trace[16] == 20 */
/* expect: trace[17] == 22 */
/* expect: trace[18] == 23 */
/* expect: trace[19] == 24 */
/* expect: trace[20] == 25 */
/* expect: trace[21] == 26 */
