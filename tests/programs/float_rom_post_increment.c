/* (*rp)++ on a float in program memory, used as a value wherever one can
   go: a global, a frame local, an argument, a return value, the left and
   the right operand of float arithmetic and both sides of comparisons.
   Each use sees the old value, and the float is stepped by 1.0 each time;
   one (*rp)-- for comparison. */
rom float rf = 1.5;
rom float *rp = &rf;
float g, seen, ret, sum, prod, frame_copy, dec, after[3];
int lt, ge, gt;
/* expect: g:32 == 0x3FC00000 */          /* 1.5 */
/* expect: after[0]:32 == 0x40200000 */   /* 2.5 */
/* expect: frame_copy:32 == 0x40900000 */ /* 2.5 + 2.0 */
/* expect: seen:32 == 0x40600000 */       /* 3.5 */
/* expect: ret:32 == 0x40900000 */        /* 4.5 */
/* expect: sum:32 == 0x40B80000 */        /* 5.5 + 0.25 */
/* expect: prod:32 == 0x41500000 */       /* 2.0 * 6.5 */
/* expect: lt == 1 */                     /* 7.5 < 8.0 */
/* expect: ge == 0 */                     /* 8.5 >= 9.0 */
/* expect: gt == 1 */                     /* 10.0 > 9.5 */
/* expect: after[1]:32 == 0x41280000 */   /* 10.5 */
/* expect: dec:32 == 0x41280000 */        /* 10.5 */
/* expect: after[2]:32 == 0x41180000 */   /* 9.5 */
/* expect: rf:32 == 0x41180000 */
void take(float v) { seen = v; }
float step(void) { return (*rp)++; }
void frame(void) {
    float pad = 2.0, loc;
    loc = (*rp)++;
    frame_copy = loc + pad;
}
void main(void) {
    g = (*rp)++;
    after[0] = rf;
    frame();
    take((*rp)++);
    ret = step();
    sum = (*rp)++ + 0.25;
    prod = 2.0 * (*rp)++;
    lt = (*rp)++ < 8.0;
    ge = (*rp)++ >= 9.0;
    gt = 10.0 > (*rp)++;
    after[1] = *rp;
    dec = (*rp)--;
    after[2] = rf;
}
