/* Branches on byte tests: goto, if on a byte, !, && and || as conditions
   (also negated, and a chain of three), a volatile operand that keeps ||
   short-circuit, conditions turned into 0/1 values of several widths, and
   32-bit c ? a : b with a true and a false condition. */

unsigned char zero, one, seven;
volatile unsigned char vol;
unsigned char r_goto, r_not, r_and, r_and_f, r_or, r_or_f, r_nand, r_nor, r_three, r_vol;
unsigned char v_and, v_or, v_not;
int w_and, w_or;
long l_or, sel_true, sel_false;
long big, small;

void main(void)
{
    unsigned char t;

    zero = 0; one = 1; seven = 7; vol = 0;
    big = 100000; small = -5;

    r_goto = 1;
    goto skip;
    r_goto = 2;
skip:
    if (!zero) r_not = 1; else r_not = 2;
    if (one && seven) r_and = 1; else r_and = 2;
    if (one && zero) r_and_f = 1; else r_and_f = 2;
    if (zero || seven) r_or = 1; else r_or = 2;
    if (zero || zero) r_or_f = 1; else r_or_f = 2;
    if (!(one && zero)) r_nand = 1; else r_nand = 2;
    if (!(zero || one)) r_nor = 1; else r_nor = 2;
    if (zero || zero || seven) r_three = 1; else r_three = 2;
    if (zero || vol || one) r_vol = 1; else r_vol = 2;

    t = seven;
    v_and = t && one;
    v_or = zero || zero;
    v_not = !seven;
    w_and = one && seven;
    w_or = zero || !one;
    l_or = zero || seven;

    sel_true = one ? big : small;
    sel_false = zero ? big : small;
}
/* expect: r_goto == 1 */
/* expect: r_not == 1 */
/* expect: r_and == 1 */
/* expect: r_and_f == 2 */
/* expect: r_or == 1 */
/* expect: r_or_f == 2 */
/* expect: r_nand == 1 */
/* expect: r_nor == 2 */
/* expect: r_three == 1 */
/* expect: r_vol == 1 */
/* expect: v_and == 1 */
/* expect: v_or == 0 */
/* expect: v_not == 0 */
/* expect: w_and == 1 */
/* expect: w_or == 0 */
/* expect: l_or == 1 */
/* expect: sel_true == 100000 */
/* expect: sel_false == -5 */
