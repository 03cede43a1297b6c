/* With -sco, locals and parameters are overlay: static storage that
   functions never active together may share. A caller's locals keep their
   values across calls of functions that also have overlay locals, nested
   three deep; an explicitly auto local stays on the stack. */
/* options: -sco */

int r_leaf, r_middle, r_top;
long r_wide;
char r_auto;

int leaf(int x) { int y; y = x * 2; return y + 1; }
int middle(int a, char b)
{
    int kept;
    kept = a + b;
    kept = kept + leaf(kept);
    return kept;
}
long top(long w)
{
    long before;
    int m;
    before = w + 1;
    m = middle(100, 5);
    r_middle = m;
    return before + m;
}
char stacked(char c) { auto char s; s = c ^ 0x0F; return s; }

void main(void)
{
    r_leaf = leaf(20);
    r_wide = top(0x10000);
    r_top = middle(1, 2);
    r_auto = stacked(0x50);
}
/* expect: r_leaf == 41 */
/* expect: r_middle == 316 */
/* expect: r_wide == 0x1013D */
/* expect: r_top == 10 */
/* expect: r_auto == 0x5F */
