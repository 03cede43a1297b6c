/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned int vi = 100; volatile unsigned char vc = 7;
unsigned int r; unsigned char c;
void main(void) {
  unsigned int x = vi; unsigned char y = vc;
  x += 5; x -= y; x *= 3; x <<= 2; x ^= 0x1234; x |= 1; x &= 0x7FFF;
  y += 9; y <<= 1; y |= 0x80;
  r = x; c = y;
}
/* expect: r == 0x16AD */
/* expect: c == 0xA0 */
