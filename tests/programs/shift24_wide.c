/* Counts from the width up, which C leaves undefined, as the compiler's
   forms define them: a count in a RAM byte is taken modulo 16 by the 16-bit
   right shift-assignment and modulo 32 by the 24- and 32-bit shifts (so 24
   to 31 give 0, 32 nothing and 33 one place), while a 16-bit left
   shift-assignment performs the whole count; a constant shift-assignment of
   a short long by 24 or more leaves it unchanged. */

unsigned int u16[4] = {0x8421, 0x8421, 0x8421, 0x8421};
unsigned short long u24[4] = {0xABCDEF, 0xABCDEF, 0xABCDEF, 0xABCDEF};
unsigned long u32[4];
unsigned long src32 = 0x89ABCDEF;
unsigned short long src24 = 0xABCDEF;
unsigned short long k24[2] = {0xABCDEF, 0xABCDEF};
unsigned char n16 = 16, n17 = 17, n24 = 24, n31 = 31, n32 = 32, n33 = 33;

void main(void)
{
    u16[0] >>= n16;  /* expect: u16[0] == 0x8421 */
    u16[1] >>= n17;  /* expect: u16[1] == 0x4210 */
    u16[2] <<= n16;  /* expect: u16[2] == 0 */
    u16[3] <<= n17;  /* expect: u16[3] == 0 */
    u24[0] = src24 << n24;  /* expect: u24[0]:24 == 0 */
    u24[1] = src24 >> n31;  /* expect: u24[1]:24 == 0 */
    u24[2] = src24 << n32;  /* expect: u24[2]:24 == 0xABCDEF */
    u24[3] = src24 >> n33;  /* expect: u24[3]:24 == 0x55E6F7 */
    u32[0] = src32 << n32;  /* expect: u32[0] == 0x89ABCDEF */
    u32[1] = src32 >> n33;  /* expect: u32[1] == 0x44D5E6F7 */
    u32[2] = src32 << n33;  /* expect: u32[2] == 0x13579BDE */
    u32[3] = src32 >> n32;  /* expect: u32[3] == 0x89ABCDEF */
    k24[0] <<= 24;   /* expect: k24[0]:24 == 0xABCDEF */
    k24[1] >>= 200;  /* expect: k24[1]:24 == 0xABCDEF */
}
