/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char n = 20;
int a[20]; long sum;
void main(void) {
  unsigned char i; long s = 0;
  for (i = 0; i < n; i++) a[i] = (int)i * 100 - 500;
  for (i = 0; i < n; i++) s += a[i];
  sum = s;
}
/* expect: sum == 9000 */
