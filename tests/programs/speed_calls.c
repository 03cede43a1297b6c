/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
volatile int va = 10, vb = 20;
int r;
int add3(int a, int b, int c) { return a + b + c; }
int twice(int a) { return a + a; }
void main(void) {
  int a = va, b = vb, i, s = 0;
  for (i = 0; i < 10; i++) s += add3(a, b, i) + twice(i);
  r = s;
}
/* expect: r == 435 */
