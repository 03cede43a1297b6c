/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char n = 20;
unsigned int r;
void main(void) {
  unsigned int a = 0, b = 1, t; unsigned char i;
  for (i = 0; i < n; i++) { t = a + b; a = b; b = t; }
  r = a;
}
/* expect: r == 6765 */
