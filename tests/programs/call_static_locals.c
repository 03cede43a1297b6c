/* With -scs, parameters and locals are static, not on the software stack:
   calls of 0 to 4 arguments of every width, results of every width, a
   function called twice keeping nothing of the first call but its static
   local's value, and an auto parameter among static ones. */
/* options: -scs */

struct pair { char lo; int hi; };

unsigned char r_none, r_c;
int r_i;
short long r_s;
long r_l;
int r_sum4;
long r_mix;
char r_calls;
int r_auto;
struct pair r_pair;

void none(void) { r_none = 0xA5; }
char one_char(char c) { char twice; twice = c + c; return twice; }
int two_ints(int a, int b) { int d; d = a - b; return d; }
short long three(char a, int b, short long c) { return c + b + a; }
long four(char a, int b, short long c, long d) { long t; t = d - c; return t + b - a; }
int sum4(int a, int b, int c, int d) { return a + b + c + d; }
char counted(void) { static char calls; calls++; return calls; }
int with_auto(int a, auto int b) { return a * 3 + b; }
struct pair make_pair(char lo, int hi) { struct pair p; p.lo = lo; p.hi = hi; return p; }

void main(void)
{
    none();
    r_c = one_char(0x21);
    r_i = two_ints(0x1234, 0x0235);
    r_s = three(-1, 0x100, 0x123456);
    r_l = four(2, 0x300, 0x10000, 0x12345678);
    r_sum4 = sum4(1, 20, 300, 4000);
    counted();
    r_calls = counted();
    r_auto = with_auto(7, 100);
    r_pair = make_pair(0x11, 0x2233);
}
/* expect: r_none == 0xA5 */
/* expect: r_c == 0x42 */
/* expect: r_i == 0x0FFF */
/* expect: r_s:24 == 0x123555 */
/* expect: r_l == 0x12335976 */
/* expect: r_sum4 == 4321 */
/* expect: r_calls == 2 */
/* expect: r_auto == 121 */
/* expect: r_pair:8 == 0x11 */ /* expect: r_pair+1:16 == 0x2233 */
