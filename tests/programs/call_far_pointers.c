/* Calls through 24-bit function pointers (the large code model), whose third
   byte goes into PCLATU, mixed with direct calls and with results of several
   widths. */
/* options: -ml */

struct six { int x; int y; int z; };

unsigned char r_count;
int r_int;
long r_long;
int r_six_z;
struct six r_six;

static void bump(void) { r_count = 3; }
static void bump_again(void) { r_count = 0x43; }
static int get_int(void) { return 0x0FFF; }
static long get_long(void) { return 0x2468ACF0; }
static struct six get_six(void)
{
    struct six s;
    s.x = 1;
    s.y = 2;
    s.z = 0x3456;
    return s;
}

void (*g_void)(void) = bump;
int (*g_int)(void) = get_int;
struct six (*g_six)(void) = get_six;

void main(void)
{
    long (*local)(void);
    g_void();
    g_void = bump_again;
    g_void();                                 /* expect: r_count == 0x43 */
    r_int = g_int();                          /* expect: r_int == 0x0FFF */
    local = get_long;
    r_long = local();                         /* expect: r_long == 0x2468ACF0 */
    r_six_z = g_six().z;                      /* expect: r_six_z == 0x3456 */
    r_six = g_six();                          /* expect: r_six+2:16 == 2 */
    g_six();
}
