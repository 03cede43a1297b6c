/* Calls whose arguments are calls: the inner call's pushes, release and
   saved temporaries lie above the arguments already pushed for the outer
   call. Results of one width passed on as arguments of another, a
   structure result passed on as a structure argument, and a value kept in
   a temporary across a call. */

struct pair { int a; int b; long c; };

int r_twice, r_sum3, r_mixed, r_kept;
long r_long_chain;
long r_struct_chain;
char r_char_chain;

static int twice(int v) { return v + v; }
static int add3(int a, int b, int c) { return a + b + c; }
static char low_of(int v) { return v; }
static long widen(char c, long base) { return base + c; }
static struct pair make(int a, int b) { struct pair p; p.a = a; p.b = b; p.c = 0x70000; return p; }
static long total(struct pair p, int extra) { return p.c + p.a + p.b + extra; }
static long add_long(long a, long b) { return a + b; }

void main(void)
{
    r_twice = twice(twice(twice(3)));         /* expect: r_twice == 24 */
    r_sum3 = add3(twice(1), 10, twice(100));  /* expect: r_sum3 == 212 */
    r_char_chain = low_of(twice(0x0181));     /* expect: r_char_chain == 0x02 */
    r_long_chain = widen(low_of(0x0105), add_long(0x10000, 0x20000));  /* expect: r_long_chain == 0x30005 */
    r_struct_chain = total(make(1, 2), twice(5));  /* expect: r_struct_chain == 0x7000D */
    r_kept = twice(7) + twice(8);             /* expect: r_kept == 30 */
    r_mixed = add3(twice(1), twice(2), twice(3)) + twice(4);  /* expect: r_mixed == 20 */
}
