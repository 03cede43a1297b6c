/* Loops: while, do and for with break and continue (also nested, where
   each leaves only its own loop), a loop made by goto, a loop that runs no
   time, a do that runs once, and counters of 8 and 16 bits, signed and
   unsigned, stepping across their sign and byte boundaries. */

unsigned char w_sum, w_none, d_once, f_odd, f_break, n_pairs, g_count;
unsigned int f_total, d_steps;
int s_down, s_last;
unsigned char trace[8], trace_len;

void mark(unsigned char v)
{
    trace[trace_len] = v;
    trace_len = trace_len + 1;
}

void main(void)
{
    unsigned char i, j;
    unsigned int u;
    int s;
    char c;

    /* while with continue: the sum of 1..10 leaving out 5 */
    i = 0;
    w_sum = 0;
    while (i < 10) {
        i = i + 1;
        if (i == 5)
            continue;
        w_sum = w_sum + i;
    }

    /* a while whose condition is false at once */
    w_none = 7;
    i = 3;
    while (i > 3)
        w_none = 0;

    /* do runs its body once even with a false condition */
    d_once = 0;
    do
        d_once = d_once + 1;
    while (0);

    /* for with continue over the even numbers: odd numbers below 16 */
    f_odd = 0;
    for (i = 0; i < 16; i = i + 1) {
        if ((i & 3) == 0 || (i & 3) == 2)
            continue;
        f_odd = f_odd + 1;
    }

    /* for with break: the first i whose square passes 50 */
    for (i = 0; ; i = i + 1) {
        if (i * i > 50)
            break;
    }
    f_break = i;

    /* nested loops: break and continue leave only the inner one */
    n_pairs = 0;
    for (i = 0; i < 4; i = i + 1) {
        for (j = 0; j < 4; j = j + 1) {
            if (j == i)
                break;
            if (j == 1)
                continue;
            n_pairs = n_pairs + 1;
        }
    }

    /* a 16-bit unsigned counter across the byte boundary */
    f_total = 0;
    for (u = 250; u < 260; u = u + 1)
        f_total = f_total + u;

    /* do with a 16-bit counter down to 0 */
    d_steps = 0;
    u = 300;
    do {
        u = u - 100;
        d_steps = d_steps + 1;
    } while (u > 0);

    /* a signed 16-bit counter crossing 0 downwards */
    s_down = 0;
    for (s = 3; s > -3; s = s - 1)
        s_down = s_down + 1;
    s_last = s;

    /* a signed byte counter from -3 to 2 recorded in order */
    trace_len = 0;
    for (c = -3; c < 3; c = c + 1)
        mark(c + 10);

    /* a loop made by goto */
    g_count = 0;
again:
    g_count = g_count + 1;
    if (g_count < 6)
        goto again;
}
/* expect: w_sum == 50 */
/* expect: w_none == 7 */
/* expect: d_once == 1 */
/* expect: f_odd == 8 */
/* expect: f_break == 8 */
/* expect: n_pairs == 4 */
/* expect: f_total == 2545 */
/* expect: d_steps == 3 */
/* expect: s_down == 6 */
/* expect: s_last == -3 */
/* expect: trace_len == 6 */
/* expect: trace[0] == 7 */
/* expect: trace[2] == 9 */
/* expect: trace[5] == 12 */
/* expect: g_count == 6 */
