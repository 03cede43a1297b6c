/* 16-bit addition and logic with a constant: the access-bank register PROD
   and banked globals as source and destination, in place, frame locals,
   + 1 (carry out of the low byte) and & 0xFFFF. 0x1200 | x keeps the low
   byte through a plain load; 0x0101 added to 0x34FF carries into the high
   byte. */

unsigned int a_src = 0x34FF;
unsigned int a_acc = 0x00FF;
unsigned int a_or, a_xor, a_add, a_and, a_inc, a_same, a_prod, b_prod, c_prod, d_prod, e_prod, f_prod, g_prod;
unsigned char pad[300] = { 1 };
unsigned int b_src = 0x80F0;
unsigned int b_acc = 0x7FFF;
unsigned int b_or, b_add, b_inc, b_from_a;

void main(void)
{
    unsigned int local = 0x00FF;
    unsigned int other = 0x1001;

    PROD = 0x34FF;
    PROD = PROD | 0x1200;
    a_prod = PROD;                         /* expect: a_prod == 0x36FF */
    PROD = PROD + 0x0101;
    b_prod = PROD ^ 0x00F0;                /* expect: b_prod == 0x38F0 */
    PROD = 0x1200 & b_src;
    c_prod = PROD + 0x3000;                /* expect: c_prod == 0x3000 */
    PROD = 0x00FF + local;
    d_prod = PROD;                         /* expect: d_prod == 0x01FE */

    a_or = a_src | 0x1200;
    b_src = a_or;                          /* expect: b_src == 0x36FF */
    a_xor = 0x1200 ^ a_src;                /* expect: a_xor == 0x26FF */
    a_add = a_src + 0x0101;                /* expect: a_add == 0x3600 */
    a_and = b_src & 0x0FF0;                /* expect: a_and == 0x06F0 */
    b_or = a_src | 0x0F00;
    a_same = b_or;                         /* expect: a_same == 0x3FFF */
    b_add = 0x0110 + b_src;                /* expect: b_add == 0x380F */
    a_acc = a_acc + 0x0100;                /* expect: a_acc == 0x01FF */
    b_acc = b_acc & 0x7F0F;                /* expect: b_acc == 0x7F0F */
    a_inc = local + 1;                     /* expect: a_inc == 0x0100 */
    b_inc = 1 + local;                     /* expect: b_inc == 0x0100 */
    b_from_a = (other ^ 0x00FF) & 0xFFFF;
    a_or = b_from_a;                       /* expect: a_or == 0x10FE */
    b_from_a = local ^ 0x0F0F;             /* expect: b_from_a == 0x0FF0 */
    PROD = 0x00F0;
    PROD = 0x1200 | PROD;
    e_prod = PROD;                         /* expect: e_prod == 0x12F0 */
    PROD = (PROD + a_src) & 0xFFFF;
    f_prod = PROD;                         /* expect: f_prod == 0x47EF */
    PROD = (PROD ^ a_src) + 1;
    g_prod = PROD;                         /* expect: g_prod == 0x7311 */
    b_or = (b_acc + a_src) ^ 0x1111;       /* expect: b_or == 0xA51F */
    pad[0] = pad[299];
}
