/* Assignments into the access bank: the registers PRODL, PROD, TABLAT and
   TBLPTR (the compiler's own near, unsigned declarations of them) take
   constants, variables, locals, values through pointers and from program
   memory, and the assigned values are used again. */

unsigned char a_zero, a_ones, a_const, a_var, a_access, a_local, a_ptr, a_rom;
unsigned char u_zero, u_ones, u_const;
unsigned int w_zero, w_low, w_high, w_ones, w_small, w_const, w_var, w_local, w_ptr, w_rom;
unsigned int v_zero, v_const, v_var;
unsigned short long t_var, t_local, t_const, t_ptr;
char src8 = 0x4D;
int src16 = 0x3EC1;
short long src24 = 0x0C0B0A;
rom unsigned char r8 = 0xB7;
rom unsigned int r16 = 0x8421;

void main(void)
{
    char c = 0x2A, *pc = &src8;
    int i = 0x1111, *pi = &src16;
    short long s = 0x050607, *ps = &src24;
    rom unsigned char *rc = &r8;
    rom unsigned int *ri = &r16;

    PRODL = 0;     a_zero = PRODL;   /* expect: a_zero == 0 */
    PRODL = 0xFF;  a_ones = PRODL;   /* expect: a_ones == 0xFF */
    PRODL = 0x93;  a_const = PRODL;  /* expect: a_const == 0x93 */
    PRODL = src8;  a_var = PRODL;    /* expect: a_var == 0x4D */
    TABLAT = 0x6E;
    PRODL = TABLAT; a_access = PRODL; /* expect: a_access == 0x6E */
    PRODL = c;     a_local = PRODL;  /* expect: a_local == 0x2A */
    PRODL = *pc;   a_ptr = PRODL;    /* expect: a_ptr == 0x4D */
    PRODL = *rc;   a_rom = PRODL;    /* expect: a_rom == 0xB7 */
    u_zero = PRODL = 0;              /* expect: u_zero == 0 */
    u_ones = PRODL = 0xFF;           /* expect: u_ones == 0xFF */
    u_const = PRODL = 0x39;          /* expect: u_const == 0x39 */

    PROD = 0;      w_zero = PROD;    /* expect: w_zero == 0 */
    PROD = 0x00FF; w_low = PROD;     /* expect: w_low == 0x00FF */
    PROD = 0xFF00; w_high = PROD;    /* expect: w_high == 0xFF00 */
    PROD = 0xFFFF; w_ones = PROD;    /* expect: w_ones == 0xFFFF */
    PROD = 0x0077; w_small = PROD;   /* expect: w_small == 0x0077 */
    PROD = 0x1234; w_const = PROD;   /* expect: w_const == 0x1234 */
    PROD = src16;  w_var = PROD;     /* expect: w_var == 0x3EC1 */
    PROD = i;      w_local = PROD;   /* expect: w_local == 0x1111 */
    PROD = *pi;    w_ptr = PROD;     /* expect: w_ptr == 0x3EC1 */
    PROD = *ri;    w_rom = PROD;     /* expect: w_rom == 0x8421 */
    v_zero = PROD = 0;               /* expect: v_zero == 0 */
    v_const = PROD = 0x0F0E;         /* expect: v_const == 0x0F0E */
    v_var = PROD = src16;            /* expect: v_var == 0x3EC1 */

    TBLPTR = src24;    t_var = TBLPTR;   /* expect: t_var:24 == 0x0C0B0A */
    TBLPTR = s;        t_local = TBLPTR; /* expect: t_local:24 == 0x050607 */
    TBLPTR = 0x00FF01; t_const = TBLPTR; /* expect: t_const:24 == 0x00FF01 */
    TBLPTR = *ps;      t_ptr = TBLPTR;   /* expect: t_ptr:24 == 0x0C0B0A */
}
