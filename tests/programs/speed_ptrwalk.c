/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
unsigned char src[24] = {1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24};
unsigned char dst[24]; unsigned int sum;
void main(void) {
  unsigned char *s = src, *d = dst; unsigned char n = 24; unsigned int t = 0;
  while (n--) { t += *s; *d++ = *s++; }
  sum = t;
}
/* expect: sum == 300 */
