/* Members and bit-fields of structures of 2, 3 and 4 bytes read straight
   from the calls that return them, above the low two bytes too, a long
   member compared right after its call, two calls in one expression and a
   call through a pointer. */

struct l { long i; };
struct ii { int a; int b; };
struct cc { char a, b, c, d; };
struct t3 { char a; int b; };
struct bf { unsigned lo : 4; unsigned mid : 8; unsigned one : 1; unsigned rest : 3; char last; };

struct l fl(void) { struct l r; r.i = 0x11223344; return r; }
struct ii fi(void) { struct ii r; r.a = 0x1234; r.b = 0x5678; return r; }
struct cc fc(void) { struct cc r; r.a = 1; r.b = 2; r.c = 3; r.d = 4; return r; }
struct t3 f3(void) { struct t3 r; r.a = 9; r.b = 0x0A0B; return r; }
struct bf fb(void)
{
    struct bf r;
    r.lo = 3; r.mid = 0xAB; r.one = 1; r.rest = 5; r.last = 7;
    return r;
}

struct ii (*pfi)(void) = fi;

long rl;
int ra, rb, r3, rmid, rsum, rptr;
char rc, rd, r3a, eq, rone, rrest, rlast;

void main(void)
{
    rl = fl().i;
    ra = fi().a;
    rb = fi().b;
    rc = fc().c;
    rd = fc().d;
    r3 = f3().b;
    r3a = f3().a;
    eq = fl().i == 0x11223344;
    rmid = fb().mid;
    rone = fb().one;
    rrest = fb().rest;
    rlast = fb().last;
    rsum = fi().a + fi().b;
    rptr = pfi().b;
}
/* expect: rl == 0x11223344 */
/* expect: ra == 0x1234 */
/* expect: rb == 0x5678 */
/* expect: rc == 3 */
/* expect: rd == 4 */
/* expect: r3 == 0x0A0B */
/* expect: r3a == 9 */
/* expect: eq == 1 */
/* expect: rmid == 0xAB */
/* expect: rone == 1 */
/* expect: rrest == 5 */
/* expect: rlast == 7 */
/* expect: rsum == 0x68AC */
/* expect: rptr == 0x5678 */
