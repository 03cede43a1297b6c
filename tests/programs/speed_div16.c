/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned int va = 54321, vb = 123;
unsigned int q, m;
void main(void) { unsigned int a = va, b = vb; q = a / b; m = a % b; }
/* expect: q == 441 */
/* expect: m == 78 */
