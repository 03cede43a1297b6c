/* A value left in a scratch place (the product, the table latch) by one
   operand's code must survive the code of the operand that runs after it:
   library calls, in-line multiplies, frame assignments whose code multiplies,
   pointer code of a one-bit field store. */
unsigned char a = 5, c = 3, k = 7;
unsigned int b = 1000;
int d[4] = {12, 260, 101, 99};
int *p = d;
unsigned char i = 2, one = 1;
int v = -3;
struct bits { unsigned f : 1; unsigned g : 1; } s, t[3], *q = &t[1];
unsigned char n = 1;

static unsigned int f(void) { return 21; }

unsigned int rx, ry, rz, rw, rv;
int sx, sy, sz;
unsigned char lt, gt, ult, ugt, low;
unsigned char bf1, bf2, bfs;

void main(void)
{
    unsigned int x, y, z, w, u;
    int e, g, h;
    unsigned char m8, l1, l2, l3, l4;
    signed char sm;

    /* A 16-bit product by the library and a right operand left in PRODL:PRODH. */
    x = b * a + c * 7;
    y = b * a + (1 << c);
    z = b * a + f();
    w = b * a - c * 7;
    u = b * a - f();
    rx = x; ry = y; rz = z; rw = w; rv = u;

    /* In-line multiplies after the right operand's product. */
    e = v * 10 + (1 << one);
    g = p[i] + (1 << one);
    h = p[i] - (1 << one);
    sx = e; sy = g; sz = h;

    /* The low byte of a sum whose left operand is a frame assignment that
       multiplies. */
    m8 = (unsigned char)((x = b * a) + c * 7);
    low = m8;

    /* 8-bit comparisons of a product with a frame assignment that multiplies. */
    sm = -2;
    l1 = (signed char)(c * k) < (sm *= (signed char)k);
    l2 = (signed char)(c * k) > (sm *= (signed char)one);
    m8 = 4;
    l3 = (unsigned char)(c * k) < (m8 *= k);
    l4 = (unsigned char)(c * k) > (m8 *= one);
    lt = l1; gt = l2; ult = l3; ugt = l4;

    /* A one-bit field stored through a pointer whose code multiplies, from
       a field toggled in place. */
    s.f = 0;
    t[n * 2].g = (s.f = !s.f);
    q->f = !(s.f = !s.f);
    bf1 = t[2].g; bf2 = t[1].f; bfs = s.f;
}
/* expect: rx == 5021 */ /* expect: ry == 5008 */ /* expect: rz == 5021 */
/* expect: rw == 4979 */ /* expect: rv == 4979 */
/* expect: sx == -28 */ /* expect: sy == 103 */ /* expect: sz == 99 */
/* expect: low == 157 */
/* expect: lt == 0 */ /* expect: gt == 1 */ /* expect: ult == 1 */ /* expect: ugt == 0 */
/* expect: bf1 == 1 */ /* expect: bf2 == 1 */ /* expect: bfs == 0 */
