/* Negations of one-bit fields (! and ~, once and twice) as values and in
   conditions, in data memory, through pointers and in program memory, the
   fields as expression statements, a field widened and narrowed again, and
   fields of a far program-memory structure. */

struct bits {
    unsigned a:1;
    signed b:1;
    unsigned c:3;
    unsigned d:1;
    signed e:2;
};
struct bits s = {1, -1, 6, 0, -2};
struct bits *p = &s;
rom struct bits rs = {0, -1, 5, 1, 1};
rom struct bits *rp = &rs;
far rom struct bits fs = {1, 0, 3, 1, -1};
far rom struct bits *fp = &fs;
int r[32];

void main(void)
{
    p->a;
    rp->b;
    p->c;
    rp->c;
    s.a;
    r[0] = !s.a;             /* expect: r[0] == 0 */
    r[1] = !!s.a;            /* expect: r[1] == 1 */
    r[2] = !s.d;             /* expect: r[2] == 1 */
    r[3] = !p->a;            /* expect: r[3] == 0 */
    r[4] = !!p->b;           /* expect: r[4] == 1 */
    r[5] = !rp->a;           /* expect: r[5] == 1 */
    r[6] = !!rp->d;          /* expect: r[6] == 1 */
    r[7] = (char)(int)s.a;   /* expect: r[7] == 1 */
    r[8] = (unsigned char)(unsigned int)s.d;  /* expect: r[8] == 0 */
    r[9] = fs.c;             /* expect: r[9] == 3 */
    r[10] = fs.e;            /* expect: r[10] == -1 */
    r[11] = fp->a;           /* expect: r[11] == 1 */
    r[12] = fp->c;           /* expect: r[12] == 3 */
    r[13] = !fp->d;          /* expect: r[13] == 0 */
    r[14] = fs.d;            /* expect: r[14] == 1 */
    if (!p->d) r[15] = 1; else r[15] = 2;   /* expect: r[15] == 1 */
    if (!rp->d) r[16] = 1; else r[16] = 2;  /* expect: r[16] == 2 */
    if (p->a) r[17] = 1; else r[17] = 2;    /* expect: r[17] == 1 */
    if (rp->a) r[18] = 1; else r[18] = 2;   /* expect: r[18] == 2 */
    r[19] = ~p->a;           /* expect: r[19] == 0xFE */  /* ~ of the byte value, not a negation */
    r[20] = p->e;            /* expect: r[20] == -2 */
    r[21] = rp->e;           /* expect: r[21] == 1 */
}
