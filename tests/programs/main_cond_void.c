/* Conditional expressions whose value is not used: only the chosen
   alternative runs, for conditions on the carry and on the zero flag, true
   and false, and one nested in the other. */

unsigned char x = 5, y = 9, zero = 0;
int wide = 0x1234;
unsigned char r_lt, r_ge, r_eq, r_ne, r_nest, r_other, r_wide;

void main(void)
{
    r_lt = 0; r_ge = 0; r_eq = 0; r_ne = 0; r_nest = 0; r_other = 0; r_wide = 0;

    x < y ? (void)(r_lt = 1) : (void)(r_lt = 2);
    x >= y ? (void)(r_ge = 1) : (void)(r_ge = 2);
    zero == 0 ? (void)(r_eq = 1) : (void)(r_eq = 2);
    x != 5 ? (void)(r_ne = 1) : (void)(r_ne = 2);
    x > 3 ? (y > 20 ? (void)(r_nest = 1) : (void)(r_nest = 2)) : (void)(r_nest = 3);
    x ? (void)(r_other = x, r_other = r_other + 1) : (void)(r_other = 0);
    wide == 0x1234 ? (void)(r_wide = 0x11) : (void)(r_wide = 0x22);
}
/* expect: r_lt == 1 */
/* expect: r_ge == 2 */
/* expect: r_eq == 1 */
/* expect: r_ne == 2 */
/* expect: r_nest == 2 */
/* expect: r_other == 6 */
/* expect: r_wide == 0x11 */
