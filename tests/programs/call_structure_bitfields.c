/* Bit-fields of structures of more than four bytes returned by calls, read
   straight from the call: one-bit and wider fields, fields in the first
   and in later bytes, a signed field, two results in one expression, a call
   through a function pointer, a field as a condition and as an argument. */

struct five { unsigned lo : 4; unsigned mid : 8; unsigned one : 1; unsigned rest : 3; char last; char more; };
struct eight { long pad; char c; int s : 3; unsigned flag : 1; unsigned top : 5; char end; };

static struct five get_five(void)
{
    struct five r;
    r.lo = 3; r.mid = 200; r.one = 1; r.rest = 5; r.last = 7; r.more = 9;
    return r;
}

static struct eight get_eight(void)
{
    struct eight r;
    r.pad = 0x11223344; r.c = 6; r.s = -3; r.flag = 1; r.top = 21; r.end = 4;
    return r;
}

static int twice(int v) { return v + v; }

static struct five (*pick)(void) = get_five;

unsigned r_lo, r_mid, r_one, r_rest, r_flag, r_top, r_sum, r_pointer, r_cond, r_arg;
int r_signed;
char r_last;

/* expect: r_lo == 3 */
/* expect: r_mid == 200 */
/* expect: r_one == 1 */
/* expect: r_rest == 5 */
/* expect: r_last == 7 */
/* expect: r_signed == -3 */
/* expect: r_flag == 1 */
/* expect: r_top == 21 */
/* expect: r_sum == 226 */
/* expect: r_pointer == 5 */
/* expect: r_cond == 2 */
/* expect: r_arg == 42 */

void main(void)
{
    r_lo = get_five().lo;
    r_mid = get_five().mid;
    r_one = get_five().one;
    r_rest = get_five().rest;
    r_last = get_five().last;
    r_signed = get_eight().s;
    r_flag = get_eight().flag;
    r_top = get_eight().top;
    r_sum = get_five().mid + get_eight().top + get_five().rest;
    r_pointer = pick().rest;
    r_cond = get_eight().flag ? 2 : 3;
    if (!get_five().one)
        r_cond = 0;
    r_arg = twice(get_eight().top);
}
