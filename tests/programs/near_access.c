/* Near data in the access bank, which only the non-extended mode has (in the
   extended mode its low addresses are the frame's [k] window): near variables
   of an access section, read and written beside far ones. */
/* modes: traditional */

#pragma udata access near_vars
near unsigned char n8;
near unsigned int n16;
near unsigned long n32;
near signed char s8;
#pragma udata
unsigned char f8;
unsigned int f16, f16_sum;
unsigned long f32;
signed int f16_signed;

void main(void)
{
    n8 = 0x5A;
    n16 = 0x1234;
    n32 = 0x89ABCDEF;
    s8 = -3;
    f8 = n8 + 1;
    f16 = n16;
    f16_sum = n16 + n8;
    f32 = n32 ^ 0xFF;
    f16_signed = s8;
    n8 = f8 << 1;
    n16 += f8;
}
/* expect: n8 == 0xB6 */
/* expect: n16 == 0x128F */
/* expect: n32 == 0x89ABCDEF */
/* expect: s8 == -3 */
/* expect: f8 == 0x5B */
/* expect: f16 == 0x1234 */
/* expect: f16_sum == 0x128E */
/* expect: f32 == 0x89ABCD10 */
/* expect: f16_signed == -3 */
