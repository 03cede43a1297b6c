/* 24- and 32-bit *=, /=, %= by constants through data and program-memory pointers, values used (a constant divisor 0 is left out: the
   compilers differ there, the library is not called for it here) */
short long a24[12] = {1000, 1000, 1000, 1000, 1000, 1000, -1000, -1000, 1000, 1000, 1000, 1000};
long a32[12] = {100000, 100000, 100000, 100000, 100000, 100000, -100000, -100000, 100000, 100000, 100000, 100000};
unsigned short long u24[4] = {1000, 1000, 1000, 1000};
unsigned long u32[4] = {100000, 100000, 100000, 100000};
short long r24[12]; long r32[12]; unsigned short long ru24[4]; unsigned long ru32[4];
void main(void) {
    short long *p = a24; long *q = a32; unsigned short long *pu = u24; unsigned long *qu = u32;
    r24[0] = (p[0] *= 0); r24[1] = (p[1] *= 1); r24[2] = (p[2] *= 8); r24[3] = (p[3] *= -2); r24[4] = (p[4] *= 5);
    r24[6] = (p[6] /= 8); r24[7] = (p[7] %= 7); r24[8] = (p[8] /= -3); r24[9] = (p[9] %= -7);
    r32[0] = (q[0] *= 0); r32[1] = (q[1] *= 1); r32[2] = (q[2] *= 8); r32[3] = (q[3] *= -2); r32[4] = (q[4] *= 5);
    r32[6] = (q[6] /= 8); r32[7] = (q[7] %= 7); r32[8] = (q[8] /= -3); r32[9] = (q[9] %= -7);
    ru24[0] = (pu[0] /= 8); ru24[1] = (pu[1] %= 16); ru24[2] = (pu[2] *= 0); ru24[3] = (pu[3] %= 1);
    ru32[0] = (qu[0] /= 8); ru32[1] = (qu[1] %= 16); ru32[2] = (qu[2] *= 0); ru32[3] = (qu[3] %= 1);
}
/* expect: r24[0]:24 == 0 */ /* expect: a24[0]:24 == 0 */ /* expect: r24[1]:24 == 1000 */ /* expect: r24[2]:24 == 8000 */
/* expect: r24[3]:24 == -2000 */ /* expect: r24[4]:24 == 5000 */ 
/* expect: r24[6]:24 == -125 */ /* expect: r24[7]:24 == -6 */ /* expect: r24[8]:24 == -333 */ /* expect: r24[9]:24 == 6 */
/* expect: a24[6]:24 == -125 */ /* expect: a24[7]:24 == -6 */ /* expect: a24[9]:24 == 6 */
/* expect: r32[0] == 0 */ /* expect: a32[0] == 0 */ /* expect: r32[1] == 100000 */ /* expect: r32[2] == 800000 */
/* expect: r32[3] == -200000 */ /* expect: r32[4] == 500000 */ 
/* expect: r32[6] == -12500 */ /* expect: r32[7] == -5 */ /* expect: r32[8] == -33333 */ /* expect: r32[9] == 5 */
/* expect: ru24[0]:24 == 125 */ /* expect: ru24[1]:24 == 8 */ /* expect: ru24[2]:24 == 0 */ /* expect: ru24[3]:24 == 0 */ /* expect: u24[3]:24 == 0 */
/* expect: ru32[0] == 12500 */ /* expect: ru32[1] == 0 */ /* expect: ru32[2] == 0 */ /* expect: ru32[3] == 0 */ /* expect: u32[1] == 0 */
