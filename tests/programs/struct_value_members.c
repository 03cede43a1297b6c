/* Members of structure values that a conditional or a comma yields, for
   structures of one to eight bytes: plain members and bit-fields, arms that
   are objects (static, automatic and in program memory), calls, nested
   conditionals and commas, and a union.
   Each operand is evaluated once and in order, an arm not taken not at all. */

struct B { char a; int b; long c; char last; };                            /* 8 bytes */
struct F { char a; int b; unsigned one : 1; unsigned top : 7; char last; }; /* 5 bytes */
struct Q { int b; char c; char last; };                                    /* 4 bytes */
struct T { char a; int b; };                                               /* 3 bytes */
struct N { unsigned one : 1; unsigned rest : 7; };                         /* 1 byte */
union U { long l; char c[6]; int i; };                                     /* 6 bytes */

struct B bs, bt;
struct F fs, ft;
struct Q qs, qt;
struct T ts, tt;
struct N ns, nt;
union U us, ut;
rom struct F fr = {7, 600, 1, 77, 88};
unsigned char yes = 1, no = 0, calls, step;

static struct B get_b(void) { calls++; return bt; }
static struct F get_f(void) { calls++; return ft; }
static struct Q get_q(void) { calls++; return qt; }
static struct N get_n(void) { calls++; return nt; }

char r_last, r_nested, r_cond_call, r_q_last, r_q_call;
int r_b, r_comma_b, r_object_comma, r_arg, r_t_b;
long r_call_c, r_local_c;
unsigned r_rom_top, r_rom_one, r_union;
unsigned r_one, r_top, r_f_call, r_f_comma, r_f_last, r_n_one, r_n_rest, r_if, r_sum;

/* expect: r_last == 11 */
/* expect: r_b == 2000 */
/* expect: r_call_c == 200000 */
/* expect: r_cond_call == 11 */
/* expect: r_comma_b == 2000 */
/* expect: r_object_comma == 1000 */
/* expect: r_nested == 22 */
/* expect: r_local_c == 300000 */
/* expect: r_one == 1 */
/* expect: r_top == 5 */
/* expect: r_f_call == 5 */
/* expect: r_f_comma == 0 */
/* expect: r_f_last == 33 */
/* expect: r_q_last == 66 */
/* expect: r_q_call == 55 */
/* expect: r_t_b == -7 */
/* expect: r_n_one == 1 */
/* expect: r_n_rest == 9 */
/* expect: r_rom_top == 77 */
/* expect: r_rom_one == 1 */
/* expect: r_union == 515 */
/* expect: r_if == 1 */
/* expect: r_arg == 4000 */
/* expect: r_sum == 1100 */
/* expect: calls == 6 */
/* expect: step == 3 */

static int twice(int v) { return v + v; }

void main(void)
{
    struct B local;
    local.c = 300000;
    bs.a = 1; bs.b = 1000; bs.c = 100000; bs.last = 11;
    bt.a = 2; bt.b = 2000; bt.c = 200000; bt.last = 22;
    fs.b = 300; fs.one = 1; fs.top = 100; fs.last = 33;
    ft.b = 400; ft.one = 0; ft.top = 5; ft.last = 44;
    qs.b = 500; qs.c = 55; qs.last = 66; qt = qs;
    ts.b = 7; tt.b = -7;
    us.i = 7; ut.i = 515;
    ns.one = 0; ns.rest = 3; nt.one = 1; nt.rest = 9;

    r_last = (yes ? bs : bt).last;
    r_b = (no ? bs : bt).b;
    r_call_c = (yes ? get_b() : bs).c;
    r_cond_call = (no ? get_b() : bs).last;
    r_comma_b = (step++, get_b()).b;
    r_object_comma = (step++, bs).b;
    r_nested = (yes ? (no ? bs : bt) : (step++, get_b())).last;
    r_local_c = (no ? bs : local).c;

    r_one = (yes ? fs : ft).one;
    r_top = (no ? fs : ft).top;
    r_f_call = (yes ? get_f() : fs).top;
    r_f_comma = (step++, get_f()).one;
    r_f_last = (no ? get_f() : fs).last;

    r_rom_top = (no ? fs : fr).top;
    r_rom_one = (yes ? fr : get_f()).one;
    r_union = (step, no ? us : ut).i;

    r_q_last = (no ? get_q() : qt).last;
    r_q_call = (yes, get_q()).c;
    r_t_b = (no ? ts : tt).b;
    r_n_one = (yes ? get_n() : ns).one;
    r_n_rest = (no ? ns : nt).rest;

    r_if = 0;
    if ((no ? fs : ft).top == 5 && !(yes ? ft : fs).one)
        r_if = 1;
    r_arg = twice((no ? bs : bt).b);
    r_sum = (yes ? bs : bt).b + (no ? fs : ft).top * 20;
}
