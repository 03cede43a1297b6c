/* Signed % by negative constants of 8, 16, 24 and 32 bits: as values and
   in compound assignments, in RAM, in the frame and through pointers into
   data and program memory, with dividends of both signs and the most
   negative divisor of each width. C90 truncates the quotient toward zero:
   the remainder takes the dividend's sign, whatever the divisor's. */
signed char c[8] = {37, -37, 100, -100, 127, -128, -100, 77};
int i[8] = {1234, -1234, 32767, -32768, 9, -9, 30001, -30001};
short long s[6] = {100003, -100003, 8388607, -8388608, 77777, -77777};
long l[6] = {1000000007, -1000000007, 2147483647, -2147483647 - 1, 123456789, -123456789};
rom signed char rc8 = -100;
rom int ri[2] = {1234, -1234};
rom short long rs[2] = {100003, -100003};
rom long rl[2] = {1000000007, -1000000007};
signed char *pc = &c[6];
int *pi = &i[4];
short long *ps = &s[4];
long *pl = &l[4];
signed char rc[6];
int r16[10];
short long r24[7];
long r32[7];
/* expect: rc[0] == 7 */ /* expect: rc[1] == -7 */ /* expect: c[2] == 2 */ /* expect: c[3] == -2 */
/* expect: c[4] == 127 */ /* expect: c[5] == 0 */ /* expect: c[6] == -1 */ /* expect: rc[2] == -1 */
/* expect: rc8 == -2 */ /* expect: rc[3] == -2 */ /* expect: rc[4] == 77 */ /* expect: rc[5] == 5 */
/* expect: r16[0] == 4 */ /* expect: r16[1] == -4 */
/* expect: i[2] == 767 */ /* expect: i[3] == -768 */ /* expect: i[4] == 1 */ /* expect: r16[2] == 1 */
/* expect: i[5] == -1 */ /* expect: r16[3] == -1 */ /* expect: ri[1] == -34 */ /* expect: r16[4] == -34 */
/* expect: r16[5] == -1234 */ /* expect: r16[6] == 30001 */ /* expect: r16[7] == -4 */ /* expect: r16[8] == -34 */
/* expect: r16[9] == 34 */
/* expect: r24[0]:24 == 3 */ /* expect: r24[1]:24 == -3 */ /* expect: s[2]:24 == 607 */ /* expect: s[3]:24 == -608 */
/* expect: s[4]:24 == 777 */ /* expect: r24[6]:24 == 777 */ /* expect: s[5]:24 == -777 */ /* expect: r24[2]:24 == -777 */
/* expect: rs[0]:24 == 1 */ /* expect: rs[1]:24 == -1 */ /* expect: r24[3]:24 == -1 */ /* expect: r24[4]:24 == 100003 */
/* expect: r24[5]:24 == -13 */
/* expect: r32[0] == 7 */ /* expect: r32[1] == -7 */ /* expect: l[2] == 65535 */ /* expect: l[3] == -648 */
/* expect: l[4] == 789 */ /* expect: r32[6] == 789 */ /* expect: l[5] == -789 */ /* expect: r32[2] == -789 */
/* expect: rl[0] == 7 */ /* expect: rl[1] == -7 */ /* expect: r32[3] == -7 */ /* expect: r32[4] == -1000000007 */
/* expect: r32[5] == 123 */
void frame(void) {
    signed char pad = 3, fc = -77;
    int fi = -1234;
    short long fs = -100013;
    long fl = 1000000123;
    fc %= -9;
    rc[3] = fc + pad;
    fi %= -100;
    r16[7] = fi % -10;
    r16[8] = fi;
    fs %= -100;
    r24[5] = fs;
    fl %= -1000;
    r32[5] = fl;
}
void main(void) {
    rc[0] = c[0] % -10;
    rc[1] = c[1] % -10;
    c[2] %= -7;
    c[3] %= -7;
    c[4] %= -128;
    c[5] %= -128;
    rc[2] = (*pc %= -3);
    *pc %= -128;
    rc8 %= -7;
    rc[4] = c[7] % -128;
    rc[5] = (signed char)(c[7] % -8);
    r16[0] = i[0] % -10;
    r16[1] = i[1] % -10;
    i[2] %= -1000;
    i[3] %= -1000;
    r16[2] = (*pi %= -4);
    r16[3] = (i[5] %= -4);
    r16[4] = (ri[1] %= -100);
    r16[5] = i[1] % (-32767 - 1);
    r16[6] = i[6] % (-32767 - 1);
    r16[9] = -i[1] % -100;
    r24[0] = s[0] % -10;
    r24[1] = s[1] % -10;
    s[2] %= -1000;
    s[3] %= -1000;
    r24[6] = (*ps %= -1000);
    r24[2] = (s[5] %= -1000);
    rs[0] %= -7;
    r24[3] = (rs[1] %= -7);
    r24[4] = s[0] % (-8388607 - 1);
    r32[0] = l[0] % -10;
    r32[1] = l[1] % -10;
    l[2] %= -65536;
    l[3] %= -1000;
    r32[6] = (*pl %= -1000);
    r32[2] = (l[5] %= -1000);
    rl[0] %= -1000;
    r32[3] = (rl[1] %= -1000);
    r32[4] = l[1] % (-2147483647 - 1);
    frame();
}
