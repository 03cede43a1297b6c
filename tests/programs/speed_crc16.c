/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8}; unsigned int crc;
void main(void) {
  unsigned int c = 0xFFFF; unsigned char i, b;
  for (i = 0; i < 8; i++) {
    c ^= (unsigned int)data[i] << 8;
    for (b = 0; b < 8; b++) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
  }
  crc = c;
}
/* expect: crc == 0x4792 */
