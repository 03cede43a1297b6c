/* 16-bit compound assignments between places of different kinds: a
   frame operand into a banked variable, through FSR0 and in program
   memory; operands read through FSR0 and TBLPTR into a variable and
   into the frame; a banked operand into the frame. */

unsigned int d1 = 0x12F0U;
unsigned int d2 = 0x12F0U;
rom unsigned int d3 = 0x12F0U;
unsigned int d4 = 0x1200U;
unsigned int d5 = 0x1200U;
rom unsigned int d6 = 0x1200U;
unsigned int d7 = 0xF0F3U;
unsigned int d8 = 0xF0F3U;
rom unsigned int d9 = 0xF0F3U;
unsigned int d10 = 0x8001U;
unsigned int d11 = 0x8001U;
rom unsigned int d12 = 0x8001U;
unsigned int d13 = 0xAAAAU;
unsigned int d14 = 0xAAAAU;
rom unsigned int d15 = 0xAAAAU;
unsigned int *p_uint;
rom unsigned int *rp_uint;

void main(void)
{
    unsigned int o1 = 0x0E25U;
    unsigned int o2 = 0x0E25U;
    unsigned int o3 = 0x0E25U;
    unsigned int o4 = 0x0001U;
    unsigned int o5 = 0x0001U;
    unsigned int o6 = 0x0001U;
    unsigned int o7 = 0x3C0FU;
    unsigned int o8 = 0x3C0FU;
    unsigned int o9 = 0x3C0FU;
    unsigned int o10 = 0x1800U;
    unsigned int o11 = 0x1800U;
    unsigned int o12 = 0x1800U;
    unsigned int o13 = 0x0FF0U;
    unsigned int o14 = 0x0FF0U;
    unsigned int o15 = 0x0FF0U;

    d1 += o1;  /* expect: d1:16 == 0x2115 */
    p_uint = &d2;
    *p_uint += o2;  /* expect: d2:16 == 0x2115 */
    rp_uint = &d3;
    *rp_uint += o3;  /* expect: d3:16 == 0x2115 */
    d4 -= o4;  /* expect: d4:16 == 0x11FF */
    p_uint = &d5;
    *p_uint -= o5;  /* expect: d5:16 == 0x11FF */
    rp_uint = &d6;
    *rp_uint -= o6;  /* expect: d6:16 == 0x11FF */
    d7 &= o7;  /* expect: d7:16 == 0x3003 */
    p_uint = &d8;
    *p_uint &= o8;  /* expect: d8:16 == 0x3003 */
    rp_uint = &d9;
    *rp_uint &= o9;  /* expect: d9:16 == 0x3003 */
    d10 |= o10;  /* expect: d10:16 == 0x9801 */
    p_uint = &d11;
    *p_uint |= o11;  /* expect: d11:16 == 0x9801 */
    rp_uint = &d12;
    *rp_uint |= o12;  /* expect: d12:16 == 0x9801 */
    d13 ^= o13;  /* expect: d13:16 == 0xA55A */
    p_uint = &d14;
    *p_uint ^= o14;  /* expect: d14:16 == 0xA55A */
    rp_uint = &d15;
    *rp_uint ^= o15;  /* expect: d15:16 == 0xA55A */
}
