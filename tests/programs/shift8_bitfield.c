/* Shift assignments of one-bit bit-fields in banked RAM by constants: an
   unsigned field shifted either way by 1 or more is cleared; a signed field
   (0 or -1) keeps its value when shifted right, and is cleared when shifted
   left; a shift by 0 of a volatile field changes nothing. The other bits of
   the byte never change. */

struct flags {
    unsigned char low : 1;
    unsigned char u : 1;
    signed char s : 1;
    unsigned char high : 5;
};

struct flags f1 = { 1, 1, -1, 31 }, f2 = { 1, 1, -1, 31 }, f3 = { 1, 1, -1, 31 };
struct flags f4 = { 1, 1, -1, 31 };
volatile struct flags fv = { 0, 1, -1, 0 };
unsigned char byte1, byte2, byte3, byte4, bytev;
signed char s_right, s_left;

void main(void)
{
    f1.u <<= 1;
    byte1 = *(unsigned char *)&f1;      /* expect: byte1 == 0xFD */
    f2.u >>= 3;
    byte2 = *(unsigned char *)&f2;      /* expect: byte2 == 0xFD */
    f3.s >>= 1;
    s_right = f3.s;                     /* expect: s_right == -1 */
    byte3 = *(unsigned char *)&f3;      /* expect: byte3 == 0xFF */
    f4.s <<= 2;
    s_left = f4.s;                      /* expect: s_left == 0 */
    byte4 = *(unsigned char *)&f4;      /* expect: byte4 == 0xFB */
    fv.u <<= 0;
    fv.u >>= 0;
    bytev = *(unsigned char *)&fv;      /* expect: bytev == 0x06 */
}
