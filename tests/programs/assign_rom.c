/* Stores into program memory, through near and far pointers and into
   program-memory variables by name: constants of every shape, variables and
   locals of 8, 16, 24 and 32 bits. */

rom char r8_zero = 1, r8_ones = 1, r8_const = 1, r8_var = 1, r8_local = 1;
rom char r8_named = 1;
far rom char r8_far_named = 1;
rom int r16_zero = 1, r16_low = 1, r16_high = 1, r16_ones = 1, r16_small = 1, r16_const = 1;
rom int r16_var = 1, r16_local = 1;
rom short long r24_var = 1, r24_local = 1, r24_const = 1;
rom long r32_var = 1, r32_local = 1, r32_const = 1;
far rom long r32_far = 1;
char src8 = 0x29;
int src16 = 0x6789;
short long src24 = 0xABCDEF;
long src32 = 0x10203040;

void main(void)
{
    rom char *p8;
    rom int *p16;
    rom short long *p24;
    rom long *p32;
    far rom long *fp32;
    char c = -7;
    int i = -2;
    short long s = 0x010203;
    long l = 0x7FFFFFFE;

    p8 = &r8_zero;  *p8 = 0;          /* expect: r8_zero == 0 */
    p8 = &r8_ones;  *p8 = 0xFF;       /* expect: r8_ones == -1 */
    p8 = &r8_const; *p8 = 0x5C;       /* expect: r8_const == 0x5C */
    p8 = &r8_var;   *p8 = src8;       /* expect: r8_var == 0x29 */
    p8 = &r8_local; *p8 = c;          /* expect: r8_local == -7 */
    r8_named = src8;                  /* expect: r8_named == 0x29 */
    r8_far_named = c;                 /* expect: r8_far_named == -7 */

    p16 = &r16_zero;  *p16 = 0;       /* expect: r16_zero == 0 */
    p16 = &r16_low;   *p16 = 0x00FF;  /* expect: r16_low == 0x00FF */
    p16 = &r16_high;  *p16 = 0xFF00;  /* expect: r16_high == 0xFF00 */
    p16 = &r16_ones;  *p16 = 0xFFFF;  /* expect: r16_ones == 0xFFFF */
    p16 = &r16_small; *p16 = 0x0034;  /* expect: r16_small == 0x0034 */
    p16 = &r16_const; *p16 = 0x1234;  /* expect: r16_const == 0x1234 */
    p16 = &r16_var;   *p16 = src16;   /* expect: r16_var == 0x6789 */
    p16 = &r16_local; *p16 = i;       /* expect: r16_local == -2 */

    p24 = &r24_var;   *p24 = src24;   /* expect: r24_var:24 == 0xABCDEF */
    p24 = &r24_local; *p24 = s;       /* expect: r24_local:24 == 0x010203 */
    p24 = &r24_const; *p24 = 0xFF0012; /* expect: r24_const:24 == 0xFF0012 */

    p32 = &r32_var;   *p32 = src32;   /* expect: r32_var == 0x10203040 */
    p32 = &r32_local; *p32 = l;       /* expect: r32_local == 0x7FFFFFFE */
    p32 = &r32_const; *p32 = 0x00FF1234; /* expect: r32_const == 0x00FF1234 */
    fp32 = &r32_far;  *fp32 = src32;  /* expect: r32_far == 0x10203040 */
}
