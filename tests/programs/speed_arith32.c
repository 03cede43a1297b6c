/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned long va = 123456789, vb = 987654;
unsigned long r1, r2, r3;
void main(void) {
  unsigned long a = va, b = vb;
  r1 = a + b; r2 = a - b; r3 = (a | b) ^ (a & 0xFFFF);
}
/* expect: r1 == 124444443 */
/* expect: r2 == 122469135 */
