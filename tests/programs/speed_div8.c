/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char va = 200, vb = 7;
unsigned char q, m;
void main(void) { unsigned char a = va, b = vb; q = a / b; m = a % b; }
/* expect: q == 28 */
/* expect: m == 4 */
