/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned int va = 1234, vb = 56;
unsigned int r; unsigned long rl;
void main(void) {
  unsigned int a = va, b = vb;
  r = a * b; rl = (unsigned long)a * b;
}
/* expect: r == 3568 */
/* expect: rl == 69104 */
