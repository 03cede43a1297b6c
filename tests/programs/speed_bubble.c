/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
unsigned char a[16] = {9, 3, 14, 1, 7, 12, 0, 5, 15, 2, 11, 6, 13, 4, 10, 8};
void main(void) {
  unsigned char i, j, t;
  for (i = 0; i < 15; i++)
    for (j = 0; j < 15 - i; j++)
      if (a[j] > a[j + 1]) { t = a[j]; a[j] = a[j + 1]; a[j + 1] = t; }
}
/* expect: a[0] == 0 */
/* expect: a[15] == 15 */
