/* Float sums, differences, products and quotients with the constants 0,
   -0, 1 give what IEEE single precision gives, not the other operand: x * 0
   is -0 for a negative x and NaN for an infinity; x + 0.0 is +0 for x = -0
   (x + -0.0 is x); x - 0.0 is x but x - -0.0 is +0 for x = -0; 0.0 - x is
   +0 for x = +0 where -x is -0. The same for the compound assignments
   (through a pointer too) and for constants folded, in code and where a
   constant is required (1.0 / 0.0 is an infinity). A NaN result is tested
   by x != x (its bits are the library's): bit i of nans for each. */
float x = -2.25, one = 1.0, inf = 1e39, ninf = -1e39, nan = 0.0 / 0.0, z = 0.0, nz = -0.0;
float g = -2.25, *p = &g;
float m[4], s[4], d[6], c[8], n[9];
float k[9] = {1.0 / 0.0, -1.0 / 0.0, 1.0 / -0.0, -2.25 * 0.0, 0.0 - 0.0,
              -0.0 - 0.0, -0.0 + 0.0, 0.0 - -0.0, -0.0 - -0.0};
unsigned int nans;
/* expect: m:32 == 0x80000000 */
/* expect: m+4:32 == 0x80000000 */
/* expect: m+8:32 == 0x80000000 */
/* expect: m+12:32 == 0x80000000 */
/* expect: s:32 == 0x00000000 */
/* expect: s+4:32 == 0x00000000 */
/* expect: s+8:32 == 0x80000000 */
/* expect: s+12:32 == 0x80000000 */
/* expect: d:32 == 0x80000000 */
/* expect: d+4:32 == 0x00000000 */
/* expect: d+8:32 == 0x00000000 */
/* expect: d+12:32 == 0x80000000 */
/* expect: d+16:32 == 0x80000000 */
/* expect: d+20:32 == 0x40100000 */
/* expect: c:32 == 0x00000000 */
/* expect: c+4:32 == 0x00000000 */
/* expect: c+8:32 == 0x80000000 */
/* expect: c+12:32 == 0x80000000 */
/* expect: c+16:32 == 0x80000000 */
/* expect: c+20:32 == 0xC0100000 */
/* expect: c+24:32 == 0xC0100000 */
/* expect: c+28:32 == 0x80000000 */
/* expect: g:32 == 0x80000000 */
/* expect: k:32 == 0x7F800000 */
/* expect: k+4:32 == 0xFF800000 */
/* expect: k+8:32 == 0xFF800000 */
/* expect: k+12:32 == 0x80000000 */
/* expect: k+16:32 == 0x00000000 */
/* expect: k+20:32 == 0x80000000 */
/* expect: k+24:32 == 0x00000000 */
/* expect: k+28:32 == 0x00000000 */
/* expect: k+32:32 == 0x00000000 */
/* expect: nans == 0x01FF */

void compound(void) {
    float t;
    t = nz;
    t += 0.0;
    c[0] = t;
    t = nz;
    t -= -0.0;
    c[1] = t;
    t = nz;
    t -= 0.0;
    c[2] = t;
    t = nz;
    t += -0.0;
    c[3] = t;
    t = x;
    t *= 0;
    c[4] = t;
    t = x;
    t *= 1;
    c[5] = t;
    c[6] = x;
    c[6] /= 1.0;
    c[7] = nz;
    c[7] *= 0.0;
    *p *= 0.0;
    t = inf;
    t *= 0.0;
    n[8] = t;
}

void main(void) {
    unsigned char i;
    m[0] = x * 0.0;
    m[1] = 0.0 * x;
    m[2] = one * -0.0;
    m[3] = nz * 0.0;
    s[0] = nz + 0.0;
    s[1] = 0.0 + nz;
    s[2] = nz + -0.0;
    s[3] = -0.0 + nz;
    d[0] = nz - 0.0;
    d[1] = nz - -0.0;
    d[2] = 0.0 - z;
    d[3] = -0.0 - z;
    d[4] = -z;
    d[5] = 0.0 - x;
    compound();
    n[0] = inf * 0.0;
    n[1] = 0.0 * ninf;
    n[2] = nan * 1.0;
    n[3] = nan / 1.0;
    n[4] = nan + -0.0;
    n[5] = 1e39 * 0.0;
    n[6] = 1e39 - 1e39;
    n[7] = 0.0 / 0.0;
    for (i = 0; i < 9; i++)
        if (n[i] != n[i])
            nans |= (unsigned int)1 << i;
}
