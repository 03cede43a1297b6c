/* 16-bit == and != between the operand kinds that have rules of their own:
   a frame value (parameter) against a banked global, a value through a
   pointer (FSR0), a value in program memory (TBLPTR) and a product
   (PRODL:PRODH), each on both sides; a global and a frame value against
   constants with each byte zero or not and 0xFFFF; a pointer against the
   address of a global. Each outcome is one bit of a result byte. The
   inputs make the operands equal, differ in the low byte only, or in the
   high byte only. */

unsigned int ga = 0x1234;
rom unsigned int ra = 0x1234;
unsigned int t;
unsigned char r_kind[5], r_rev[3], r_prod[3], r_gconst[5], r_fconst[5], r_ptrconst[3], r_value[3];

unsigned char eq_kinds(unsigned int a, unsigned int *p)
{
    unsigned char x = 0;
    if (a == ga) x |= 1;
    if (ga == a) x |= 2;
    if (a == *p) x |= 4;
    if (*p == a) x |= 8;
    if (a == ra) x |= 16;
    if (ra == a) x |= 32;
    if (a != ga) x |= 64;
    if (*p != a) x |= 128;
    return x;
}

/* A frame value against the product of a byte and a constant. */
unsigned char eq_product(unsigned int a, unsigned char c)
{
    unsigned char x = 0;
    if (a == (unsigned int)c * 16) x |= 1;
    if ((unsigned int)c * 16 == a) x |= 2;
    if (a != (unsigned int)c * 16) x |= 4;
    return x;
}

/* A banked global against constants: 0xFFFF, both bytes, one byte zero. */
unsigned char eq_global_const(void)
{
    unsigned char x = 0;
    if (ga == 0xFFFF) x |= 1;
    if (ga == 0x1234) x |= 2;
    if (ga == 0x1200) x |= 4;
    if (ga == 0x0034) x |= 8;
    if (ga == 0) x |= 16;
    if (0x1234 == ga) x |= 32;
    if (ga != 0x1200) x |= 64;
    return x;
}

/* A frame value against the same constants. */
unsigned char eq_frame_const(unsigned int a)
{
    unsigned char x = 0;
    if (a == 0xFFFF) x |= 1;
    if (a == 0x1234) x |= 2;
    if (a == 0x1200) x |= 4;
    if (a == 0x0034) x |= 8;
    if (a == 0) x |= 16;
    if (0x1234 == a) x |= 32;
    if (a != 0xFFFF) x |= 64;
    return x;
}

/* A value through a pointer against constants. */
unsigned char eq_pointer_const(unsigned int *p)
{
    unsigned char x = 0;
    if (*p == 0xFFFF) x |= 1;
    if (*p == 0x1200) x |= 2;
    if (*p == 0x0034) x |= 4;
    if (*p == 0) x |= 8;
    if (p == &ga) x |= 16;
    if (&t == p) x |= 32;
    return x;
}

void main(void)
{
    t = 0x1234;
    r_kind[0] = eq_kinds(0x1234, &t);        /* expect: r_kind[0] == 63 */
    r_kind[1] = eq_kinds(0x1235, &t);        /* expect: r_kind[1] == 192 */
    t = 0x1334;
    r_kind[2] = eq_kinds(0x1334, &t);        /* expect: r_kind[2] == 76 */
    t = 0x0034;
    r_kind[3] = eq_kinds(0x1234, &t);        /* expect: r_kind[3] == 179 */
    r_kind[4] = eq_kinds(0x1234, &ga);       /* expect: r_kind[4] == 63 */

    r_prod[0] = eq_product(0x0FF0, 0xFF);    /* expect: r_prod[0] == 3 */
    r_prod[1] = eq_product(0x0FF1, 0xFF);    /* expect: r_prod[1] == 4 */
    r_prod[2] = eq_product(0x0EF0, 0xFF);    /* expect: r_prod[2] == 4 */

    r_gconst[0] = eq_global_const();         /* expect: r_gconst[0] == 98 */
    ga = 0xFFFF;
    r_gconst[1] = eq_global_const();         /* expect: r_gconst[1] == 65 */
    ga = 0x1200;
    r_gconst[2] = eq_global_const();         /* expect: r_gconst[2] == 4 */
    ga = 0x0034;
    r_gconst[3] = eq_global_const();         /* expect: r_gconst[3] == 72 */
    ga = 0;
    r_gconst[4] = eq_global_const();         /* expect: r_gconst[4] == 80 */

    r_fconst[0] = eq_frame_const(0x1234);    /* expect: r_fconst[0] == 98 */
    r_fconst[1] = eq_frame_const(0xFFFF);    /* expect: r_fconst[1] == 1 */
    r_fconst[2] = eq_frame_const(0x12FF);    /* expect: r_fconst[2] == 64 */
    r_fconst[3] = eq_frame_const(0x0034);    /* expect: r_fconst[3] == 72 */
    r_fconst[4] = eq_frame_const(0);         /* expect: r_fconst[4] == 80 */

    ga = 0xFFFF;
    r_ptrconst[0] = eq_pointer_const(&ga);   /* expect: r_ptrconst[0] == 17 */
    t = 0x1200;
    r_ptrconst[1] = eq_pointer_const(&t);    /* expect: r_ptrconst[1] == 34 */
    t = 0;
    r_ptrconst[2] = eq_pointer_const(&t);    /* expect: r_ptrconst[2] == 40 */

    /* As values. */
    ga = 0x4321; t = 0x4321;
    r_value[0] = (ga == t);                  /* expect: r_value[0] == 1 */
    r_value[1] = (ga != 0x4321);             /* expect: r_value[1] == 0 */
    r_value[2] = (t == 0x4320);              /* expect: r_value[2] == 0 */
}
