/* Float comparisons as IEEE single precision orders them: every one with a
   NaN operand is false but !=, so <= and >= are not the negations of > and
   <, while !(a < b) and !(a <= b) are. The table holds NaN, the infinities,
   both zeros, +-1, the largest and the smallest normal float; each ordered
   pair is compared by all eight forms as values (bits 0..7 of r: == != < <=
   > >= !< !<=) and as branches, from indexed elements (the operands of <=
   and >= read into locals once). Then named variables against constants
   next to which <= and >= become a strict comparison (1.0, the largest
   float) and against those without a normal neighbour (the zeros, the
   infinities, the smallest normal downward, NaN), folded constants, the
   operands' side effects made once, and the loops and operators that take
   a comparison as their condition. */
float v[9] = {0.0 / 0.0, 1.0, -1.0, 1e39, -1e39, 0.0, -0.0, 3.4028234663852886e+38,
              1.1754943508222875e-38};
rom unsigned char want[81] = {
    0xC2, 0xC2, 0xC2, 0xC2, 0xC2, 0xC2, 0xC2, 0xC2, 0xC2,
    0xC2, 0x69, 0xF2, 0x0E, 0xF2, 0xF2, 0xF2, 0x0E, 0xF2,
    0xC2, 0x0E, 0x69, 0x0E, 0xF2, 0x0E, 0x0E, 0x0E, 0x0E,
    0xC2, 0xF2, 0xF2, 0x69, 0xF2, 0xF2, 0xF2, 0xF2, 0xF2,
    0xC2, 0x0E, 0x0E, 0x0E, 0x69, 0x0E, 0x0E, 0x0E, 0x0E,
    0xC2, 0x0E, 0xF2, 0x0E, 0xF2, 0x69, 0x69, 0x0E, 0x0E,
    0xC2, 0x0E, 0xF2, 0x0E, 0xF2, 0x69, 0x69, 0x0E, 0x0E,
    0xC2, 0xF2, 0xF2, 0x0E, 0xF2, 0xF2, 0xF2, 0x69, 0xF2,
    0xC2, 0x0E, 0xF2, 0x0E, 0xF2, 0xF2, 0xF2, 0x0E, 0x69,
};
unsigned char bad_value = 0xFF, bad_branch = 0xFF, wrong;
/* expect: bad_value == 0xFF */
/* expect: bad_branch == 0xFF */
/* expect: wrong == 0 */

float nan = 0.0 / 0.0, one = 1.0, inf = 1e39, ninf = -1e39, zero = 0.0, nzero = -0.0;
float big = 3.4028234663852886e+38, small = 1.1754943508222875e-38;
/* Constant <= and >= fold as IEEE orders them, also where a constant is
   required. */
unsigned char folded[6] = {(0.0 / 0.0) <= 1.0, 1.0 >= (0.0 / 0.0), -0.0 <= 0.0, 1e39 >= 1e39,
                           (0.0 / 0.0) != (0.0 / 0.0), (0.0 / 0.0) == (0.0 / 0.0)};
/* expect: folded:8 == 0 */
/* expect: folded+1:8 == 0 */
/* expect: folded+2:8 == 1 */
/* expect: folded+3:8 == 1 */
/* expect: folded+4:8 == 1 */
/* expect: folded+5:8 == 0 */
unsigned char c[25];
/* expect: c:8 == 0 */
/* expect: c+1:8 == 0 */
/* expect: c+2:8 == 0 */
/* expect: c+3:8 == 0 */
/* expect: c+4:8 == 1 */
/* expect: c+5:8 == 0 */
/* expect: c+6:8 == 1 */
/* expect: c+7:8 == 1 */
/* expect: c+8:8 == 0 */
/* expect: c+9:8 == 1 */
/* expect: c+10:8 == 1 */
/* expect: c+11:8 == 0 */
/* expect: c+12:8 == 1 */
/* expect: c+13:8 == 0 */
/* expect: c+14:8 == 1 */
/* expect: c+15:8 == 0 */
/* expect: c+16:8 == 0 */
/* expect: c+17:8 == 1 */
/* expect: c+18:8 == 1 */
/* expect: c+19:8 == 0 */
/* expect: c+20:8 == 0 */
/* expect: c+21:8 == 1 */
/* expect: c+22:8 == 1 */
/* expect: c+23:8 == 0 */
/* expect: c+24:8 == 1 */
unsigned char calls, steps, loops, picked, both, either;
/* expect: calls == 4 */
/* expect: steps == 2 */
/* expect: loops == 0 */
/* expect: picked == 2 */
/* expect: both == 0 */
/* expect: either == 1 */

float counted(float x) {
    calls++;
    return x;
}

void table(void) {
    unsigned char i, j, k = 0, r, b;
    for (i = 0; i < 9; i++)
        for (j = 0; j < 9; j++, k++) {
            r = v[i] == v[j];
            r |= (v[i] != v[j]) << 1;
            r |= (v[i] < v[j]) << 2;
            r |= (v[i] <= v[j]) << 3;
            r |= (v[i] > v[j]) << 4;
            r |= (v[i] >= v[j]) << 5;
            r |= !(v[i] < v[j]) << 6;
            r |= !(v[i] <= v[j]) << 7;
            b = 0;
            if (v[i] == v[j]) b |= 1;
            if (v[i] != v[j]) b |= 2;
            if (v[i] < v[j]) b |= 4;
            if (v[i] <= v[j]) b |= 8;
            if (v[i] > v[j]) b |= 16;
            if (v[i] >= v[j]) b |= 32;
            if (!(v[i] < v[j])) b |= 64;
            if (!(v[i] <= v[j])) b |= 128;
            if (r != want[k] && bad_value == 0xFF) bad_value = k;
            if (b != want[k] && bad_branch == 0xFF) bad_branch = k;
        }
}

void main(void) {
    float a[2];
    unsigned char i = 0;
    table();
    c[0] = nan <= 1.0;
    c[1] = 1.0 >= nan;
    c[2] = nan >= -1e39;
    c[3] = 1e39 <= nan;
    c[4] = one <= 1.0;
    c[5] = big <= 3.4028234663852886e+38 - 0.0 ? inf <= 3.4028234663852886e+38 : 1;
    c[6] = big <= 3.4028234663852886e+38;
    c[7] = nzero <= 0.0;
    c[8] = zero < -0.0;
    c[9] = 0.0 >= nzero;
    c[10] = inf <= 1e39;
    c[11] = nan <= 1e39;
    c[12] = ninf >= -1e39;
    c[13] = small >= 1.1754943508222875e-38 * 2.0;
    c[14] = small >= 1.1754943508222875e-38;
    c[15] = one <= nan;
    c[16] = one <= (0.0 / 0.0);
    c[17] = one != (0.0 / 0.0);
    c[18] = nan != nan;
    c[19] = nan == nan;
    c[20] = counted(nan) <= counted(one);
    c[21] = counted(one) >= counted(-1.0);
    a[0] = 1.0;
    a[1] = 2.0;
    c[22] = a[i++] <= one;
    c[23] = one >= a[i++];
    steps = i;
    c[24] = !(nan >= one) && !(one >= nan);
    while (nan <= one) loops++;
    for (; one >= nan;) loops++;
    picked = nan >= ninf ? 1 : 2;
    both = nan <= inf && ninf <= nan;
    either = nan >= one || nan != one;
    if (nan <= zero || nan >= zero) wrong |= 1;
    if (!(nan != zero)) wrong |= 2;
    if (inf <= big) wrong |= 4;
}
