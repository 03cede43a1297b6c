/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char v = 0xB6;
unsigned char rev, par;
void main(void) {
  unsigned char x = v, r = 0, p = 0, i;
  for (i = 0; i < 8; i++) { r = (unsigned char)((r << 1) | (x & 1)); p ^= x & 1; x >>= 1; }
  rev = r; par = p;
}
/* expect: rev == 0x6D */
/* expect: par == 1 */
