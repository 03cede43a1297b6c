/* Arguments of every width and place: constants (0, 0xFF, other bytes,
   addresses), globals, locals and parameters passed on, values behind data
   and program-memory pointers, the address of a local, a char widened to
   int, and structures from data memory, the frame, a pointer and program
   memory. Each callee stores what it received into globals. */

struct triple { char a; int b; };
struct block { char tag; int first; long second; unsigned char last; };

char g_char = -9;
int g_int = 0x2345;
short long g_slong = 0x456789;
long g_long = 0x76543210;
struct block g_block = { 3, 0x1111, 0x22222222, 0x44 };
rom int rom_int = 0x0BAD;
rom short long rom_slong = 0x0C0FFE;
rom long rom_long = 0x0DEADBEE;
rom char rom_char = 0x5A;
rom struct block rom_block = { 7, 0x7172, 0x73747576, 0x77 };

unsigned char r_none;
char r_c0, r_c1, r_c2;
int r_i;
short long r_s;
long r_l;
char r_mix_c;
int r_mix_i;
short long r_mix_s;
long r_mix_l;
int r_local_value;
int r_widened;
int r_via_pointer;
long r_rom_long;
short long r_rom_slong;
int r_rom_int;
char r_rom_char;
char *r_pointer;
rom long *r_rom_pointer;
char r_tag;
int r_first;
long r_second;
unsigned char r_last;
int r_triple_b;
int r_first_global, r_first_local;
int r_passed_int, r_int_global;
long r_long_global, r_second_pointer, r_second_rom;
char r_tag_rom;
int r_first_rom;
unsigned char r_last_rom;
long r_passed_long;
char r_deref_char;
long r_deref_rom;

static void none(void) { r_none = r_none + 1; }
static void three_chars(char x, char y, char z) { r_c0 = x; r_c1 = y; r_c2 = z; }
static void one_int(int v) { r_i = v; }
static void one_slong(short long v) { r_s = v; }
static void one_long(long v) { r_l = v; }
static void mixed(long l, char c, short long s, int i)
{
    r_mix_c = c;
    r_mix_i = i;
    r_mix_s = s;
    r_mix_l = l;
}
static void set_through(int *where, int what) { *where = what; }
static void keep_pointers(char *p, rom long *q) { r_pointer = p; r_rom_pointer = q; }
static void rom_values(long l, short long s, int i, char c)
{
    r_rom_long = l;
    r_rom_slong = s;
    r_rom_int = i;
    r_rom_char = c;
}
static void take_block(struct block b)
{
    r_tag = b.tag;
    r_first = b.first;
    r_second = b.second;
    r_last = b.last;
}
static void take_triple(struct triple t) { r_triple_b = t.b; }
/* A parameter passed on to the next call, from this frame. */
static void pass_on(int v, long w) { one_int(v); one_long(w); }
static void widen(int v) { r_widened = v; }

void main(void)
{
    int local;
    unsigned char small;
    int *ip;
    struct block local_block;
    struct triple t;
    struct block *bp;

    none();
    none();                                   /* expect: r_none == 2 */
    three_chars(0, 0xFF, 0x12);               /* expect: r_c0 == 0 */
                                              /* expect: r_c1 == -1 */
                                              /* expect: r_c2 == 0x12 */
    one_int(g_int);
    r_int_global = r_i;                       /* expect: r_int_global == 0x2345 */
    one_slong(g_slong);                       /* expect: r_s:24 == 0x456789 */
    one_long(g_long);
    r_long_global = r_l;                      /* expect: r_long_global == 0x76543210 */
    mixed(0x01020304, g_char, 0x050607, 0x0809);  /* expect: r_mix_l == 0x01020304 */
                                              /* expect: r_mix_c == -9 */
                                              /* expect: r_mix_s:24 == 0x050607 */
                                              /* expect: r_mix_i == 0x0809 */
    local = 0x3141;
    set_through(&local, local + 1);
    r_local_value = local;                    /* expect: r_local_value == 0x3142 */
    rom_values(rom_long, rom_slong, rom_int, rom_char);  /* expect: r_rom_long == 0x0DEADBEE */
                                              /* expect: r_rom_slong:24 == 0x0C0FFE */
                                              /* expect: r_rom_int == 0x0BAD */
                                              /* expect: r_rom_char == 0x5A */
    ip = &g_int;
    set_through(&r_via_pointer, *ip);         /* expect: r_via_pointer == 0x2345 */
    small = 0xC8;
    widen(small);                             /* expect: r_widened == 0x00C8 */
    keep_pointers(&g_char, &rom_long);
    r_deref_char = *r_pointer;                /* expect: r_deref_char == -9 */
    r_deref_rom = *r_rom_pointer;             /* expect: r_deref_rom == 0x0DEADBEE */
    pass_on(0x6789, 0x13572468);
    r_passed_int = r_i;                       /* expect: r_passed_int == 0x6789 */
    r_passed_long = r_l;                      /* expect: r_passed_long == 0x13572468 */
    take_block(g_block);
    r_first_global = r_first;                 /* expect: r_first_global == 0x1111 */
    local_block = g_block;
    local_block.first = 0x5555;
    take_block(local_block);
    r_first_local = r_first;                  /* expect: r_first_local == 0x5555 */
    take_block(rom_block);
    r_tag_rom = r_tag;
    r_first_rom = r_first;
    r_second_rom = r_second;
    r_last_rom = r_last;                      /* expect: r_tag_rom == 7 */
                                              /* expect: r_first_rom == 0x7172 */
                                              /* expect: r_second_rom == 0x73747576 */
                                              /* expect: r_last_rom == 0x77 */
    bp = &g_block;
    bp->second = 0x61626364;
    take_block(*bp);
    r_second_pointer = r_second;              /* expect: r_second_pointer == 0x61626364 */
    t.a = 1;
    t.b = 0x0A0B;
    take_triple(t);                           /* expect: r_triple_b == 0x0A0B */
}
