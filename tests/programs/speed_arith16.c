/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned int va = 1234, vb = 567;
unsigned int r1, r2, r3, r4;
void main(void) {
  unsigned int a = va, b = vb;
  r1 = a + b; r2 = a - b; r3 = (a & 0xFF0) | (b ^ 0x55); r4 = a * 3 + b;
}
/* expect: r1 == 1801 */
/* expect: r2 == 667 */
/* expect: r4 == 4269 */
