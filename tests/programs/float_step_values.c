/* The old value of x++ and x-- on a float used further: converted to int
   (truncated toward zero) and multiplied, for a global, a float through a
   pointer (the same global), one in program memory and a frame float away
   from offset 0; the stepped floats are checked afterwards. A signed zero
   stepped down gives -1 and keeps its sign as the old value. */
float g = 2.5, *pg = &g, h = -0.0;
rom float rg = 4.5;
int i1, i2, i3, i4;
float f1, f2, f3, f4, g_after, h_after, l_after;
/* expect: i1 == 2 */
/* expect: i2 == 3 */
/* expect: i3 == 4 */
/* expect: i4 == 7 */
/* expect: f1:32 == 0x80000000 */
/* expect: f2:32 == 0x40900000 */
/* expect: f3:32 == 0x41040000 */
/* expect: f4:32 == 0x41100000 */
/* expect: g_after:32 == 0x40900000 */
/* expect: h_after:32 == 0xBF800000 */
/* expect: l_after:32 == 0x40C00000 */
/* expect: rg:32 == 0x40B00000 */
void loc(void) {
    float pad = 1.0, x = 7.5;
    i4 = x--;
    f4 = x-- + 2.5;
    l_after = x + pad - 0.5;
}
void main(void) {
    i1 = g++;
    i2 = (*pg)++;
    i3 = rg++;
    f1 = h-- * 2.0;
    f2 = g++ * 1.0;
    f3 = (*pg)-- * 1.5;
    g_after = g;
    h_after = h;
    loc();
}
