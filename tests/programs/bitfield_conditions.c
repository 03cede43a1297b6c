/* One-bit fields as conditions, plain and negated, in data memory, in the
   frame, through a pointer and in program memory, and the steps of a
   one-bit field through a pointer tested before (postfix) and after
   (prefix) the step; one-bit fields compared with 1 (a signed one, 0 or -1,
   never equals it). */

struct flags {
    unsigned a:1;
    unsigned b:1;
    signed c:1;
    unsigned pad:4;
    unsigned h:1;
};
struct flags g = {1, 0, -1, 5, 1};
struct flags *p = &g;
rom struct flags rg = {0, 1, 0, 2, 1};
rom struct flags *rp = &rg;
unsigned char r[21];

void main(void)
{
    struct flags l;
    l = g;
    r[0] = g.a ? 1 : 2;     /* expect: r[0] == 1 */
    r[1] = !g.b ? 1 : 2;    /* expect: r[1] == 1 */
    r[2] = p->c ? 1 : 2;    /* expect: r[2] == 1 */
    r[3] = !p->h ? 1 : 2;   /* expect: r[3] == 2 */
    r[4] = rg.a ? 1 : 2;    /* expect: r[4] == 2 */
    r[5] = !rp->b ? 1 : 2;  /* expect: r[5] == 2 */
    r[6] = l.h ? 1 : 2;     /* expect: r[6] == 1 */
    r[7] = p->a++ ? 1 : 2;  /* expect: r[7] == 1 */
    r[8] = ++p->a ? 1 : 2;  /* expect: r[8] == 1 */
    r[9] = p->b-- ? 1 : 2;  /* expect: r[9] == 2 */
    r[10] = --p->b ? 1 : 2; /* expect: r[10] == 2 */
    r[11] = rp->a++ ? 1 : 2; /* expect: r[11] == 2 */
    r[12] = ++rp->a ? 1 : 2; /* expect: r[12] == 2 */
    r[13] = g.pad;           /* expect: r[13] == 5 */
    r[14] = rg.pad;          /* expect: r[14] == 2 */
    r[15] = (g.c == 1);      /* expect: r[15] == 0 */
    r[16] = (p->c != 1);     /* expect: r[16] == 1 */
    r[17] = (1 == l.c) ? 1 : 2;   /* expect: r[17] == 2 */
    r[18] = (g.c == -1);     /* expect: r[18] == 1 */
    r[19] = (g.a == 1);      /* expect: r[19] == 1 */
    r[20] = (rp->b == 1) ? 1 : 2; /* expect: r[20] == 1 */
}
