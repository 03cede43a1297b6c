/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned int n = 300;
unsigned long sum;
void main(void) {
  unsigned int i; unsigned long s = 0;
  for (i = 0; i < n; i++) s += i;
  sum = s;
}
/* expect: sum == 44850 */
