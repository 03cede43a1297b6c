/* 16-bit compound assignments whose operand is read through a pointer
   (FSR0, TBLPTR), a banked variable or a function's result in the
   product registers, into banked and frame variables. */

unsigned int d1 = 0x12F0U;
unsigned int o1 = 0x0E25U;
unsigned int d2 = 0x12F0U;
rom unsigned int o2 = 0x0E25U;
unsigned int c3;
unsigned int o3 = 0x0E25U;
unsigned int c4;
rom unsigned int o4 = 0x0E25U;
int c5;
int o5 = 0x0E25U;
unsigned int d6 = 0x12F0U;
unsigned int d7 = 0x1200U;
unsigned int o7 = 0x0001U;
unsigned int d8 = 0x1200U;
rom unsigned int o8 = 0x0001U;
unsigned int c9;
unsigned int o9 = 0x0001U;
unsigned int c10;
rom unsigned int o10 = 0x0001U;
int c11;
int o11 = 0x0001U;
unsigned int d12 = 0x1200U;
unsigned int d13 = 0xF0F3U;
unsigned int o13 = 0x3C0FU;
unsigned int d14 = 0xF0F3U;
rom unsigned int o14 = 0x3C0FU;
unsigned int c15;
unsigned int o15 = 0x3C0FU;
unsigned int c16;
rom unsigned int o16 = 0x3C0FU;
int c17;
int o17 = 0x3C0FU;
unsigned int d18 = 0xF0F3U;
unsigned int d19 = 0x8001U;
unsigned int o19 = 0x1800U;
unsigned int d20 = 0x8001U;
rom unsigned int o20 = 0x1800U;
unsigned int c21;
unsigned int o21 = 0x1800U;
unsigned int c22;
rom unsigned int o22 = 0x1800U;
int c23;
int o23 = 0x1800U;
unsigned int d24 = 0x8001U;
unsigned int d25 = 0xAAAAU;
unsigned int o25 = 0x0FF0U;
unsigned int d26 = 0xAAAAU;
rom unsigned int o26 = 0x0FF0U;
unsigned int c27;
unsigned int o27 = 0x0FF0U;
unsigned int c28;
rom unsigned int o28 = 0x0FF0U;
int c29;
int o29 = 0x0FF0U;
unsigned int d30 = 0xAAAAU;
unsigned int *q_uint;
rom unsigned int *rq_uint;

unsigned int f6(void) { return 0x0123U; }
unsigned int f12(void) { return 0x0123U; }
unsigned int f18(void) { return 0x0123U; }
unsigned int f24(void) { return 0x0123U; }
unsigned int f30(void) { return 0x0123U; }

void main(void)
{
    unsigned int d3 = 0x12F0U;
    unsigned int d4 = 0x12F0U;
    int d5 = 0x12F0U;
    unsigned int d9 = 0x1200U;
    unsigned int d10 = 0x1200U;
    int d11 = 0x1200U;
    unsigned int d15 = 0xF0F3U;
    unsigned int d16 = 0xF0F3U;
    int d17 = (-3853);
    unsigned int d21 = 0x8001U;
    unsigned int d22 = 0x8001U;
    int d23 = (-32767);
    unsigned int d27 = 0xAAAAU;
    unsigned int d28 = 0xAAAAU;
    int d29 = (-21846);

    q_uint = &o1;
    d1 += *q_uint;  /* expect: d1:16 == 0x2115 */
    rq_uint = &o2;
    d2 += *rq_uint;  /* expect: d2:16 == 0x2115 */
    q_uint = &o3;
    d3 += *q_uint;  /* expect: c3:16 == 0x2115 */
    c3 = d3;
    rq_uint = &o4;
    d4 += *rq_uint;  /* expect: c4:16 == 0x2115 */
    c4 = d4;
    d5 += o5;  /* expect: c5:16 == 0x2115 */
    c5 = d5;
    d6 += f6();  /* expect: d6:16 == 0x1413 */
    q_uint = &o7;
    d7 -= *q_uint;  /* expect: d7:16 == 0x11FF */
    rq_uint = &o8;
    d8 -= *rq_uint;  /* expect: d8:16 == 0x11FF */
    q_uint = &o9;
    d9 -= *q_uint;  /* expect: c9:16 == 0x11FF */
    c9 = d9;
    rq_uint = &o10;
    d10 -= *rq_uint;  /* expect: c10:16 == 0x11FF */
    c10 = d10;
    d11 -= o11;  /* expect: c11:16 == 0x11FF */
    c11 = d11;
    d12 -= f12();  /* expect: d12:16 == 0x10DD */
    q_uint = &o13;
    d13 &= *q_uint;  /* expect: d13:16 == 0x3003 */
    rq_uint = &o14;
    d14 &= *rq_uint;  /* expect: d14:16 == 0x3003 */
    q_uint = &o15;
    d15 &= *q_uint;  /* expect: c15:16 == 0x3003 */
    c15 = d15;
    rq_uint = &o16;
    d16 &= *rq_uint;  /* expect: c16:16 == 0x3003 */
    c16 = d16;
    d17 &= o17;  /* expect: c17:16 == 0x3003 */
    c17 = d17;
    d18 &= f18();  /* expect: d18:16 == 0x0023 */
    q_uint = &o19;
    d19 |= *q_uint;  /* expect: d19:16 == 0x9801 */
    rq_uint = &o20;
    d20 |= *rq_uint;  /* expect: d20:16 == 0x9801 */
    q_uint = &o21;
    d21 |= *q_uint;  /* expect: c21:16 == 0x9801 */
    c21 = d21;
    rq_uint = &o22;
    d22 |= *rq_uint;  /* expect: c22:16 == 0x9801 */
    c22 = d22;
    d23 |= o23;  /* expect: c23:16 == 0x9801 */
    c23 = d23;
    d24 |= f24();  /* expect: d24:16 == 0x8123 */
    q_uint = &o25;
    d25 ^= *q_uint;  /* expect: d25:16 == 0xA55A */
    rq_uint = &o26;
    d26 ^= *rq_uint;  /* expect: d26:16 == 0xA55A */
    q_uint = &o27;
    d27 ^= *q_uint;  /* expect: c27:16 == 0xA55A */
    c27 = d27;
    rq_uint = &o28;
    d28 ^= *rq_uint;  /* expect: c28:16 == 0xA55A */
    c28 = d28;
    d29 ^= o29;  /* expect: c29:16 == 0xA55A */
    c29 = d29;
    d30 ^= f30();  /* expect: d30:16 == 0xAB89 */
}
