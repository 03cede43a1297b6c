/* The old value of a step of a signed one-bit field (s.b++, s.b--, p->b++, and
   of a signed int field c) read into char, int and long locals, globals and
   arguments: the field holds 0 or -1, so the old value of a step from -1 is
   -1, not the truth value 1, however it is widened. Then the frame and
   program memory, prefix steps to -1, the stepped value in arithmetic, a
   comparison, a test, a negation and a condition, and an unsigned one-bit
   field (0 or 1) beside them; each step leaves the field at its new value and
   the field beside it alone. */

struct S {
    signed char b:1;
    unsigned char u:1;
    signed int c:1;
    unsigned char x:3;
};
struct S s = {-1, 1, -1, 5};
struct S *p = &s;
rom struct S rs = {-1, 1, -1, 6};
rom struct S *rp = &rs;
char gc;
int gi;
long gl;
char ac;
int ai;
long al;
int r[104];
long lr[17];

void takec(char v) { ac = v; }
void takei(int v) { ai = v; }
void takel(long v) { al = v; }

void main(void)
{
    char c;
    int i;
    long l;
    struct S t = {0, 0, 0, 2};

    s.b = -1; c = s.b++; r[0] = c; r[1] = s.b;  /* expect: r[0] == -1 */ /* expect: r[1] == 0 */
    s.b = -1; i = s.b++; r[2] = i; r[3] = s.b;  /* expect: r[2] == -1 */ /* expect: r[3] == 0 */
    s.b = -1; l = s.b++; lr[0] = l; r[4] = s.b;  /* expect: lr[0] == -1 */ /* expect: r[4] == 0 */
    s.b = -1; gc = s.b++; r[5] = gc; r[6] = s.b;  /* expect: r[5] == -1 */ /* expect: r[6] == 0 */
    s.b = -1; gi = s.b++; r[7] = gi; r[8] = s.b;  /* expect: r[7] == -1 */ /* expect: r[8] == 0 */
    s.b = -1; gl = s.b++; lr[1] = gl; r[9] = s.b;  /* expect: lr[1] == -1 */ /* expect: r[9] == 0 */
    s.b = -1; takec(s.b++); r[10] = ac; r[11] = s.b;  /* expect: r[10] == -1 */ /* expect: r[11] == 0 */
    s.b = -1; takei(s.b++); r[12] = ai; r[13] = s.b;  /* expect: r[12] == -1 */ /* expect: r[13] == 0 */
    s.b = -1; takel(s.b++); lr[2] = al; r[14] = s.b;  /* expect: lr[2] == -1 */ /* expect: r[14] == 0 */
    s.b = -1; c = s.b--; r[15] = c; r[16] = s.b;  /* expect: r[15] == -1 */ /* expect: r[16] == 0 */
    s.b = -1; i = s.b--; r[17] = i; r[18] = s.b;  /* expect: r[17] == -1 */ /* expect: r[18] == 0 */
    s.b = -1; l = s.b--; lr[3] = l; r[19] = s.b;  /* expect: lr[3] == -1 */ /* expect: r[19] == 0 */
    s.b = -1; gc = s.b--; r[20] = gc; r[21] = s.b;  /* expect: r[20] == -1 */ /* expect: r[21] == 0 */
    s.b = -1; gi = s.b--; r[22] = gi; r[23] = s.b;  /* expect: r[22] == -1 */ /* expect: r[23] == 0 */
    s.b = -1; gl = s.b--; lr[4] = gl; r[24] = s.b;  /* expect: lr[4] == -1 */ /* expect: r[24] == 0 */
    s.b = -1; takec(s.b--); r[25] = ac; r[26] = s.b;  /* expect: r[25] == -1 */ /* expect: r[26] == 0 */
    s.b = -1; takei(s.b--); r[27] = ai; r[28] = s.b;  /* expect: r[27] == -1 */ /* expect: r[28] == 0 */
    s.b = -1; takel(s.b--); lr[5] = al; r[29] = s.b;  /* expect: lr[5] == -1 */ /* expect: r[29] == 0 */
    p->b = -1; c = p->b++; r[30] = c; r[31] = s.b;  /* expect: r[30] == -1 */ /* expect: r[31] == 0 */
    p->b = -1; i = p->b++; r[32] = i; r[33] = s.b;  /* expect: r[32] == -1 */ /* expect: r[33] == 0 */
    p->b = -1; l = p->b++; lr[6] = l; r[34] = s.b;  /* expect: lr[6] == -1 */ /* expect: r[34] == 0 */
    p->b = -1; gc = p->b++; r[35] = gc; r[36] = s.b;  /* expect: r[35] == -1 */ /* expect: r[36] == 0 */
    p->b = -1; gi = p->b++; r[37] = gi; r[38] = s.b;  /* expect: r[37] == -1 */ /* expect: r[38] == 0 */
    p->b = -1; gl = p->b++; lr[7] = gl; r[39] = s.b;  /* expect: lr[7] == -1 */ /* expect: r[39] == 0 */
    p->b = -1; takec(p->b++); r[40] = ac; r[41] = s.b;  /* expect: r[40] == -1 */ /* expect: r[41] == 0 */
    p->b = -1; takei(p->b++); r[42] = ai; r[43] = s.b;  /* expect: r[42] == -1 */ /* expect: r[43] == 0 */
    p->b = -1; takel(p->b++); lr[8] = al; r[44] = s.b;  /* expect: lr[8] == -1 */ /* expect: r[44] == 0 */
    s.c = -1; c = s.c--; r[45] = c; r[46] = s.c;  /* expect: r[45] == -1 */ /* expect: r[46] == 0 */
    s.c = -1; i = s.c--; r[47] = i; r[48] = s.c;  /* expect: r[47] == -1 */ /* expect: r[48] == 0 */
    s.c = -1; l = s.c--; lr[9] = l; r[49] = s.c;  /* expect: lr[9] == -1 */ /* expect: r[49] == 0 */
    s.c = -1; gc = s.c--; r[50] = gc; r[51] = s.c;  /* expect: r[50] == -1 */ /* expect: r[51] == 0 */
    s.c = -1; gi = s.c--; r[52] = gi; r[53] = s.c;  /* expect: r[52] == -1 */ /* expect: r[53] == 0 */
    s.c = -1; gl = s.c--; lr[10] = gl; r[54] = s.c;  /* expect: lr[10] == -1 */ /* expect: r[54] == 0 */
    s.c = -1; takec(s.c--); r[55] = ac; r[56] = s.c;  /* expect: r[55] == -1 */ /* expect: r[56] == 0 */
    s.c = -1; takei(s.c--); r[57] = ai; r[58] = s.c;  /* expect: r[57] == -1 */ /* expect: r[58] == 0 */
    s.c = -1; takel(s.c--); lr[11] = al; r[59] = s.c;  /* expect: lr[11] == -1 */ /* expect: r[59] == 0 */
    p->c = -1; c = p->c++; r[60] = c; r[61] = s.c;  /* expect: r[60] == -1 */ /* expect: r[61] == 0 */
    p->c = -1; i = p->c++; r[62] = i; r[63] = s.c;  /* expect: r[62] == -1 */ /* expect: r[63] == 0 */
    p->c = -1; l = p->c++; lr[12] = l; r[64] = s.c;  /* expect: lr[12] == -1 */ /* expect: r[64] == 0 */
    p->c = -1; gc = p->c++; r[65] = gc; r[66] = s.c;  /* expect: r[65] == -1 */ /* expect: r[66] == 0 */
    p->c = -1; gi = p->c++; r[67] = gi; r[68] = s.c;  /* expect: r[67] == -1 */ /* expect: r[68] == 0 */
    p->c = -1; gl = p->c++; lr[13] = gl; r[69] = s.c;  /* expect: lr[13] == -1 */ /* expect: r[69] == 0 */
    p->c = -1; takec(p->c++); r[70] = ac; r[71] = s.c;  /* expect: r[70] == -1 */ /* expect: r[71] == 0 */
    p->c = -1; takei(p->c++); r[72] = ai; r[73] = s.c;  /* expect: r[72] == -1 */ /* expect: r[73] == 0 */
    p->c = -1; takel(p->c++); lr[14] = al; r[74] = s.c;  /* expect: lr[14] == -1 */ /* expect: r[74] == 0 */
    t.b = -1; i = t.b++; r[75] = i; r[76] = t.b;  /* expect: r[75] == -1 */ /* expect: r[76] == 0 */
    t.c = -1; l = t.c--; lr[15] = l; r[77] = t.c;  /* expect: lr[15] == -1 */ /* expect: r[77] == 0 */
    rs.b = -1; i = rs.b++; r[78] = i; r[79] = rs.b;  /* expect: r[78] == -1 */ /* expect: r[79] == 0 */
    rs.c = -1; c = rp->c--; r[80] = c; r[81] = rs.c;  /* expect: r[80] == -1 */ /* expect: r[81] == 0 */
    s.b = 0; i = ++s.b; r[82] = i; r[83] = s.b;  /* expect: r[82] == -1 */ /* expect: r[83] == -1 */
    s.b = 0; l = --p->b; lr[16] = l; r[84] = s.b;  /* expect: lr[16] == -1 */ /* expect: r[84] == -1 */
    s.c = 0; takei(++s.c); r[85] = ai; r[86] = s.c;  /* expect: r[85] == -1 */ /* expect: r[86] == -1 */
    rs.b = 0; i = --rp->b; r[87] = i; r[88] = rs.b;  /* expect: r[87] == -1 */ /* expect: r[88] == -1 */
    s.b = -1; i = s.b++ + 5; r[89] = i;  /* expect: r[89] == 4 */
    s.c = -1; i = 3 * p->c--; r[90] = i;  /* expect: r[90] == -3 */
    s.b = -1; i = s.b++ < 0; r[91] = i;  /* expect: r[91] == 1 */
    s.b = -1; i = 7; if (s.b++) i = 9; r[92] = i; r[93] = s.b;  /* expect: r[92] == 9 */ /* expect: r[93] == 0 */
    s.b = -1; i = !p->b--; r[94] = i; r[95] = s.b;  /* expect: r[94] == 0 */ /* expect: r[95] == 0 */
    s.c = -1; i = s.c++ ? 2 : 3; r[96] = i;  /* expect: r[96] == 2 */
    s.u = 1; i = s.u++; r[97] = i; r[98] = s.u;  /* expect: r[97] == 1 */ /* expect: r[98] == 0 */
    s.u = 0; c = --p->u; r[99] = c; r[100] = s.u;  /* expect: r[99] == 1 */ /* expect: r[100] == 1 */
    r[101] = s.x; r[102] = rs.x; r[103] = t.x;  /* expect: r[101] == 5 */ /* expect: r[102] == 6 */ /* expect: r[103] == 2 */
}
