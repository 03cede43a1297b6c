/* Signed % by negative constants into and out of access RAM: 16-bit values
   computed in an access-bank destination, and 24- and 32-bit compound
   remainders through data and program-memory pointers whose value goes to
   an access-bank variable, with dividends of both signs. (The access bank
   holds no variables in extended mode.) */
/* modes: traditional */
#pragma udata access near_vars
near int ni[2], nr16[2];
near short long nr24[4];
near long nr32[4];
#pragma udata
short long s[2] = {77777, -77777};
long l[2] = {123456789, -123456789};
rom short long rs = -100003;
rom long rl = 1000000007;
short long *ps = s;
long *pl = l;
/* expect: nr16[0] == 2 */ /* expect: nr16[1] == -2 */
/* expect: nr24[0]:24 == 777 */ /* expect: s[0]:24 == 777 */ /* expect: nr24[1]:24 == -1 */ /* expect: rs:24 == -1 */
/* expect: nr32[0] == 789 */ /* expect: l[0] == 789 */ /* expect: nr32[1] == 7 */ /* expect: rl == 7 */
/* expect: ni[1] == -34 */ /* expect: nr24[2]:24 == -7 */ /* expect: nr24[3]:24 == 1 */
/* expect: nr32[2] == -9 */ /* expect: nr32[3] == -2 */
void main(void) {
    ni[0] = 1234;
    ni[1] = -1234;
    nr16[0] = ni[0] % -4;
    nr16[1] = ni[1] % -4;
    ni[1] %= -100;
    nr24[0] = (*ps %= -1000);
    nr24[1] = (rs %= -7);
    nr32[0] = (*pl %= -1000);
    nr32[1] = (rl %= -1000);
    nr24[2] = s[1] % -10;
    nr24[3] = 100003;
    nr24[3] %= -7;
    nr32[2] = l[1] % -10;
    nr32[3] = -1000000007;
    nr32[3] %= -5;
}
