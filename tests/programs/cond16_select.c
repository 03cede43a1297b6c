/* The conditional operator on bytes: c ? a : b with each kind of condition
   (a sign test, an ordered comparison, an equality, a byte tested for
   non-zero, a combined && condition), both outcomes, arms that are
   variables, constants and computed values, the result in W (passed on
   to a store or a call) or stored straight into a banked global, nested
   conditionals, and a conditional as the operand of another expression. */

unsigned char ua = 10, ub = 20, zero = 0;
char sa = -5, sb = 7;
unsigned char r_lt_t, r_lt_f, r_sign_t, r_sign_f, r_eq_t, r_eq_f, r_nz_t, r_nz_f;
unsigned char r_and, r_nested[4], r_sum, r_call, r_max[3];
char r_abs[3];

unsigned char id(unsigned char v)
{
    return v;
}

unsigned char max3(unsigned char a, unsigned char b, unsigned char c)
{
    return a > b ? (a > c ? a : c) : (b > c ? b : c);
}

char absolute(char v)
{
    return v < 0 ? -v : v;
}

unsigned char grade(unsigned char v)
{
    return v < 10 ? 1 : v < 20 ? 2 : v < 30 ? 3 : 4;
}

void main(void)
{
    unsigned char x, y;

    r_lt_t = ua < ub ? ua : ub;              /* expect: r_lt_t == 10 */
    r_lt_f = ub < ua ? ua : ub;              /* expect: r_lt_f == 20 */
    r_sign_t = sa < 0 ? 1 : 2;               /* expect: r_sign_t == 1 */
    r_sign_f = sb < 0 ? 1 : 2;               /* expect: r_sign_f == 2 */
    r_eq_t = ua == 10 ? ub : 0;              /* expect: r_eq_t == 20 */
    r_eq_f = ua == ub ? 0 : ua + ub;         /* expect: r_eq_f == 30 */
    r_nz_t = ua ? 0x55 : 0xAA;               /* expect: r_nz_t == 0x55 */
    r_nz_f = zero ? 0x55 : 0xAA;             /* expect: r_nz_f == 0xAA */
    r_and = (ua < ub && sb > sa) ? 3 : 4;    /* expect: r_and == 3 */

    r_nested[0] = grade(5);                  /* expect: r_nested[0] == 1 */
    r_nested[1] = grade(10);                 /* expect: r_nested[1] == 2 */
    r_nested[2] = grade(29);                 /* expect: r_nested[2] == 3 */
    r_nested[3] = grade(255);                /* expect: r_nested[3] == 4 */

    x = 3;
    y = 4;
    r_sum = (x > y ? x : y) + (x < y ? x : y) * 2;  /* expect: r_sum == 10 */
    r_call = id(x == 3 ? ub : ua);           /* expect: r_call == 20 */

    r_max[0] = max3(1, 2, 3);                /* expect: r_max[0] == 3 */
    r_max[1] = max3(9, 2, 3);                /* expect: r_max[1] == 9 */
    r_max[2] = max3(1, 200, 3);              /* expect: r_max[2] == 200 */
    r_abs[0] = absolute(-128 + 1);           /* expect: r_abs[0] == 127 */
    r_abs[1] = absolute(0);                  /* expect: r_abs[1] == 0 */
    r_abs[2] = absolute(42);                 /* expect: r_abs[2] == 42 */
}
