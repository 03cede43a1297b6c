/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned long v = 0xF0F0A5A5;
unsigned char r;
void main(void) {
  unsigned long x = v; unsigned char n = 0;
  while (x) { n += (unsigned char)(x & 1); x >>= 1; }
  r = n;
}
/* expect: r == 16 */
