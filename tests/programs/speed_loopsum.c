/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char n = 100;
unsigned int sum;
void main(void) {
  unsigned char i; unsigned int s = 0;
  for (i = 0; i < n; i++) s += i;
  sum = s;
}
/* expect: sum == 4950 */
