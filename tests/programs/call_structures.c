/* Structures as arguments and results. Arguments from data memory, the
   frame, a pointer and program memory; results of 2 and 3 bytes (in PROD
   and the return area) and of 5 bytes and more (in the caller's argument
   area), stored into globals and locals, read by member straight from the
   call, dropped, and returned from a global, a local and a parameter; an
   argument area narrower and one wider than the result. */

struct pair { char lo; char hi; };
struct three { char a; char b; char c; };
struct six { int x; int y; int z; };
struct eight { long first; long second; };
struct big { long a; long b; long c; long d; long e; };

struct pair g_pair = { 0x11, 0x22 };
struct three g_three = { 7, 8, 9 };
struct six g_six = { 1, 2, 3 };
struct eight g_eight = { 0x10203040, 0x50607080 };
struct big g_big = { 10, 20, 30, 40, 50 };
rom struct big rom_big = { 1, 2, 3, 4, 5 };

struct pair r_pair;
struct three r_three;
struct eight r_eight, r_from_big, r_from_rom, r_from_pointer, r_echo, r_echo_local, r_local_copy;
struct six r_six_local;
char r_pair_hi, r_three_b, r_three_c;
int r_six_y;
long r_eight_second;
unsigned char r_dropped;
char r_fill_c;
long r_kept;
struct eight r_fill;

static struct pair get_pair(void) { return g_pair; }
static struct three get_three(void) { return g_three; }
static struct six get_six(void) { return g_six; }
static struct eight get_eight(void) { return g_eight; }

/* Built in a local, then returned. */
static struct six local_six(void)
{
    struct six s;
    s = g_six;
    s.y = 0x4455;
    return s;
}

/* 20 argument bytes for an 8-byte result: nothing to reserve. */
static struct eight from_big(struct big b)
{
    struct eight e;
    e.first = b.a;
    e.second = b.e;
    return e;
}

/* 8 argument bytes for an 8-byte result, returned from the parameter. */
static struct eight echo(struct eight e) { return e; }

/* 1 argument byte for an 8-byte result: the caller reserves 7 more. */
static struct eight fill(char c)
{
    struct eight e;
    r_fill_c = c;
    e.first = 0x0F0E0D0C;
    e.second = 0x0B0A0908;
    return e;
}

static struct eight dropped(void)
{
    r_dropped = 0x77;
    return g_eight;
}

void main(void)
{
    struct eight local_eight;
    struct big *pointer;
    long kept;

    /* A local of the caller must survive every structure return. */
    kept = 0x600DF00D;
    r_pair = get_pair();                      /* expect: r_pair:16 == 0x2211 */
    r_three = get_three();                    /* expect: r_three:24 == 0x090807 */
    r_pair_hi = get_pair().hi;                /* expect: r_pair_hi == 0x22 */
    r_three_b = get_three().b;                /* expect: r_three_b == 8 */
    r_three_c = get_three().c;                /* expect: r_three_c == 9 */
    r_eight = get_eight();                    /* expect: r_eight+0:32 == 0x10203040 */
                                              /* expect: r_eight+4:32 == 0x50607080 */
    r_six_y = get_six().y;                    /* expect: r_six_y == 2 */
    r_eight_second = get_eight().second;      /* expect: r_eight_second == 0x50607080 */
    r_six_local = local_six();                /* expect: r_six_local+2:16 == 0x4455 */
                                              /* expect: r_six_local+4:16 == 3 */
    r_from_big = from_big(g_big);             /* expect: r_from_big+0:32 == 10 */
                                              /* expect: r_from_big+4:32 == 50 */
    r_from_rom = from_big(rom_big);           /* expect: r_from_rom+0:32 == 1 */
                                              /* expect: r_from_rom+4:32 == 5 */
    pointer = &g_big;
    r_from_pointer = from_big(*pointer);      /* expect: r_from_pointer+4:32 == 50 */
    local_eight = get_eight();
    r_local_copy = local_eight;               /* expect: r_local_copy+4:32 == 0x50607080 */
    local_eight.first = 0x01234567;
    r_echo_local = echo(local_eight);         /* expect: r_echo_local+0:32 == 0x01234567 */
    r_echo = echo(echo(g_eight));             /* expect: r_echo+0:32 == 0x10203040 */
    r_fill = fill(0xFF);                      /* expect: r_fill+0:32 == 0x0F0E0D0C */
                                              /* expect: r_fill+4:32 == 0x0B0A0908 */
                                              /* expect: r_fill_c == -1 */
    dropped();                                /* expect: r_dropped == 0x77 */
    r_kept = kept;                            /* expect: r_kept == 0x600DF00D */
}
