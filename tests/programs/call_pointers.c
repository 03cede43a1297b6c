/* Calls through function pointers held in globals, in locals and in
   structure members, of every result width including a structure, and a
   call through a pointer made between direct calls. The scalar arguments
   of pointer calls are in call_arguments.c. */

struct eight { long a; long b; };
struct ops { char tag; int (*get)(void); };

unsigned char r_void;
char r_char;
int r_int, r_member, r_local;
short long r_slong;
long r_long;
struct eight r_eight;
long r_eight_b;

static void set_void(void) { r_void = 0x33; }
static char get_char(void) { return -5; }
static int get_int(void) { return 0x1234; }
static int other_int(void) { return 0x4321; }
static short long get_slong(void) { return 0x123400; }
static long get_long(void) { return 0x01020304; }
static struct eight get_eight(void)
{
    struct eight e;
    e.a = 0x0A0B0C0D;
    e.b = 0x01010202;
    return e;
}

void (*g_void)(void) = set_void;
char (*g_char)(void) = get_char;
int (*g_int)(void);
short long (*g_slong)(void) = get_slong;
long (*g_long)(void) = get_long;
struct eight (*g_eight)(void) = get_eight;
struct ops g_ops = { 1, other_int };

void main(void)
{
    int (*local)(void);
    g_void();                                 /* expect: r_void == 0x33 */
    r_char = g_char();                        /* expect: r_char == -5 */
    g_int = get_int;
    r_int = (*g_int)();                       /* expect: r_int == 0x1234 */
    r_slong = g_slong();                      /* expect: r_slong:24 == 0x123400 */
    r_long = g_long();                        /* expect: r_long == 0x01020304 */
    r_eight = g_eight();                      /* expect: r_eight+0:32 == 0x0A0B0C0D */
    r_eight_b = g_eight().b;                  /* expect: r_eight_b == 0x01010202 */
    g_eight();                                /* a dropped structure result */
    r_member = g_ops.get();                   /* expect: r_member == 0x4321 */
    local = other_int;
    r_local = local();                        /* expect: r_local == 0x4321 */
}
