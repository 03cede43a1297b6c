/* Results of every width: 1 byte in W, 2 in PRODL:PRODH, 3 and 4 in the
   return area, returned from constants (bytes 0x00, 0xFF and others),
   globals, locals, program memory and address constants, and stored into globals; a call
   without result; calls made one after another keep nothing between them. */

rom short long rom_slong = 0x0ABCDE;
rom long rom_long = 0x0F1E2D3C;
char g_char = -7;
int g_int = 0x2468;
short long g_slong = 0x13579B;
long g_long = 0x44332211;
float g_float = 1.5;
far rom char far_rom_char = 0x6B;
char data_char = 0x4D;

char r_c_const, r_c_global, r_c_local;
int r_i_const, r_i_ff00, r_i_global, r_i_low_only;
short long r_s_const, r_s_rom, r_s_global, r_s_local, r_s_pointer;
long r_l_const, r_l_rom, r_l_global, r_l_local, r_l_pointer;
float r_f_const, r_f_global;
unsigned char r_void;
char r_through_far_address, r_through_address;

static char c_const(void) { return -2; }
static char c_global(void) { return g_char; }
static char c_local(void) { char c; c = 0x3C; return c; }
static int i_const(void) { return 0x1234; }
static int i_ff00(void) { return 0xFF00; }
static int i_low_only(void) { return 0x00FF; }
static int i_global(void) { return g_int; }
static short long s_const(void) { return 0x12FF00; }
static short long s_rom(void) { return rom_slong; }
static short long s_global(void) { return g_slong; }
static long l_const(void) { return 0xFF00AA55; }
static long l_rom(void) { return rom_long; }
static long l_global(void) { return g_long; }
static long l_local(void) { long t; t = 0x0BADCAFE; return t; }
static short long s_local(void) { short long t; t = 0x0DCBA9; return t; }
/* Values read through data pointers. */
static short long *slong_pointer;
static long *long_pointer;
static short long s_through_pointer(void) { return *slong_pointer; }
static long l_through_pointer(void) { return *long_pointer; }
static float f_const(void) { return 2.5; }
static float f_global(void) { return g_float; }
static void set_void(void) { r_void = 0x5A; }
/* Address constants as results: 3 bytes (program memory) and 2 (data). */
static far rom char *far_address(void) { return &far_rom_char; }
static char *data_address(void) { return &data_char; }

void main(void)
{
    r_c_const = c_const();                    /* expect: r_c_const == -2 */
    r_c_global = c_global();                  /* expect: r_c_global == -7 */
    r_c_local = c_local();                    /* expect: r_c_local == 0x3C */
    r_i_const = i_const();                    /* expect: r_i_const == 0x1234 */
    r_i_ff00 = i_ff00();                      /* expect: r_i_ff00 == 0xFF00 */
    r_i_low_only = i_low_only();              /* expect: r_i_low_only == 0x00FF */
    r_i_global = i_global();                  /* expect: r_i_global == 0x2468 */
    r_s_const = s_const();                    /* expect: r_s_const:24 == 0x12FF00 */
    r_s_rom = s_rom();                        /* expect: r_s_rom:24 == 0x0ABCDE */
    r_s_global = s_global();                  /* expect: r_s_global:24 == 0x13579B */
    r_s_local = s_local();                    /* expect: r_s_local:24 == 0x0DCBA9 */
    slong_pointer = &g_slong;
    r_s_pointer = s_through_pointer();        /* expect: r_s_pointer:24 == 0x13579B */
    long_pointer = &g_long;
    r_l_pointer = l_through_pointer();        /* expect: r_l_pointer == 0x44332211 */
    r_l_const = l_const();                    /* expect: r_l_const == 0xFF00AA55 */
    r_l_rom = l_rom();                        /* expect: r_l_rom == 0x0F1E2D3C */
    r_l_global = l_global();                  /* expect: r_l_global == 0x44332211 */
    r_l_local = l_local();                    /* expect: r_l_local == 0x0BADCAFE */
    r_f_const = f_const();                    /* expect: r_f_const == 0x40200000 */
    r_f_global = f_global();                  /* expect: r_f_global == 0x3FC00000 */
    set_void();                               /* expect: r_void == 0x5A */
    r_through_far_address = *far_address();   /* expect: r_through_far_address == 0x6B */
    r_through_address = *data_address();      /* expect: r_through_address == 0x4D */
}
