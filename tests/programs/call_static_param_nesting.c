/* With -sco every parameter is static: an argument is assigned to its
   parameter as soon as it is evaluated, the last one first. A later
   argument that calls the same function (directly, through a helper,
   through a pointer, through a function defined further down) or reads the
   function's own parameters in a call inside it must not change the
   arguments already assigned, nor may the optimiser take a parameter and
   the alias its callers assign for two bytes. Arguments of 8, 16, 24 and
   32 bits, several parameters, a structure, and arguments of the math
   library alongside. */
/* options: -sco */

struct pair { int x; int y; };

static long sdiv(long a, long b) { return b == 0 ? a : a / b; }
static unsigned char sub8(unsigned char a, unsigned char b) { return a - b; }
static int sub16(int a, int b) { return a - b; }
static short long sub24(short long a, short long b) { return a - b; }
static int mix3(int a, char b, long c) { return a * 100 + b * 10 + (int)c; }
static int pk(int k, struct pair p) { return p.x * k + p.y; }

/* Helpers: one that calls sdiv, one that does not, one defined after main. */
static int halve(int x) { return (int)sdiv(x, 2L); }
static int inc(int x) { return x + 1; }
static int later(int x);
static unsigned char sub8_of(unsigned char v) { return sub8(v, 1); }
static int pk_of(int v) { struct pair q; q.x = v; q.y = 1; return pk(2, q); }

/* Calls of themselves whose arguments read their own parameters. */
static unsigned int gcd(unsigned int a, unsigned int b) { return b == 0 ? a : gcd(b, a % b); }
static int swapdiff(int a, int b, char n) { return n ? swapdiff(b, a, n - 1) : a - b; }
/* The copy x of b is passed after b's alias took the next value. */
static int copied(int a, int b) { int x; if (b == 0) return a; x = b; return copied(x, b - 1); }

long ticks;
static void tick(void) { ticks = sdiv(90L, 9L); }
void (*tick_ptr)(void) = tick;

long va = 1234, vb = 56, vc = 100000, vd = 7;
char flag = 1;
int v16 = 300;
short long v24 = 0x1000;
struct pair gq = {3, 4};

long r_first, r_last, r_both, r_deep1, r_deep2, r_sum, r_cond, r_ptr, r_lib;
int r_helper, r_later, r_plain, r_other, r_16, r_mix1, r_mix2, r_struct;
unsigned char r_8, r_8h;
short long r_24;
unsigned int r_gcd;
int r_swap, r_copied;

void main(void)
{
    r_first = sdiv(sdiv(100L, 7L), 3L);
    r_last = sdiv(1000L, sdiv(100L, 7L));
    r_both = sdiv(sdiv(1000L, 3L), sdiv(100L, 7L));
    r_deep1 = sdiv(sdiv(sdiv(1000L, 2L), 5L), 3L);
    r_deep2 = sdiv(sdiv(10000L, sdiv(50L, 5L)), 7L);
    r_sum = sdiv(sdiv(100L, 7L) + va, vd);
    r_cond = sdiv(flag ? sdiv(100L, 7L) : 0L, vd);
    r_ptr = sdiv((tick_ptr(), va), vd);
    r_lib = sdiv(va * vb, vc / 9999L);
    r_helper = (int)sdiv((long)halve(50), 3L);
    r_later = (int)sdiv((long)later(40), 3L);
    r_plain = (int)sdiv((long)inc(20), 3L);
    r_other = sub16((int)sdiv(100L, 7L), 4);
    r_8 = sub8(sub8(50, 8), 2);
    r_8h = sub8(sub8_of(30), flag);
    r_16 = sub16(sub16(5000, 1000), v16);
    r_24 = sub24(sub24(0x100000, 0x10), v24);
    r_mix1 = mix3(mix3(1, 2, 3), 4, 5);
    r_mix2 = mix3(1, (char)mix3(0, 0, 7), mix3(0, 1, 0));
    r_struct = pk(pk_of(5), gq);
    r_gcd = gcd(48, 18);
    r_swap = swapdiff(10, 3, 1);
    r_copied = copied(0, 3);
}

static int later(int x) { return (int)sdiv(x, 4L); }

/* expect: r_first == 4 */
/* expect: r_last == 71 */
/* expect: r_both == 23 */
/* expect: r_deep1 == 33 */
/* expect: r_deep2 == 142 */
/* expect: r_sum == 178 */
/* expect: r_cond == 2 */
/* expect: r_ptr == 176 */
/* expect: ticks == 10 */
/* expect: r_lib == 6910 */
/* expect: r_helper == 8 */
/* expect: r_later == 3 */
/* expect: r_plain == 7 */
/* expect: r_other == 10 */
/* expect: r_8 == 40 */
/* expect: r_8h == 28 */
/* expect: r_16 == 3700 */
/* expect: r_24:24 == 0x0FEFF0 */
/* expect: r_mix1 == 12345 */
/* expect: r_mix2 == 180 */
/* expect: r_struct == 37 */
/* expect: r_gcd == 6 */
/* expect: r_swap == -7 */
/* expect: r_copied == 1 */
