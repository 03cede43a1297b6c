/* 16-bit operations whose result is narrowed to a byte, and 16-bit sums and
   logic of zero-extended bytes (values held in W, with the carry as the high
   byte of a sum). */

int x = 0x12F0, y = 0x3421;
unsigned char ua = 0xFF, ub = 0x01, uc = 0x80;
int m = 0x0155;

char lo_add, lo_and, lo_or, lo_xor, lo_and_ff, lo_and_12ff, lo_inc, lo_add2;
char lo_local_or, lo_local_mem, lo_local_xor;
int carry_sum, byte_and, byte_or, byte_xor, sum_to_mem, xor_carry, xor_nocarry;
int local_sum, local_and, local_or, local_xor, local_carry_and, local_carry_xor;
int mem_plus_bytes, inplace;
int zext_chain_and, zext_chain_or, zext_chain_sum, frame_zext_sum, frame_zext_xor;
int mem_plus_zext, mem_and_zext, mem_or_zext, frame_plus_carry, frame_or_carry;
char lo_ptr_add, lo_rom_xor;
rom int rtab[2] = { 0x5A0F, 0x0033 };
int *px = &y;

void main(void)
{
    int i = 0x01FE, j = 0x0402;
    unsigned char a = 0xF0, b = 0x20;

    lo_add = (char)(x + y);             /* expect: lo_add == 0x11 */
    lo_and = (char)(x & y);             /* expect: lo_and == 0x20 */
    lo_or = (char)(x | y);              /* expect: lo_or == 0xF1 */
    lo_xor = (char)(x ^ y);             /* expect: lo_xor == 0xD1 */
    lo_and_ff = (char)(x & 0x00FF);     /* expect: lo_and_ff == 0xF0 */
    lo_and_12ff = (char)(x & 0x12FF);   /* expect: lo_and_12ff == 0xF0 */
    lo_inc = (char)(i + 1);             /* expect: lo_inc == 0xFF */
    lo_add2 = (char)(i + 2);            /* expect: lo_add2 == 0x00 */
    lo_local_or = (char)(i | j);        /* expect: lo_local_or == 0xFE */
    lo_local_mem = (char)(i + x);       /* expect: lo_local_mem == 0xEE */
    lo_local_xor = (char)(y ^ j);       /* expect: lo_local_xor == 0x23 */

    carry_sum = (int)ua + (int)ub;      /* expect: carry_sum == 0x0100 */
    byte_and = (int)ua & (int)uc;       /* expect: byte_and == 0x0080 */
    byte_or = (int)ub | (int)uc;        /* expect: byte_or == 0x0081 */
    byte_xor = (int)ua ^ (int)uc;       /* expect: byte_xor == 0x007F */
    local_sum = (int)a + (int)b;        /* expect: local_sum == 0x0110 */

    sum_to_mem = x + ((int)ua + (int)uc);   /* expect: sum_to_mem == 0x146F */
    xor_carry = m ^ ((int)ua + (int)ub);    /* expect: xor_carry == 0x0055 */
    xor_nocarry = m ^ ((int)ub + (int)uc);  /* expect: xor_nocarry == 0x01D4 */
    local_and = i & ((int)ua & (int)uc);    /* expect: local_and == 0x0080 */
    local_or = i | ((int)ub | (int)uc);     /* expect: local_or == 0x01FF */
    local_xor = j ^ ((int)ua ^ (int)uc);    /* expect: local_xor == 0x047D */
    local_carry_and = i & ((int)ua + (int)ub);  /* expect: local_carry_and == 0x0100 */
    local_carry_xor = j ^ ((int)ua + (int)ub);  /* expect: local_carry_xor == 0x0502 */
    mem_plus_bytes = ((int)ua + (int)uc) + m;   /* expect: mem_plus_bytes == 0x02D4 */
    zext_chain_and = ((int)ua & (int)uc) & (int)ub;     /* expect: zext_chain_and == 0 */
    zext_chain_or = (int)ub | ((int)uc | (int)ua);      /* expect: zext_chain_or == 0x00FF */
    zext_chain_sum = (int)ub + ((int)uc ^ (int)ua);     /* expect: zext_chain_sum == 0x0080 */
    frame_zext_sum = (int)a + ((int)b & (int)ua);       /* expect: frame_zext_sum == 0x0110 */
    frame_zext_xor = ((int)uc | (int)ub) ^ (int)a;      /* expect: frame_zext_xor == 0x0071 */
    frame_plus_carry = i + ((int)ua + (int)ub);         /* expect: frame_plus_carry == 0x02FE */
    frame_or_carry = ((int)ua + (int)ub) | j;           /* expect: frame_or_carry == 0x0502 */
    mem_plus_zext = x + ((int)ua & (int)uc);            /* expect: mem_plus_zext == 0x1370 */
    mem_and_zext = ((int)ua | (int)uc) & x;             /* expect: mem_and_zext == 0x00F0 */
    mem_or_zext = y ^ ((int)ub ^ (int)uc);              /* expect: mem_or_zext == 0x34A0 */
    lo_ptr_add = (char)(i + *px);                       /* expect: lo_ptr_add == 0x1F */
    lo_rom_xor = (char)(rtab[0] ^ j);                   /* expect: lo_rom_xor == 0x0D */
    inplace = 0x7FFF;
    inplace = inplace + ((int)ua + (int)ub);    /* expect: inplace == 0x80FF */

}
