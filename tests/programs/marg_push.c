/* Every kind of operand pushed onto the software stack as a call argument of
   each width: globals, locals and parameters, values behind data and
   program-memory pointers, constants with 0x00 and 0xFF bytes, addresses,
   W and the address of a local. Each callee stores what it received. */

char g_c = 0x5C;
int g_i = 0x1234;
short long g_s = 0x345678;
long g_l = 0x12345678;
rom char rom_c = 0x7E;
rom int rom_i = 0x4321;
rom short long rom_s = 0x654321;
rom long rom_l = 0x0FEDCBA9;
char *p_c = &g_c;
int *p_i = &g_i;
short long *p_s = &g_s;
long *p_l = &g_l;
rom char *rp_c = &rom_c;
rom int *rp_i = &rom_i;
rom short long *rp_s = &rom_s;
rom long *rp_l = &rom_l;

char r_c, c0, c1, c2, c3, c4;
int r_i, i0, i1, i2, i3, i4, i5;
short long r_s, s0, s1, s2, s3, s4;
long r_l, l0, l1, l2, l3, l4;
char *r_frame_address;
char r_through_address;

void take_c(char v) { r_c = v; }
void take_i(int v) { r_i = v; }
void take_s(short long v) { r_s = v; }
void take_l(long v) { r_l = v; }
void take_address(char *a) { r_frame_address = a; r_through_address = *a; }

void pass_locals(void)
{
    char c = 0x21;
    int i = 0x2223;
    short long s = 0x242526;
    long l = 0x27282930;
    take_c(c); c1 = r_c;
    take_i(i); i1 = r_i;
    take_s(s); s1 = r_s;
    take_l(l); l1 = r_l;
}

void pass_frame_address(void)
{
    char filler[5];
    char here = 0x6B;
    filler[0] = 1;
    take_address(&here);
}

float r_f, f0;
char r_a;
void take_f(float v) { r_f = v; }
void take_a(char *a) { r_a = *a; }

void pass_constants(void)
{
    take_f(1.0); f0 = r_f;   /* expect: f0 == 0x3F800000 */
    take_a(&g_c);            /* expect: r_a == 0x5C */
}

void main(void)
{
    take_c(g_c); c0 = r_c; /* expect: c0 == 0x5C */
    take_i(g_i); i0 = r_i; /* expect: i0 == 0x1234 */
    take_s(g_s); s0 = r_s; /* expect: s0:24 == 0x345678 */
    take_l(g_l); l0 = r_l; /* expect: l0 == 0x12345678 */
    pass_locals();           /* expect: c1 == 0x21 */
                             /* expect: i1 == 0x2223 */
                             /* expect: s1:24 == 0x242526 */
                             /* expect: l1 == 0x27282930 */
    take_c(*p_c); c2 = r_c; /* expect: c2 == 0x5C */
    take_i(*p_i); i2 = r_i; /* expect: i2 == 0x1234 */
    take_s(*p_s); s2 = r_s; /* expect: s2:24 == 0x345678 */
    take_l(*p_l); l2 = r_l; /* expect: l2 == 0x12345678 */
    take_c(*rp_c); c3 = r_c; /* expect: c3 == 0x7E */
    take_i(*rp_i); i3 = r_i; /* expect: i3 == 0x4321 */
    take_s(*rp_s); s3 = r_s; /* expect: s3:24 == 0x654321 */
    take_l(*rp_l); l3 = r_l; /* expect: l3 == 0x0FEDCBA9 */
    take_c(-1); c4 = r_c; /* expect: c4 == -1 */
    take_i(0xFF00); i4 = r_i; /* expect: i4 == 0xFF00 */
    take_s(0x00FF12); s4 = r_s; /* expect: s4:24 == 0x00FF12 */
    take_l(0xFF0000AB); l4 = r_l; /* expect: l4 == 0xFF0000AB */
    take_i(g_c); i5 = r_i; /* expect: i5 == 0x5C */
    pass_frame_address();    /* expect: r_through_address == 0x6B */
    pass_constants();
}

