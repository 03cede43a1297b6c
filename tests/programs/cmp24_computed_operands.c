/* Tests whose operands are computed first. 24-bit comparisons of a returned
   short long with a computed value or with another returned value (which
   must survive the second call), as a branch and as a value; one-byte tests
   of masked 16-bit sums, differences and logic results, which reach the
   mask through a temporary. */

short long v_s, w_s, f_s;
unsigned short long v_u, f_u;
unsigned int g, h;
unsigned char r_order[6], r_mask[2];

short long get_s(void) { return v_s; }
short long get_w(void) { return w_s; }
unsigned short long get_u(void) { return v_u; }

unsigned char masks(unsigned int a, unsigned int b)
{
    unsigned char m = 0;
    if ((a + b) & 0x0080) m |= 1;
    if (0x8000 & (a - b)) m |= 2;
    if ((g ^ b) & 0x0100) m |= 4;
    if (0x0001 & (a | h)) m |= 8;
    return m;
}

void main(void)
{
    v_s = -5; w_s = 7; f_s = -7; v_u = 0x800000; f_u = 0x7FFFFF;
    r_order[0] = get_s() < f_s + 3;
    r_order[1] = get_s() > get_w();
    r_order[2] = get_s() == get_w() - 12;
    r_order[3] = get_u() > f_u;
    r_order[4] = (get_u() < f_u) + 2;
    if (get_w() > (short long)f_u) r_order[5] = 1; else r_order[5] = 3;

    g = 0x0100; h = 0;
    r_mask[0] = masks(0x0040, 0x0040);
    r_mask[1] = masks(0x0001, 0x0002);
}
/* expect: r_order[0] == 1 */ /* expect: r_order[1] == 0 */ /* expect: r_order[2] == 1 */
/* expect: r_order[3] == 1 */ /* expect: r_order[4] == 2 */ /* expect: r_order[5] == 3 */
/* expect: r_mask[0] == 5 */ /* expect: r_mask[1] == 14 */
