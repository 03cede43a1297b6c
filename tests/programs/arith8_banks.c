/* 8-bit operations whose memory operand lies in another bank than the
   variable the previous statement stored: the bank select before the
   operation is what makes the right byte be read. */

unsigned char op_low = 0x21;
unsigned char pad[300] = { 1 };
unsigned char op_high = 0x5A;
unsigned char res_low, res_high_add, res_high_xor, res_high_com, res_high_inc, res_low_and;
unsigned char res_low_com, res_low_inc;

void main(void)
{
    unsigned char w = 0x0F;

    res_low = w + op_low;          /* expect: res_low == 0x30 */
    res_high_add = w + op_high;    /* expect: res_high_add == 0x69 */
    res_low_and = op_low & w;      /* expect: res_low_and == 0x01 */
    res_high_xor = op_high ^ w;    /* expect: res_high_xor == 0x55 */
    res_low_com = op_low ^ 0xFF;   /* expect: res_low_com == 0xDE */
    res_high_com = op_high ^ 0xFF; /* expect: res_high_com == 0xA5 */
    res_low_inc = op_low + 1;      /* expect: res_low_inc == 0x22 */
    res_high_inc = op_high + 1;    /* expect: res_high_inc == 0x5B */
    pad[0] = pad[299];
}
