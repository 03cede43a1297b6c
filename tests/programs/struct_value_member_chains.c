/* Bit-fields and members of structure members of structure values that are
   no object, in forms the generated families do not take: the reported
   (c ? rs : rs2).s1.f1 of structures in program memory, a union level, a
   member four levels deep, a signed bit-field, and such members read in a
   condition, in arithmetic and as an argument. */

struct S1 { unsigned char f1:3; unsigned char f2:5; };
struct S { unsigned char a; struct S1 s1; };
union U { struct S1 s; unsigned char c; };
struct H { unsigned char a; union U u; };
struct L3 { unsigned char z; struct S1 s1; };
struct L2 { struct L3 l3; };
struct L1 { unsigned char y; struct L2 l2; };
struct L0 { struct L1 l1; };
struct G { signed char g:4; signed char h:4; };
struct T { unsigned char pad; struct G gg; };

rom struct S rs = { 1, { 5, 17 } };
rom struct S rs2 = { 2, { 3, 30 } };
far rom struct H fh = { 3, { { 6, 9 } } };
rom struct H rh = { 4, { { 2, 21 } } };
rom struct L0 deep = { { 7, { { 8, { 4, 11 } } } } };
rom struct L0 deep2 = { { 9, { { 10, { 1, 19 } } } } };
rom struct T rt = { 5, { -3, 6 } };
rom struct T rt2 = { 6, { 7, -8 } };
struct S ds;

unsigned char c, n, r[12];
signed char sg[2];

static unsigned char twice(unsigned char v) { return v + v; }
static struct S pick(unsigned char k) { n++; return k ? rs : rs2; }

void main(void)
{
    c = 1;
    r[0] = (c ? rs : rs2).s1.f1;                /* expect: r[0] == 5 */
    r[1] = (!c ? rs : rs2).s1.f2;               /* expect: r[1] == 30 */
    r[2] = (c ? fh : rh).u.s.f2;                /* expect: r[2] == 9 */
    r[3] = (c ? rh : fh).u.s.f1;                /* expect: r[3] == 2 */
    r[4] = (c ? deep : deep2).l1.l2.l3.s1.f2;   /* expect: r[4] == 11 */
    r[5] = (n++, c ? deep2 : deep).l1.l2.l3.s1.f1; /* expect: r[5] == 1 */
    if ((c ? rs2 : rs).s1.f1 == 3)
        r[6] = 1;                               /* expect: r[6] == 1 */
    r[7] = (c ? rs : rs2).s1.f2 + (c ? rs2 : rs).s1.f1; /* expect: r[7] == 20 */
    r[8] = twice((c ? rs : rs2).s1.f1);         /* expect: r[8] == 10 */
    r[9] = (ds = rs2).s1.f2;                    /* expect: r[9] == 30 */
    r[10] = pick(c).s1.f2;                      /* expect: r[10] == 17 */
    r[11] = (c ? deep : deep2).l1.l2.l3.z;      /* expect: r[11] == 8 */
    sg[0] = (c ? rt : rt2).gg.g;                /* expect: sg[0] == -3 */
    sg[1] = (c ? rt2 : rt).gg.h;                /* expect: sg[1] == -8 */
    /* expect: n == 2 */
}
