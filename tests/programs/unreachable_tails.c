/* Statements after a return, a goto, a break or a continue never run, and
   the code that is reached around them still does: pointer member stores,
   16- and 32-bit arithmetic, calls direct and through a pointer, array
   indexing, rom reads and bit-field stores in the unreachable tails, skips
   (decrement, compare, bit test, pointer step) right before them, a label
   behind them that a goto reaches, and a loop left by break in a switch. */

struct S { char a; char n; int w; };
struct B { unsigned b0 : 1; unsigned b3 : 1; unsigned f : 4; };

struct S s1, s2;
struct B bits;
char g, hits, arr[8];
int gi;
long gl;
rom char tbl[4] = { 1, 2, 3, 4 };
void (*fp)(void);

char r_ret_void, r_ret_mid, r_ret_end, r_goto, r_break, r_continue, r_switch;
int r_loop_sum;
char r_label, r_skip_before;

static void bump(void) { ++hits; }

static void ret_void(struct S *p, char a)
{
    p->n = a;
    if (a) {
        ++p->w;
        return;
        p->n = 0x20;
        gl = gl / 10 + gl;
        fp();
    }
    p->n = 9;
}

static char ret_mid(struct S *p, char a)
{
    if (a == 3) {
        return p->a + a;
        gi = gi * 5 - a;
        arr[a] = arr[a + 1];
        bits.f = a;
    }
    return 7;
}

static char ret_end(char a)
{
    if (--a)
        ++g;
    return a;
    g = tbl[a & 3];
    bump();
}

static void go_to(struct S *p, char a)
{
    p->w += a;
    goto out;
    p->n = 0x20;
    bits.b3 = 1;
    ++gi;
out:
    r_goto = p->n + 1;
}

static void breaks(char n)
{
    char i = 0;
    while (1) {
        ++i;
        if (i == n)
            break;
        continue;
        ++hits;
        s2.n = 0x20;
    }
    r_break = i;
    for (i = 0; i < 10; ++i) {
        if (i == 4)
            break;
        if (bits.b0)
            continue;
        r_loop_sum += i;
        continue;
        r_loop_sum = 1000;
        gl += 3;
    }
    r_continue = i;
}

static char switcher(char a)
{
    char out = 0;
    for (;;) {
        switch (a) {
        case 1:
            out += 10;
            a = 2;
            break;
            s1.n = 0x20;
            ++hits;
        case 2:
            out += 20;
            a = 0;
            continue;
            gi = 77;
        default:
            return out;
            fp();
            gl = 5;
        }
    }
    out = 99;
    s2.w = 0x1234;
}

static char label_behind(char a, struct S *p)
{
    if (a)
        goto behind;
    return 1;
    p->n = 0x20;
    if (g == a)
        ++hits;
behind:
    ++p->n;
    return p->n;
}

void main(void)
{
    fp = bump;
    gl = 1000;
    gi = 5;
    s1.n = 1;
    s1.a = 4;
    s1.w = 0x00FF;

    ret_void(&s1, 2);
    r_ret_void = s1.n;
    ret_void(&s2, 0);

    r_ret_mid = ret_mid(&s1, 3) + ret_mid(&s1, 1);
    g = 0;
    r_ret_end = ret_end(5);
    r_skip_before = ret_end(1);

    s2.w = 0x10;
    go_to(&s2, 5);
    breaks(6);
    r_switch = switcher(1);
    s1.n = 40;
    r_label = label_behind(1, &s1) + label_behind(0, &s1);
}
/* expect: r_ret_void == 2 */
/* expect: s1+2:16 == 0x0100 */
/* expect: s2+1:8 == 9 */
/* expect: r_ret_mid == 14 */
/* expect: r_ret_end == 4 */
/* expect: r_skip_before == 0 */
/* expect: g == 1 */
/* expect: s2+2:16 == 0x15 */
/* expect: r_goto == 10 */
/* expect: r_break == 6 */
/* expect: r_loop_sum == 6 */
/* expect: r_continue == 4 */
/* expect: r_switch == 30 */
/* expect: r_label == 42 */
/* expect: hits == 0 */
/* expect: gl == 1000 */
/* expect: gi == 5 */
/* expect: bits:8 == 0 */
/* expect: arr:32 == 0 */ /* expect: arr+4:32 == 0 */
