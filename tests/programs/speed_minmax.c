/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
int a[10] = {5, -3, 12, 7, -8, 0, 22, -1, 4, 9};
int mn, mx;
void main(void) {
  unsigned char i; int lo = a[0], hi = a[0];
  for (i = 1; i < 10; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i]; }
  mn = lo; mx = hi;
}
/* expect: mn == -8 */
/* expect: mx == 22 */
