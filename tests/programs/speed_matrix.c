/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
unsigned char m1[3][3] = {{1,2,3},{4,5,6},{7,8,9}}, m2[3][3] = {{9,8,7},{6,5,4},{3,2,1}};
unsigned int m3[3][3];
void main(void) {
  unsigned char i, j, k;
  for (i = 0; i < 3; i++) for (j = 0; j < 3; j++) { unsigned int s = 0; for (k = 0; k < 3; k++) s += m1[i][k] * m2[k][j]; m3[i][j] = s; }
}
/* expect: m3[0]:16 == 30 */
/* expect: m3[8]:16 == 90 */
