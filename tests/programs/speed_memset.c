/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
unsigned char buf[64]; volatile unsigned char val = 0x5A;
void my_memset(unsigned char *p, unsigned char v, unsigned char n) { while (n--) *p++ = v; }
void main(void) { my_memset(buf, val, 64); }
/* expect: buf[0] == 0x5A */
/* expect: buf[63] == 0x5A */
