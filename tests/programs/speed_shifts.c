/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned long vin = 0x12345678;
volatile unsigned int vi = 0xABCD;
unsigned char r[4]; unsigned int a, b; unsigned long x;
void main(void) {
  unsigned long v = vin; unsigned int w = vi;
  r[0] = (unsigned char)v; r[1] = (unsigned char)(v >> 8);
  r[2] = (unsigned char)(v >> 16); r[3] = (unsigned char)(v >> 24);
  a = w << 4; b = w >> 3; x = v << 12;
}
/* expect: r[3] == 0x12 */
/* expect: a == 0xBCD0 */
/* expect: b == 0x1579 */
/* expect: x == 0x45678000 */
