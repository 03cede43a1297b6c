/* Library multiply, divide and modulo: the right operand's code runs before
   the destination of a compound assignment is read, results of nested calls
   feed further calls, a discarded result leaves the stack balanced, and the
   signs of quotient and remainder follow C for every sign combination. */

int x = 100;
long lx = 100000L;
signed char sc = 100;
int r_call;
long r_lcall;
signed char r_sc;
signed char r_nested;
unsigned char r_w;
signed char qa[4], ra[4];
int qi[4], ri[4];
long ql[4], rl[4];
short long qs[4], rs[4];
signed char ncalls;

int bump_x(void) { x = 700; ncalls++; return 7; }
long bump_lx(void) { lx = -1400000L; ncalls++; return 7; }
signed char bump_sc(void) { sc = -90; ncalls++; return 9; }

signed char a8 = 7, b8 = 17, c8 = 5;
unsigned char u8a = 200, u8b = 7;
signed char sx[4] = {7, -7, 7, -7};
signed char sy[4] = {2, 2, -2, -2};

/* expect: r_call == 100 */
/* expect: x == 100 */
/* expect: r_lcall == -200000 */
/* expect: r_sc == -10 */
/* expect: ncalls == 3 */
/* expect: r_nested == 1 */
/* expect: r_w == 4 */
/* expect: qa[0] == 3 */
/* expect: qa[1] == -3 */
/* expect: qa[2] == -3 */
/* expect: qa[3] == 3 */
/* expect: ra[0] == 1 */
/* expect: ra[1] == -1 */
/* expect: ra[2] == 1 */
/* expect: ra[3] == -1 */
/* expect: qi[0] == 3 */
/* expect: qi[1] == -3 */
/* expect: qi[2] == -3 */
/* expect: qi[3] == 3 */
/* expect: ri[0] == 1 */
/* expect: ri[1] == -1 */
/* expect: ri[2] == 1 */
/* expect: ri[3] == -1 */
/* expect: qs[1]:24 == -3 */
/* expect: rs[1]:24 == -1 */
/* expect: qs[2]:24 == -3 */
/* expect: rs[2]:24 == 1 */
/* expect: ql[0] == 3 */
/* expect: ql[1] == -3 */
/* expect: ql[2] == -3 */
/* expect: ql[3] == 3 */
/* expect: rl[0] == 1 */
/* expect: rl[1] == -1 */
/* expect: rl[2] == 1 */
/* expect: rl[3] == -1 */
void main(void) {
    unsigned char i;
    /* the call changes the destination before it is read: 700 / 7 */
    x /= bump_x();
    r_call = x;
    x = 100;
    lx /= bump_lx();
    r_lcall = lx;
    sc /= bump_sc();
    r_sc = sc;
    /* b % (a / c) ... a / c = 1, 17 % 1 = 0; then a % (b / c) = 7 % 3 = 1 */
    r_nested = a8 % (b8 / c8);
    /* an 8-bit remainder used at once, and results thrown away */
    r_w = u8a % u8b + 0;
    a8 / c8;
    lx / x;
    for (i = 0; i < 4; i++) {
        qa[i] = sx[i] / sy[i];
        ra[i] = sx[i] % sy[i];
        qi[i] = (int)sx[i] / (int)sy[i];
        ri[i] = (int)sx[i] % (int)sy[i];
        qs[i] = (short long)sx[i] / (short long)sy[i];
        rs[i] = (short long)sx[i] % (short long)sy[i];
        ql[i] = (long)sx[i] / (long)sy[i];
        rl[i] = (long)sx[i] % (long)sy[i];
    }
}
