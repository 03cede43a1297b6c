/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
unsigned char data[8] = {1, 2, 3, 4, 5, 6, 7, 8}; unsigned char crc;
void main(void) {
  unsigned char c = 0, i, b;
  for (i = 0; i < 8; i++) {
    c ^= data[i];
    for (b = 0; b < 8; b++) c = (c & 0x80) ? (unsigned char)((c << 1) ^ 0x07) : (unsigned char)(c << 1);
  }
  crc = c;
}
/* expect: crc == 0x3E */
