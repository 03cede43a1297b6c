/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile long va = -100000, vb = 3;
long r1, r2, r3;
void main(void) { long a = va, b = vb; r1 = a >> 4; r2 = a * b; r3 = a / b; }
/* expect: r1 == 0x0FFFE796 */
/* expect: r2 == -300000 */
/* expect: r3 == -33333 */
