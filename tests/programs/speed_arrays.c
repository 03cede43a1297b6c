/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile unsigned char n = 32;
unsigned char a[32], b[32]; unsigned int sum;
void main(void) {
  unsigned char i; unsigned int s = 0;
  for (i = 0; i < n; i++) a[i] = i * 2;
  for (i = 0; i < n; i++) b[i] = a[i] + 1;
  for (i = 0; i < n; i++) s += b[i];
  sum = s;
}
/* expect: sum == 1024 */
