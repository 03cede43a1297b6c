/* Members of structures returned by calls, read straight from the call:
   results of 1 to 8 bytes (in W, PROD, the A registers and the caller's
   argument area), two results in one expression, members at different
   offsets and of every width, calls through function pointers, members as
   the arguments of a third call, in conditions and conditional operands,
   after a comma, a bit-field and a union member. A result of 4 bytes
   keeps all of its bytes for the members above its low two. */

struct one { char a; };
struct two { char a; char b; };
struct three { char a; int b; };
struct four { int a; int b; };
struct bytes4 { char a; char b; char c; char d; };
struct long4 { long a; };
struct short4 { char a; short long b; };
struct five { char a; long b; };
struct six { short long a; short long b; };
struct seven { char a; int b; long c; };
struct eight { long a; long b; };
struct bits4 { char c; int d; unsigned lo : 4; unsigned hi : 4; };
union view4 { long l; struct four f; };

static struct one get_one(void) { struct one r; r.a = 1; return r; }
static struct two get_two(void) { struct two r; r.a = 1; r.b = 2; return r; }
static struct three get_three(void) { struct three r; r.a = 1; r.b = 0x302; return r; }
static struct four get_four(void) { struct four r; r.a = 0x101; r.b = 0x202; return r; }
static struct four other_four(void) { struct four r; r.a = 0x303; r.b = 0x404; return r; }
static struct bytes4 get_bytes4(void) { struct bytes4 r; r.a = 1; r.b = 2; r.c = 3; r.d = 4; return r; }
static struct long4 get_long4(void) { struct long4 r; r.a = 0x01020304; return r; }
static struct short4 get_short4(void) { struct short4 r; r.a = 1; r.b = 0x040302; return r; }
static struct five get_five(void) { struct five r; r.a = 1; r.b = 0x05040302; return r; }
static struct six get_six(void) { struct six r; r.a = 0x030201; r.b = 0x060504; return r; }
static struct seven get_seven(void) { struct seven r; r.a = 1; r.b = 0x302; r.c = 0x07060504; return r; }
static struct eight get_eight(void) { struct eight r; r.a = 0x04030201; r.b = 0x08070605; return r; }
static struct bits4 get_bits4(void) { struct bits4 r; r.lo = 5; r.hi = 9; r.c = 7; r.d = 8; return r; }
static union view4 get_view4(void) { union view4 r; r.l = 0x04030201; return r; }
static struct four doubled(struct four x) { x.a += x.a; x.b += x.b; return x; }
static long combine(long x, long y) { return x * 16 + y; }

volatile char yes = 1, no = 0;
int steps;

char r_one, r_two, r_bytes4, r_bits_hi, r_bits_c;
int r_three, r_four, r_four_b, r_four_mixed, r_pointer_b, r_cond, r_cond_call, r_comma, r_doubled;
int r_view_b, r_test;
long r_long4, r_short4, r_five, r_six, r_seven, r_eight, r_args, r_pointer_args, r_pointer_eight;
long r_four_chain;

void main(void)
{
    struct four (*four_pointer)(void) = get_four;
    struct eight (*eight_pointer)(void) = get_eight;

    r_one = get_one().a + get_one().a;                        /* expect: r_one == 2 */
    r_two = get_two().a + get_two().b;                        /* expect: r_two == 3 */
    r_three = get_three().a + get_three().b;                  /* expect: r_three == 0x303 */
    r_four = get_four().a + get_four().b;                     /* expect: r_four == 0x303 */
    r_four_b = get_four().b;                                  /* expect: r_four_b == 0x202 */
    r_four_mixed = get_four().b + other_four().b;             /* expect: r_four_mixed == 0x606 */
    r_four_chain = get_four().a + other_four().b + get_four().b;  /* expect: r_four_chain == 0x707 */
    r_bytes4 = get_bytes4().c + get_bytes4().d;               /* expect: r_bytes4 == 7 */
    r_long4 = get_long4().a;                                  /* expect: r_long4 == 0x01020304 */
    r_short4 = get_short4().a + get_short4().b;               /* expect: r_short4 == 0x040303 */
    r_five = get_five().a + get_five().b;                     /* expect: r_five == 0x05040303 */
    r_six = get_six().a + get_six().b;                        /* expect: r_six == 0x090705 */
    r_seven = get_seven().a + get_seven().b + get_seven().c;  /* expect: r_seven == 0x07060807 */
    r_eight = get_eight().a + get_eight().b;                  /* expect: r_eight == 0x0C0A0806 */
    r_args = combine(get_four().b, get_four().a);             /* expect: r_args == 0x2121 */
    r_pointer_b = four_pointer().b;                           /* expect: r_pointer_b == 0x202 */
    r_pointer_args = combine(four_pointer().b, four_pointer().a);  /* expect: r_pointer_args == 0x2121 */
    r_pointer_eight = eight_pointer().b - eight_pointer().a;  /* expect: r_pointer_eight == 0x04040404 */
    r_cond = yes ? get_four().b + get_four().b : get_four().a;  /* expect: r_cond == 0x404 */
    r_test = get_four().b == 0x202 && other_four().a == 0x303;  /* expect: r_test == 1 */
    r_cond_call = (no ? other_four() : get_four()).b;         /* expect: r_cond_call == 0x202 */
    r_comma = (steps++, get_four()).b;                        /* expect: r_comma == 0x202 */
    r_doubled = doubled(get_four()).b;                        /* expect: r_doubled == 0x404 */
    r_bits_hi = get_bits4().hi;                               /* expect: r_bits_hi == 9 */
    r_bits_c = get_bits4().c;                                 /* expect: r_bits_c == 7 */
    r_view_b = get_view4().f.b;                               /* expect: r_view_b == 0x0403 */
}
