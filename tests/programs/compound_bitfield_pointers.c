/* Compound assignments to bit-fields reached through pointers, in data
   memory (FSR0) and in program memory (TBLPTR): an unsigned field at
   bit 0 and a signed one above another field, each operation with a
   banked operand; the value of the assignment is the new field value
   (sign-extended for the signed field) and the other fields keep
   theirs. */

struct tb { unsigned int a:3; unsigned int b:1; int c:4; };

unsigned char v3 = 3, v10 = 0x0A;
struct tb *ps;
rom struct tb *rs;
struct tb t1 = { 5, 1, -3 };
signed char r1, a1, b1, c1;
struct tb t2 = { 5, 1, -3 };
signed char r2, a2, b2, c2;
struct tb t3 = { 5, 1, -3 };
signed char r3, a3, b3, c3;
struct tb t4 = { 5, 1, -3 };
signed char r4, a4, b4, c4;
struct tb t5 = { 5, 1, -3 };
signed char r5, a5, b5, c5;
struct tb t6 = { 5, 1, -3 };
signed char r6, a6, b6, c6;
struct tb t7 = { 5, 1, -3 };
signed char r7, a7, b7, c7;
struct tb t8 = { 5, 1, -3 };
signed char r8, a8, b8, c8;
struct tb t9 = { 5, 1, -3 };
signed char r9, a9, b9, c9;
struct tb t10 = { 5, 1, -3 };
signed char r10, a10, b10, c10;
struct tb t11 = { 5, 1, -3 };
signed char r11, a11, b11, c11;
struct tb t12 = { 5, 1, -3 };
signed char r12, a12, b12, c12;
signed char r13, a13, b13, c13;
signed char r14, a14, b14, c14;
signed char r15, a15, b15, c15;
signed char r16, a16, b16, c16;
signed char r17, a17, b17, c17;
signed char r18, a18, b18, c18;
signed char r19, a19, b19, c19;
signed char r20, a20, b20, c20;
signed char r21, a21, b21, c21;
signed char r22, a22, b22, c22;
signed char r23, a23, b23, c23;
signed char r24, a24, b24, c24;
rom struct tb t13 = { 5, 1, -3 };
rom struct tb t14 = { 5, 1, -3 };
rom struct tb t15 = { 5, 1, -3 };
rom struct tb t16 = { 5, 1, -3 };
rom struct tb t17 = { 5, 1, -3 };
rom struct tb t18 = { 5, 1, -3 };
rom struct tb t19 = { 5, 1, -3 };
rom struct tb t20 = { 5, 1, -3 };
rom struct tb t21 = { 5, 1, -3 };
rom struct tb t22 = { 5, 1, -3 };
rom struct tb t23 = { 5, 1, -3 };
rom struct tb t24 = { 5, 1, -3 };

void main(void)
{
    ps = &t1; r1 = (ps->a += v3);  /* expect: r1 == 0 */
    a1 = ps->a; b1 = ps->b; c1 = ps->c;  /* expect: a1 == 0 */ /* expect: b1 == 1 */ /* expect: c1 == -3 */
    ps = &t2; r2 = (ps->a -= v3);  /* expect: r2 == 2 */
    a2 = ps->a; b2 = ps->b; c2 = ps->c;  /* expect: a2 == 2 */ /* expect: b2 == 1 */ /* expect: c2 == -3 */
    ps = &t3; r3 = (ps->a &= v10);  /* expect: r3 == 0 */
    a3 = ps->a; b3 = ps->b; c3 = ps->c;  /* expect: a3 == 0 */ /* expect: b3 == 1 */ /* expect: c3 == -3 */
    ps = &t4; r4 = (ps->a |= v3);  /* expect: r4 == 7 */
    a4 = ps->a; b4 = ps->b; c4 = ps->c;  /* expect: a4 == 7 */ /* expect: b4 == 1 */ /* expect: c4 == -3 */
    ps = &t5; r5 = (ps->a ^= v3);  /* expect: r5 == 6 */
    a5 = ps->a; b5 = ps->b; c5 = ps->c;  /* expect: a5 == 6 */ /* expect: b5 == 1 */ /* expect: c5 == -3 */
    ps = &t6; r6 = (ps->a *= v3);  /* expect: r6 == 7 */
    a6 = ps->a; b6 = ps->b; c6 = ps->c;  /* expect: a6 == 7 */ /* expect: b6 == 1 */ /* expect: c6 == -3 */
    ps = &t7; r7 = (ps->c += v3);  /* expect: r7 == 0 */
    a7 = ps->a; b7 = ps->b; c7 = ps->c;  /* expect: a7 == 5 */ /* expect: b7 == 1 */ /* expect: c7 == 0 */
    ps = &t8; r8 = (ps->c -= v3);  /* expect: r8 == -6 */
    a8 = ps->a; b8 = ps->b; c8 = ps->c;  /* expect: a8 == 5 */ /* expect: b8 == 1 */ /* expect: c8 == -6 */
    ps = &t9; r9 = (ps->c &= v10);  /* expect: r9 == -8 */
    a9 = ps->a; b9 = ps->b; c9 = ps->c;  /* expect: a9 == 5 */ /* expect: b9 == 1 */ /* expect: c9 == -8 */
    ps = &t10; r10 = (ps->c |= v3);  /* expect: r10 == -1 */
    a10 = ps->a; b10 = ps->b; c10 = ps->c;  /* expect: a10 == 5 */ /* expect: b10 == 1 */ /* expect: c10 == -1 */
    ps = &t11; r11 = (ps->c ^= v3);  /* expect: r11 == -2 */
    a11 = ps->a; b11 = ps->b; c11 = ps->c;  /* expect: a11 == 5 */ /* expect: b11 == 1 */ /* expect: c11 == -2 */
    ps = &t12; r12 = (ps->c *= v3);  /* expect: r12 == 7 */
    a12 = ps->a; b12 = ps->b; c12 = ps->c;  /* expect: a12 == 5 */ /* expect: b12 == 1 */ /* expect: c12 == 7 */
    rs = &t13; r13 = (rs->a += v3);  /* expect: r13 == 0 */
    a13 = rs->a; b13 = rs->b; c13 = rs->c;  /* expect: a13 == 0 */ /* expect: b13 == 1 */ /* expect: c13 == -3 */
    rs = &t14; r14 = (rs->a -= v3);  /* expect: r14 == 2 */
    a14 = rs->a; b14 = rs->b; c14 = rs->c;  /* expect: a14 == 2 */ /* expect: b14 == 1 */ /* expect: c14 == -3 */
    rs = &t15; r15 = (rs->a &= v10);  /* expect: r15 == 0 */
    a15 = rs->a; b15 = rs->b; c15 = rs->c;  /* expect: a15 == 0 */ /* expect: b15 == 1 */ /* expect: c15 == -3 */
    rs = &t16; r16 = (rs->a |= v3);  /* expect: r16 == 7 */
    a16 = rs->a; b16 = rs->b; c16 = rs->c;  /* expect: a16 == 7 */ /* expect: b16 == 1 */ /* expect: c16 == -3 */
    rs = &t17; r17 = (rs->a ^= v3);  /* expect: r17 == 6 */
    a17 = rs->a; b17 = rs->b; c17 = rs->c;  /* expect: a17 == 6 */ /* expect: b17 == 1 */ /* expect: c17 == -3 */
    rs = &t18; r18 = (rs->a *= v3);  /* expect: r18 == 7 */
    a18 = rs->a; b18 = rs->b; c18 = rs->c;  /* expect: a18 == 7 */ /* expect: b18 == 1 */ /* expect: c18 == -3 */
    rs = &t19; r19 = (rs->c += v3);  /* expect: r19 == 0 */
    a19 = rs->a; b19 = rs->b; c19 = rs->c;  /* expect: a19 == 5 */ /* expect: b19 == 1 */ /* expect: c19 == 0 */
    rs = &t20; r20 = (rs->c -= v3);  /* expect: r20 == -6 */
    a20 = rs->a; b20 = rs->b; c20 = rs->c;  /* expect: a20 == 5 */ /* expect: b20 == 1 */ /* expect: c20 == -6 */
    rs = &t21; r21 = (rs->c &= v10);  /* expect: r21 == -8 */
    a21 = rs->a; b21 = rs->b; c21 = rs->c;  /* expect: a21 == 5 */ /* expect: b21 == 1 */ /* expect: c21 == -8 */
    rs = &t22; r22 = (rs->c |= v3);  /* expect: r22 == -1 */
    a22 = rs->a; b22 = rs->b; c22 = rs->c;  /* expect: a22 == 5 */ /* expect: b22 == 1 */ /* expect: c22 == -1 */
    rs = &t23; r23 = (rs->c ^= v3);  /* expect: r23 == -2 */
    a23 = rs->a; b23 = rs->b; c23 = rs->c;  /* expect: a23 == 5 */ /* expect: b23 == 1 */ /* expect: c23 == -2 */
    rs = &t24; r24 = (rs->c *= v3);  /* expect: r24 == 7 */
    a24 = rs->a; b24 = rs->b; c24 = rs->c;  /* expect: a24 == 5 */ /* expect: b24 == 1 */ /* expect: c24 == 7 */
}
