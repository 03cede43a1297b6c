/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned int va = 46368, vb = 28657;
unsigned int r;
unsigned int gcd(unsigned int a, unsigned int b) { while (b) { unsigned int t = a % b; a = b; b = t; } return a; }
void main(void) { r = gcd(va, vb) + gcd(1071, 462); }
/* expect: r == 22 */
