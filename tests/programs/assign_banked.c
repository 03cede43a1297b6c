/* Assignments into variables in banked RAM and into special function
   registers, which lie in the access bank: constants (0, 0xFF and others,
   addresses and floats), variables, locals and values through pointers. */

/* PRODL, PROD and TBLPTR are the compiler's own declarations of the
   registers: near (access bank) and unsigned. */

char b_zero, b_ones, b_const, b_local, b_ptr, b_rom;
int w_zero, w_small, w_const, w_local, w_ptr, w_rom, w_zext;
int *w_address;
int w_through;
far rom char *t_address;
short long t_const, t_local;
long q_const, q_local, q_float;
float f_const;
unsigned char sfr8_zero, sfr8_ones, sfr8_const, sfr8_var, sfr8_local;
unsigned int sfr16_zero, sfr16_const, sfr16_var, sfr16_local, sfr16_small;
unsigned short long sfr24_var, sfr24_local;
char src8 = 0x45;
int src16 = -1234;
short long src24 = 0x00FEDC;
rom char r8 = 0x66;
rom int r16 = 0x7788;
far rom char far_byte = 0x5F;
char through_address;

void main(void)
{
    char c = 0x18, *pc = &src8;
    int i = 0x4455, *pi = &src16;
    short long s = 0x0A0B0C;
    long l = 0x11223344;
    unsigned char u = 0x9E;

    b_zero = 0;               /* expect: b_zero == 0 */
    b_ones = 0xFF;            /* expect: b_ones == -1 */
    b_const = 0x3D;           /* expect: b_const == 0x3D */
    b_local = c;              /* expect: b_local == 0x18 */
    b_ptr = *pc;              /* expect: b_ptr == 0x45 */
    b_rom = r8;               /* expect: b_rom == 0x66 */
    w_zero = 0;               /* expect: w_zero == 0 */
    w_small = 0x00C4;         /* expect: w_small == 0x00C4 */
    w_const = 0x1200;         /* expect: w_const == 0x1200 */
    w_local = i;              /* expect: w_local == 0x4455 */
    w_ptr = *pi;              /* expect: w_ptr == -1234 */
    w_rom = r16;              /* expect: w_rom == 0x7788 */
    w_zext = u;               /* expect: w_zext == 0x009E */
    w_address = &w_const;
    w_through = *w_address;   /* expect: w_through == 0x1200 */
    t_address = &far_byte;
    through_address = *t_address; /* expect: through_address == 0x5F */
    t_const = 0xFF0000;       /* expect: t_const:24 == 0xFF0000 */
    t_local = s;              /* expect: t_local:24 == 0x0A0B0C */
    q_const = 0x0000FF12;     /* expect: q_const == 0x0000FF12 */
    q_local = l;              /* expect: q_local == 0x11223344 */
    f_const = 0.5;            /* expect: f_const:32 == 0x3F000000 */

    PRODL = 0;       sfr8_zero = PRODL;   /* expect: sfr8_zero == 0 */
    PRODL = 0xFF;    sfr8_ones = PRODL;   /* expect: sfr8_ones == 0xFF */
    PRODL = 0x81;    sfr8_const = PRODL;  /* expect: sfr8_const == 0x81 */
    PRODL = src8;    sfr8_var = PRODL;    /* expect: sfr8_var == 0x45 */
    PRODL = c;       sfr8_local = PRODL;  /* expect: sfr8_local == 0x18 */
    PROD = 0;        sfr16_zero = PROD;   /* expect: sfr16_zero == 0 */
    PROD = 0x0034;   sfr16_small = PROD;  /* expect: sfr16_small == 0x0034 */
    PROD = 0xABCD;   sfr16_const = PROD;  /* expect: sfr16_const == 0xABCD */
    PROD = src16;    sfr16_var = PROD;    /* expect: sfr16_var == -1234 */
    PROD = i;        sfr16_local = PROD;  /* expect: sfr16_local == 0x4455 */
    TBLPTR = src24;  sfr24_var = TBLPTR;  /* expect: sfr24_var:24 == 0x00FEDC */
    TBLPTR = s;      sfr24_local = TBLPTR; /* expect: sfr24_local:24 == 0x0A0B0C */
}
