/* The low byte of a 32-bit AND with a constant whose low byte is 0xFF is
   the variable's own low byte, loaded straight into W; other constants and
   other operators still compute the byte. */

unsigned long value = 0x12345687UL;
unsigned char pad[300] = { 1 };
unsigned char and_1ff, and_ff, and_ffffffff, and_7f, or_ff, xor_ff, add_ff;

void main(void)
{
    and_1ff = (unsigned char)(value & 0x1FFUL);          /* expect: and_1ff == 0x87 */
    and_ff = (unsigned char)(value & 0xFFUL);            /* expect: and_ff == 0x87 */
    and_ffffffff = (unsigned char)(0xFFFFFFFFUL & value); /* expect: and_ffffffff == 0x87 */
    and_7f = (unsigned char)(value & 0x7FUL);            /* expect: and_7f == 0x07 */
    or_ff = (unsigned char)(value | 0xFFUL);             /* expect: or_ff == 0xFF */
    xor_ff = (unsigned char)(value ^ 0x0FFUL);           /* expect: xor_ff == 0x78 */
    add_ff = (unsigned char)(value + 0xFFUL);            /* expect: add_ff == 0x86 */
    pad[0] = pad[299];
}
