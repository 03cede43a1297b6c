/* Parameters declared static (korvash-traditional passes them through
   their aliases; korvash-extended makes them auto) with the locals in the
   frame: an argument that calls the same function keeps the arguments
   evaluated before it in temporaries of the caller's frame. A parameter
   declared auto among them is pushed as usual. */

static long sdiv(static long a, static long b) { return b == 0 ? a : a / b; }
static int mixd(auto int a, static int b, static char c) { return a * 10 + b - c; }
static int halve(int x) { return (int)sdiv(x, 2L); }

long v7 = 7;
int v5 = 5;
char v1 = 1;
long r_first, r_var;
int r_helper, r_mixd, r_local;

static int in_frame(int k)
{
    int local;
    local = k + 1;
    return mixd(local, mixd(k, local, v1), (char)halve(local));
}

void main(void)
{
    r_first = sdiv(sdiv(100L, 7L), 3L);
    r_var = sdiv(sdiv(1000L, 3L) + 1, v7);
    r_helper = (int)sdiv((long)halve(50), v7);
    r_mixd = mixd(mixd(1, 2, 3), v5, v1);
    r_local = in_frame(9);
}
/* expect: r_first == 4 */
/* expect: r_var == 47 */
/* expect: r_helper == 3 */
/* expect: r_mixd == 94 */
/* expect: r_local == 194 */
