/* Calls with arguments and return values of every width, arguments that are
   themselves calls, locals and parameters kept across calls, and an argument
   converted to the parameter's type. */

char r_char;
int r_int;
short long r_slong;
long r_long, r_mixed, r_nested, r_widened;
unsigned char r_void_calls;

static char pass_char(char c) { return c; }
static int swap_bytes(int v) { return (v << 8) | ((unsigned int)v >> 8); }
static short long pass_slong(short long s) { return s; }
static long add_long(long a, long b) { return a + b; }

/* Parameters of four widths in one call; the result mixes them all. */
static long mix(char c, int i, short long s, long l)
{
    long sum;
    sum = l;
    sum = sum + s;
    sum = sum + i;
    sum = sum + c;
    return sum;
}

static void count_call(void) { r_void_calls = r_void_calls + 1; }

static int widen(long value) { return value; }

void main(void)
{
    int local;
    r_char = pass_char(-5);                   /* expect: r_char == -5 */
    r_int = swap_bytes(0x12AB);               /* expect: r_int == 0xAB12 */
    r_slong = pass_slong(0x7ABCDE);           /* expect: r_slong:24 == 0x7ABCDE */
    r_long = add_long(0x0000FFFF, 1);         /* expect: r_long == 0x00010000 */
    r_mixed = mix(-1, 0x100, 0x10000, 0x1000000);  /* expect: r_mixed == 0x010100FF */
    r_nested = add_long(add_long(1, 2), add_long(3, 4));  /* expect: r_nested == 10 */
    count_call();
    count_call();
    local = 0x4321;
    count_call();                             /* expect: r_void_calls == 3 */
    r_widened = widen(0x12345678) + local;    /* expect: r_widened == 0xFFFF9999 */
}
