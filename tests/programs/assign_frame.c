/* Assignments into the stack frame: constants of every shape, variables,
   other locals, values read through pointers and from program memory, into
   locals of 8, 16, 24 and 32 bits (and a float); each local is then copied
   into a global. */

char g8 = -5;
unsigned char gu8 = 0xC3;
int g16 = 0x1234;
unsigned int gu16 = 0xBEEF;
short long g24 = 0x345678;
long g32 = 0x456789AB;
rom char r8 = 0x11;
rom unsigned char ru8 = 0xE1;
rom int r16 = 0x2233;
rom short long r24 = 0x445566;
rom long r32 = 0x778899AA;
far rom char far_byte = 7;

char c_zero, c_ones, c_other, c_var, c_local, c_self, c_ptr, c_rom, c_far;
int i_zero, i_ones, i_mixed, i_low, i_high, i_var, i_local, i_self, i_ptr, i_rom, i_ext, i_through;
short long s_var, s_local, s_ptr, s_rom, s_const, s_neg;
long l_var, l_local, l_ptr, l_rom, l_const, l_zext8, l_zext_rom, l_zext16;
float f_one;

void main(void)
{
    char a, b;
    int i, j;
    short long s, t;
    long l, m;
    float f;
    char *pc = &g8;
    int *pi = &g16;
    short long *ps = &g24;
    long *pl = &g32;
    far rom char *fp;

    a = 0;        c_zero = a;     /* expect: c_zero == 0 */
    a = 0xFF;     c_ones = a;     /* expect: c_ones == -1 */
    a = 0x5A;     c_other = a;    /* expect: c_other == 0x5A */
    a = g8;       c_var = a;      /* expect: c_var == -5 */
    b = 0x21;
    a = b;        c_local = a;    /* expect: c_local == 0x21 */
    a = a;        c_self = a;     /* expect: c_self == 0x21 */
    a = *pc;      c_ptr = a;      /* expect: c_ptr == -5 */
    a = r8;       c_rom = a;      /* expect: c_rom == 0x11 */

    i = 0;        i_zero = i;     /* expect: i_zero == 0 */
    i = -1;       i_ones = i;     /* expect: i_ones == -1 */
    i = 0xFF34;   i_mixed = i;    /* expect: i_mixed == 0xFF34 */
    i = 0x00AB;   i_low = i;      /* expect: i_low == 0x00AB */
    i = 0x1200;   i_high = i;     /* expect: i_high == 0x1200 */
    i = g16;      i_var = i;      /* expect: i_var == 0x1234 */
    j = 0x4321;
    i = j;        i_local = i;    /* expect: i_local == 0x4321 */
    i = i;        i_self = i;     /* expect: i_self == 0x4321 */
    i = *pi;      i_ptr = i;      /* expect: i_ptr == 0x1234 */
    i = r16;      i_rom = i;      /* expect: i_rom == 0x2233 */
    i = gu8;      i_ext = i;      /* expect: i_ext == 0x00C3 */
    pi = &i_var;
    i_through = *pi;              /* expect: i_through == 0x1234 */

    s = g24;      s_var = s;      /* expect: s_var:24 == 0x345678 */
    t = 0x0ABCDE;
    s = t;        s_local = s;    /* expect: s_local:24 == 0x0ABCDE */
    s = *ps;      s_ptr = s;      /* expect: s_ptr:24 == 0x345678 */
    s = r24;      s_rom = s;      /* expect: s_rom:24 == 0x445566 */
    s = 0x00FF12; s_const = s;    /* expect: s_const:24 == 0x00FF12 */
    s = -2;       s_neg = s;      /* expect: s_neg:24 == 0xFFFFFE */
    fp = &far_byte;
    c_far = *fp;                  /* expect: c_far == 7 */

    l = g32;      l_var = l;      /* expect: l_var == 0x456789AB */
    m = 0x0BADCAFE;
    l = m;        l_local = l;    /* expect: l_local == 0x0BADCAFE */
    l = *pl;      l_ptr = l;      /* expect: l_ptr == 0x456789AB */
    l = r32;      l_rom = l;      /* expect: l_rom == 0x778899AA */
    l = 0x12FF0000; l_const = l;  /* expect: l_const == 0x12FF0000 */
    l = gu8;      l_zext8 = l;    /* expect: l_zext8 == 0xC3 */
    l = ru8;      l_zext_rom = l; /* expect: l_zext_rom == 0xE1 */
    l = gu16;     l_zext16 = l;   /* expect: l_zext16 == 0xBEEF */
    f = 1.0;      f_one = f;      /* expect: f_one:32 == 0x3F800000 */
}
