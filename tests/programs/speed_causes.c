/* The causes of the report: taking a 32-bit value apart into bytes, a
   constant chain through locals, a loop multiplying its counter. */
volatile unsigned long vin = 0x12345678;
volatile unsigned char n = 10;
unsigned char r[4];
unsigned long x_out;
unsigned int k_out;
void main(void) {
  unsigned long v = vin;
  unsigned long x;
  unsigned int k, s;
  unsigned char i;
  r[0] = (unsigned char)v;
  r[1] = (unsigned char)(v >> 8);
  r[2] = (unsigned char)(v >> 16);
  r[3] = (unsigned char)(v >> 24);
  k = 0x20; x = 0xFFFFFFF0; x += k; x *= 0x10001; x /= 12345;
  x_out = x;
  k = 0;
  for (s = 0; s < n; s++) k = k + s * 3;
  k_out = k;
}
/* expect: r[0] == 0x78 */
/* expect: r[1] == 0x56 */
/* expect: r[2] == 0x34 */
/* expect: r[3] == 0x12 */
/* expect: k_out == 135 */
/* expect: x_out == 0x54 */
