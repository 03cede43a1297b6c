/* A pointer computed into the table pointer from a short long that is
   itself read through it: shifted by a count of the frame, or reduced by a
   power of two in place, every byte is read from the old address before the
   new one is written. The same shapes into data, for comparison. */

far rom char fs[] = "ABCDEFGH";
far rom unsigned short long ua[2] = { (unsigned short long)(fs + 2), (unsigned short long)(fs + 5) };
far rom short long sa[2] = { (short long)(fs + 3), (short long)(fs + 6) };
far rom unsigned short long *far rom up = ua;
far rom short long *far rom sp = sa;
far rom unsigned short long va[2] = { 0x123456, 0x00ff01 };
far rom unsigned short long *far rom vp = va;
far rom unsigned short long fz[2] = { 0x123457, 0x800001 };
unsigned char zero = 0;
far rom short long sz = -0x123457;
unsigned short long g0, g1, h0, h1;
short long h2;

char d0, d1, d2, d3, d4, d5;

void main(void) {
    unsigned char c = zero;
    unsigned char i = zero + 1;
    d0 = *(far rom char *)(up[0] << c);            /* 'C' */
    d1 = *(far rom char *)(up[i] >> c);            /* 'F' */
    d2 = *(far rom char *)(sp[0] << c);            /* 'D' */
    d3 = *(far rom char *)(sp[i] >> c);            /* 'G' */
    d4 = *(far rom char *)(up[i] %= 0x10000L);     /* 'F' */
    d5 = *(far rom char *)(sp[0] %= 0x10000L);     /* 'D' */
    g0 = vp[0] << i;
    g1 = vp[i] >> i;
    h0 = (fz[0] %= 0x100L);
    h1 = (fz[1] %= 0x10000L);
    h2 = (sz %= 0x100L);
}

/* expect: d0 == 67 */
/* expect: d1 == 70 */
/* expect: d2 == 68 */
/* expect: d3 == 71 */
/* expect: d4 == 70 */
/* expect: d5 == 68 */
/* expect: g0:24 == 0x2468ac */
/* expect: g1:24 == 0x007f80 */
/* expect: h0:24 == 0x57 */
/* expect: h1:24 == 0x0001 */
/* expect: h2:24 == -0x57 */
