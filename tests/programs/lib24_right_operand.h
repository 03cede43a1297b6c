/* What lib24_right_operand.c and lib24_right_operand_near.c share: 24-bit
   library results as the right operand of + - ^ with A on the left, into
   R0 to R3; with A 1000, b -3, c 70000 and d 7 they are -209000, 73000,
   9464 and 1000. */

short long b = -3, c = 70000, d = 7;

#define RIGHT_OPERAND_CASES(A, R0, R1, R2, R3)   \
    R0 = A + c * b;                              \
    R1 = c - A * b;                              \
    R2 = A ^ c / d;                              \
    R3 = A - c % d;
