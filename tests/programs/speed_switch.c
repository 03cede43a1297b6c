/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char vin[8] = {0, 1, 2, 3, 4, 5, 6, 7};
unsigned int r;
void main(void) {
  unsigned char i; unsigned int s = 0;
  for (i = 0; i < 8; i++) switch (vin[i]) { case 0: s += 1; break; case 1: s += 10; break; case 3: s += 100; break; case 5: s += 1000; break; default: s += 2; }
  r = s;
}
/* expect: r == 1119 */
