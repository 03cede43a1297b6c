/* Constants of every width assigned to global variables: each constant takes
   the smallest type that holds it and is converted to the variable's type. */

char c_pos, c_neg, c_hex;
unsigned char uc_max, uc_zero;
int i_small, i_neg, i_big;
unsigned int ui_max, ui_char;
short long sl_neg, sl_max;
unsigned short long usl_max;
long l_min, l_neg1, l_pattern;
unsigned long ul_max, ul_small;
far int f_int;
far long f_long;

void main(void)
{
    c_pos = 100;            /* expect: c_pos == 100 */
    c_neg = -2;             /* expect: c_neg == -2 */
    c_hex = 0x80;           /* expect: c_hex == -128 */
    uc_max = 255;           /* expect: uc_max == 0xFF */
    uc_zero = 0;            /* expect: uc_zero == 0 */
    i_small = 5;            /* expect: i_small == 5 */
    i_neg = -300;           /* expect: i_neg == -300 */
    i_big = 0x7FFF;         /* expect: i_big == 0x7FFF */
    ui_max = 0xFFFF;        /* expect: ui_max == 0xFFFF */
    ui_char = 0xAB;         /* expect: ui_char == 0x00AB */
    sl_neg = -1;            /* expect: sl_neg:24 == 0xFFFFFF */
    sl_max = 0x7FFFFF;      /* expect: sl_max:24 == 0x7FFFFF */
    usl_max = 0xFEDCBA;     /* expect: usl_max:24 == 0xFEDCBA */
    l_min = 0x80000000;     /* expect: l_min == 0x80000000 */
    l_neg1 = -1;            /* expect: l_neg1 == -1 */
    l_pattern = 0x12345678; /* expect: l_pattern == 0x12345678 */
    ul_max = 0xFFFFFFFF;    /* expect: ul_max == 0xFFFFFFFF */
    ul_small = 7;           /* expect: ul_small == 7 */
    f_int = -32768;         /* expect: f_int == -32768 */
    f_long = 100000;        /* expect: f_long == 100000 */
}
