/* The tests of cmp24_mask16_kinds.c and cmp24_mask16_near.c: if (x & mask)
   for a 16-bit x whose mask has bits in one byte only, the mask on either
   side; masks of bit 7, bit 15, bit 0, bit 8, a whole byte and 0, and the
   values they meet. One bit per test: 1 x & 0x0080, 2 x & 0x8000,
   4 0x0001 & x, 8 0x0100 & x, 16 x & 0 (never), 32 0xFF00 & x,
   64 x & 0x00FF. */

#define MASK_TESTS(X)                  \
    if ((X) & 0x0080) m |= 1;          \
    if ((X) & 0x8000) m |= 2;          \
    if (0x0001 & (X)) m |= 4;          \
    if (0x0100 & (X)) m |= 8;          \
    if ((X) & 0x0000) m |= 16;         \
    if (0xFF00 & (X)) m |= 32;         \
    if ((X) & 0x00FF) m |= 64;

rom unsigned int values[6] = {0x0000, 0xFFFF, 0x8000, 0x0080, 0x0101, 0x7F7E};
