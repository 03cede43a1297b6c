/* Constants of every kind into every kind of destination: integers whose
   bytes are 0x00, 0xFF and others (CLRF, SETF, MOVLW), floats, and
   addresses, into banked variables, frame slots and through pointers. */

unsigned char c_zero, c_ff, c_mid, r_rom;
int i_zero, i_ff, i_00ff, i_ff00, i_1234, i_neg;
short long s_mix, s_neg;
long l_mix, l_ff, l_zero;
float f_one, f_neg, f_zero;
unsigned char target[4];
unsigned char *p_data;
far rom const char table[] = "ab";
far rom const char *p_rom;
int frame_copy[4];
long frame_long;
unsigned char through[2];

void main(void)
{
    int local_a, local_b, local_c, local_d;
    long local_l;
    unsigned char *p;

    c_zero = 0;              /* expect: c_zero == 0 */
    c_ff = 0xFF;             /* expect: c_ff == 0xFF */
    c_mid = 0x5A;            /* expect: c_mid == 0x5A */
    i_zero = 0;              /* expect: i_zero == 0 */
    i_ff = -1;               /* expect: i_ff == -1 */
    i_00ff = 0x00FF;         /* expect: i_00ff == 0x00FF */
    i_ff00 = 0xFF00;         /* expect: i_ff00 == 0xFF00 */
    i_1234 = 0x1234;         /* expect: i_1234 == 0x1234 */
    i_neg = -300;            /* expect: i_neg == -300 */
    s_mix = 0xFF0012;        /* expect: s_mix:24 == 0xFF0012 */
    s_neg = -2;              /* expect: s_neg:24 == 0xFFFFFE */
    l_mix = 0x00FF8001;      /* expect: l_mix == 0x00FF8001 */
    l_ff = 0xFFFFFFFF;       /* expect: l_ff == 0xFFFFFFFF */
    l_zero = 0;              /* expect: l_zero == 0 */
    f_one = 1.0;             /* expect: f_one:32 == 0x3F800000 */
    f_neg = -2.5;            /* expect: f_neg:32 == 0xC0200000 */
    f_zero = 0.0;            /* expect: f_zero:32 == 0 */

    p_data = &target[2];     /* an address into 16 bits */
    p_rom = &table[1];       /* a program-memory address into 24 bits */
    *p_data = 0x77;          /* expect: target[2] == 0x77 */
    r_rom = *p_rom;          /* expect: r_rom == 98 */

    local_a = 0x00FF;
    local_b = 0x1234;
    local_c = 0;
    local_d = -1;
    local_l = 0x11223344;
    frame_copy[0] = local_a; /* expect: frame_copy[0] == 0x00FF */
    frame_copy[1] = local_b; /* expect: frame_copy[1] == 0x1234 */
    frame_copy[2] = local_c; /* expect: frame_copy[2] == 0 */
    frame_copy[3] = local_d; /* expect: frame_copy[3] == -1 */
    frame_long = local_l;    /* expect: frame_long == 0x11223344 */

    p = &through[0];
    *p = 0xFF;               /* expect: through[0] == 0xFF */
    p = &through[1];
    *p = 0;                  /* expect: through[1] == 0 */
}
