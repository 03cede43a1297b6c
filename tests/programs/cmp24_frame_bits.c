/* if on one bit of a frame byte: the first local (frame offset 0) and a
   later one, bits 0, 3 and 7, tested for set and for clear (a negation,
   and two). One bit per test: 1 bit 0 set, 2 bit 3 set, 4 bit 7 set,
   8 bit 0 clear, 16 bit 7 clear, 32 bit 3 set after two negations. */

#define BIT_TESTS(X)                   \
    if ((X) & 0x01) m |= 1;            \
    if ((X) & 0x08) m |= 2;            \
    if ((X) & 0x80) m |= 4;            \
    if (!((X) & 0x01)) m |= 8;         \
    if (!((X) & 0x80)) m |= 16;        \
    if (!!((X) & 0x08)) m |= 32;

rom unsigned char values[5] = {0x00, 0xFF, 0x80, 0x09, 0x76};
unsigned char r_base[5], r_later[5];
unsigned char gb;

/* The locals are loaded from the global, so that no frame byte nearby holds
   the same value and a byte read from the wrong frame offset shows. */
unsigned char base_byte(void)
{
    unsigned char c = gb;
    unsigned char m = 0;
    BIT_TESTS(c)
    return m;
}

unsigned char later_byte(void)
{
    unsigned char m = 0;
    unsigned char c = gb;
    BIT_TESTS(c)
    return m;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < 5; i++) {
        gb = values[i];
        r_base[i] = base_byte();
        r_later[i] = later_byte();
    }
}
/* expect: r_base[0] == 24 */ /* expect: r_base[1] == 39 */ /* expect: r_base[2] == 12 */ /* expect: r_base[3] == 51 */ /* expect: r_base[4] == 24 */
/* expect: r_later[0] == 24 */ /* expect: r_later[1] == 39 */ /* expect: r_later[2] == 12 */ /* expect: r_later[3] == 51 */ /* expect: r_later[4] == 24 */
