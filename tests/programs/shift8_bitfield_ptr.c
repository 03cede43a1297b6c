/* Shift assignments of bit-fields reached through pointers, in data
   memory (FSR0) and in program memory (TBLPTR): an unsigned field at
   bit 0, a one-bit field and a signed field above them, by counts in
   globals, in a local, in a parameter and from an expression. The shift
   is logical on the field widened to a byte, counts of 8 or more give 0
   and a count of 0 keeps the field; the value of the assignment is the
   new field value (sign-extended for the signed field) and the other
   fields keep theirs. */

struct tb { unsigned int a:3; unsigned int b:1; int c:4; };

unsigned char n0 = 0, n1 = 1, n2 = 2, n3 = 3, n4 = 4, n5 = 5, n8 = 8, n9 = 9, n255 = 255;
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
struct tb t5 = { 6, 0, 7 };
signed char r5, a5, b5, c5;
struct tb t6 = { 7, 1, -1 };
signed char r6, a6, b6, c6;
struct tb t7 = { 5, 1, -8 };
signed char r7, a7, b7, c7;
struct tb t8 = { 5, 1, -8 };
signed char r8, a8, b8, c8;
struct tb t9 = { 2, 0, -8 };
signed char r9, a9, b9, c9;
struct tb t10 = { 5, 1, -3 };
signed char r10, a10, b10, c10;
struct tb t11 = { 2, 0, 3 };
signed char r11, a11, b11, c11;
struct tb t12 = { 5, 1, -3 };
signed char r12, a12, b12, c12;
struct tb t13 = { 5, 1, -3 };
signed char r13, a13, b13, c13;
struct tb t14 = { 5, 1, -3 };
signed char r14, a14, b14, c14;
struct tb t15 = { 5, 1, -3 };
signed char r15, a15, b15, c15;
struct tb t16 = { 0, 1, 7 };
signed char r16, a16, b16, c16;
struct tb t17 = { 5, 1, -8 };
signed char r17, a17, b17, c17;
struct tb t18 = { 3, 0, 0 };
signed char r18, a18, b18, c18;
struct tb t19 = { 1, 1, 3 };
signed char r19, a19, b19, c19;
struct tb t20 = { 6, 1, -1 };
signed char r20, a20, b20, c20;
struct tb t21 = { 0, 0, -5 };
signed char r21, a21, b21, c21;
rom struct tb t22 = { 5, 1, -3 };
signed char r22, a22, b22, c22;
rom struct tb t23 = { 5, 1, -3 };
signed char r23, a23, b23, c23;
rom struct tb t24 = { 5, 1, -3 };
signed char r24, a24, b24, c24;
rom struct tb t25 = { 5, 1, -3 };
signed char r25, a25, b25, c25;
rom struct tb t26 = { 6, 0, 7 };
signed char r26, a26, b26, c26;
rom struct tb t27 = { 7, 1, -1 };
signed char r27, a27, b27, c27;
rom struct tb t28 = { 5, 1, -8 };
signed char r28, a28, b28, c28;
rom struct tb t29 = { 5, 1, -8 };
signed char r29, a29, b29, c29;
rom struct tb t30 = { 2, 0, -8 };
signed char r30, a30, b30, c30;
rom struct tb t31 = { 5, 1, -3 };
signed char r31, a31, b31, c31;
rom struct tb t32 = { 2, 0, 3 };
signed char r32, a32, b32, c32;
rom struct tb t33 = { 5, 1, -3 };
signed char r33, a33, b33, c33;
rom struct tb t34 = { 5, 1, -3 };
signed char r34, a34, b34, c34;
rom struct tb t35 = { 5, 1, -3 };
signed char r35, a35, b35, c35;
rom struct tb t36 = { 5, 1, -3 };
signed char r36, a36, b36, c36;
rom struct tb t37 = { 0, 1, 7 };
signed char r37, a37, b37, c37;
rom struct tb t38 = { 5, 1, -8 };
signed char r38, a38, b38, c38;
rom struct tb t39 = { 3, 0, 0 };
signed char r39, a39, b39, c39;
rom struct tb t40 = { 1, 1, 3 };
signed char r40, a40, b40, c40;
rom struct tb t41 = { 6, 1, -1 };
signed char r41, a41, b41, c41;
rom struct tb t42 = { 0, 0, -5 };
signed char r42, a42, b42, c42;

signed char shift_ram_c_left(unsigned char n) { return ps->c <<= n; }
signed char shift_ram_a_right(unsigned char n) { return ps->a >>= n; }
signed char shift_rom_c_left(unsigned char n) { return rs->c <<= n; }
signed char shift_rom_a_right(unsigned char n) { return rs->a >>= n; }

void main(void)
{
    unsigned char n = n2;

    ps = &t1; r1 = (ps->a <<= n1);  /* expect: r1 == 2 */
    a1 = ps->a; b1 = ps->b; c1 = ps->c;  /* expect: a1 == 2 */ /* expect: b1 == 1 */ /* expect: c1 == -3 */
    ps = &t2; r2 = (ps->a <<= n3);  /* expect: r2 == 0 */
    a2 = ps->a; b2 = ps->b; c2 = ps->c;  /* expect: a2 == 0 */ /* expect: b2 == 1 */ /* expect: c2 == -3 */
    ps = &t3; r3 = (ps->a <<= n0);  /* expect: r3 == 5 */
    a3 = ps->a; b3 = ps->b; c3 = ps->c;  /* expect: a3 == 5 */ /* expect: b3 == 1 */ /* expect: c3 == -3 */
    ps = &t4; r4 = (ps->a >>= n1);  /* expect: r4 == 2 */
    a4 = ps->a; b4 = ps->b; c4 = ps->c;  /* expect: a4 == 2 */ /* expect: b4 == 1 */ /* expect: c4 == -3 */
    ps = &t5; r5 = (ps->a >>= n2);  /* expect: r5 == 1 */
    a5 = ps->a; b5 = ps->b; c5 = ps->c;  /* expect: a5 == 1 */ /* expect: b5 == 0 */ /* expect: c5 == 7 */
    ps = &t6; r6 = (ps->a >>= n9);  /* expect: r6 == 0 */
    a6 = ps->a; b6 = ps->b; c6 = ps->c;  /* expect: a6 == 0 */ /* expect: b6 == 1 */ /* expect: c6 == -1 */
    ps = &t7; r7 = (ps->c >>= n1);  /* expect: r7 == -4 */
    a7 = ps->a; b7 = ps->b; c7 = ps->c;  /* expect: a7 == 5 */ /* expect: b7 == 1 */ /* expect: c7 == -4 */
    ps = &t8; r8 = (ps->c >>= n5);  /* expect: r8 == 7 */
    a8 = ps->a; b8 = ps->b; c8 = ps->c;  /* expect: a8 == 5 */ /* expect: b8 == 1 */ /* expect: c8 == 7 */
    ps = &t9; r9 = (ps->c >>= n4);  /* expect: r9 == -1 */
    a9 = ps->a; b9 = ps->b; c9 = ps->c;  /* expect: a9 == 2 */ /* expect: b9 == 0 */ /* expect: c9 == -1 */
    ps = &t10; r10 = (ps->c <<= n1);  /* expect: r10 == -6 */
    a10 = ps->a; b10 = ps->b; c10 = ps->c;  /* expect: a10 == 5 */ /* expect: b10 == 1 */ /* expect: c10 == -6 */
    ps = &t11; r11 = (ps->c <<= n2);  /* expect: r11 == -4 */
    a11 = ps->a; b11 = ps->b; c11 = ps->c;  /* expect: a11 == 2 */ /* expect: b11 == 0 */ /* expect: c11 == -4 */
    ps = &t12; r12 = (ps->c <<= n8);  /* expect: r12 == 0 */
    a12 = ps->a; b12 = ps->b; c12 = ps->c;  /* expect: a12 == 5 */ /* expect: b12 == 1 */ /* expect: c12 == 0 */
    ps = &t13; r13 = (ps->c >>= n0);  /* expect: r13 == -3 */
    a13 = ps->a; b13 = ps->b; c13 = ps->c;  /* expect: a13 == 5 */ /* expect: b13 == 1 */ /* expect: c13 == -3 */
    ps = &t14; r14 = (ps->c >>= n255);  /* expect: r14 == 0 */
    a14 = ps->a; b14 = ps->b; c14 = ps->c;  /* expect: a14 == 5 */ /* expect: b14 == 1 */ /* expect: c14 == 0 */
    ps = &t15; r15 = (ps->b <<= n0);  /* expect: r15 == 1 */
    a15 = ps->a; b15 = ps->b; c15 = ps->c;  /* expect: a15 == 5 */ /* expect: b15 == 1 */ /* expect: c15 == -3 */
    ps = &t16; r16 = (ps->b >>= n1);  /* expect: r16 == 0 */
    a16 = ps->a; b16 = ps->b; c16 = ps->c;  /* expect: a16 == 0 */ /* expect: b16 == 0 */ /* expect: c16 == 7 */
    ps = &t17; r17 = (ps->c >>= n);  /* expect: r17 == -2 */
    a17 = ps->a; b17 = ps->b; c17 = ps->c;  /* expect: a17 == 5 */ /* expect: b17 == 1 */ /* expect: c17 == -2 */
    ps = &t18; r18 = (ps->a <<= n);  /* expect: r18 == 4 */
    a18 = ps->a; b18 = ps->b; c18 = ps->c;  /* expect: a18 == 4 */ /* expect: b18 == 0 */ /* expect: c18 == 0 */
    ps = &t19; r19 = shift_ram_c_left(n1);  /* expect: r19 == 6 */
    a19 = ps->a; b19 = ps->b; c19 = ps->c;  /* expect: a19 == 1 */ /* expect: b19 == 1 */ /* expect: c19 == 6 */
    ps = &t20; r20 = shift_ram_a_right(n1);  /* expect: r20 == 3 */
    a20 = ps->a; b20 = ps->b; c20 = ps->c;  /* expect: a20 == 3 */ /* expect: b20 == 1 */ /* expect: c20 == -1 */
    ps = &t21; r21 = (ps->c >>= (n1 + n1));  /* expect: r21 == -2 */
    a21 = ps->a; b21 = ps->b; c21 = ps->c;  /* expect: a21 == 0 */ /* expect: b21 == 0 */ /* expect: c21 == -2 */
    rs = &t22; r22 = (rs->a <<= n1);  /* expect: r22 == 2 */
    a22 = rs->a; b22 = rs->b; c22 = rs->c;  /* expect: a22 == 2 */ /* expect: b22 == 1 */ /* expect: c22 == -3 */
    rs = &t23; r23 = (rs->a <<= n3);  /* expect: r23 == 0 */
    a23 = rs->a; b23 = rs->b; c23 = rs->c;  /* expect: a23 == 0 */ /* expect: b23 == 1 */ /* expect: c23 == -3 */
    rs = &t24; r24 = (rs->a <<= n0);  /* expect: r24 == 5 */
    a24 = rs->a; b24 = rs->b; c24 = rs->c;  /* expect: a24 == 5 */ /* expect: b24 == 1 */ /* expect: c24 == -3 */
    rs = &t25; r25 = (rs->a >>= n1);  /* expect: r25 == 2 */
    a25 = rs->a; b25 = rs->b; c25 = rs->c;  /* expect: a25 == 2 */ /* expect: b25 == 1 */ /* expect: c25 == -3 */
    rs = &t26; r26 = (rs->a >>= n2);  /* expect: r26 == 1 */
    a26 = rs->a; b26 = rs->b; c26 = rs->c;  /* expect: a26 == 1 */ /* expect: b26 == 0 */ /* expect: c26 == 7 */
    rs = &t27; r27 = (rs->a >>= n9);  /* expect: r27 == 0 */
    a27 = rs->a; b27 = rs->b; c27 = rs->c;  /* expect: a27 == 0 */ /* expect: b27 == 1 */ /* expect: c27 == -1 */
    rs = &t28; r28 = (rs->c >>= n1);  /* expect: r28 == -4 */
    a28 = rs->a; b28 = rs->b; c28 = rs->c;  /* expect: a28 == 5 */ /* expect: b28 == 1 */ /* expect: c28 == -4 */
    rs = &t29; r29 = (rs->c >>= n5);  /* expect: r29 == 7 */
    a29 = rs->a; b29 = rs->b; c29 = rs->c;  /* expect: a29 == 5 */ /* expect: b29 == 1 */ /* expect: c29 == 7 */
    rs = &t30; r30 = (rs->c >>= n4);  /* expect: r30 == -1 */
    a30 = rs->a; b30 = rs->b; c30 = rs->c;  /* expect: a30 == 2 */ /* expect: b30 == 0 */ /* expect: c30 == -1 */
    rs = &t31; r31 = (rs->c <<= n1);  /* expect: r31 == -6 */
    a31 = rs->a; b31 = rs->b; c31 = rs->c;  /* expect: a31 == 5 */ /* expect: b31 == 1 */ /* expect: c31 == -6 */
    rs = &t32; r32 = (rs->c <<= n2);  /* expect: r32 == -4 */
    a32 = rs->a; b32 = rs->b; c32 = rs->c;  /* expect: a32 == 2 */ /* expect: b32 == 0 */ /* expect: c32 == -4 */
    rs = &t33; r33 = (rs->c <<= n8);  /* expect: r33 == 0 */
    a33 = rs->a; b33 = rs->b; c33 = rs->c;  /* expect: a33 == 5 */ /* expect: b33 == 1 */ /* expect: c33 == 0 */
    rs = &t34; r34 = (rs->c >>= n0);  /* expect: r34 == -3 */
    a34 = rs->a; b34 = rs->b; c34 = rs->c;  /* expect: a34 == 5 */ /* expect: b34 == 1 */ /* expect: c34 == -3 */
    rs = &t35; r35 = (rs->c >>= n255);  /* expect: r35 == 0 */
    a35 = rs->a; b35 = rs->b; c35 = rs->c;  /* expect: a35 == 5 */ /* expect: b35 == 1 */ /* expect: c35 == 0 */
    rs = &t36; r36 = (rs->b <<= n0);  /* expect: r36 == 1 */
    a36 = rs->a; b36 = rs->b; c36 = rs->c;  /* expect: a36 == 5 */ /* expect: b36 == 1 */ /* expect: c36 == -3 */
    rs = &t37; r37 = (rs->b >>= n1);  /* expect: r37 == 0 */
    a37 = rs->a; b37 = rs->b; c37 = rs->c;  /* expect: a37 == 0 */ /* expect: b37 == 0 */ /* expect: c37 == 7 */
    rs = &t38; r38 = (rs->c >>= n);  /* expect: r38 == -2 */
    a38 = rs->a; b38 = rs->b; c38 = rs->c;  /* expect: a38 == 5 */ /* expect: b38 == 1 */ /* expect: c38 == -2 */
    rs = &t39; r39 = (rs->a <<= n);  /* expect: r39 == 4 */
    a39 = rs->a; b39 = rs->b; c39 = rs->c;  /* expect: a39 == 4 */ /* expect: b39 == 0 */ /* expect: c39 == 0 */
    rs = &t40; r40 = shift_rom_c_left(n1);  /* expect: r40 == 6 */
    a40 = rs->a; b40 = rs->b; c40 = rs->c;  /* expect: a40 == 1 */ /* expect: b40 == 1 */ /* expect: c40 == 6 */
    rs = &t41; r41 = shift_rom_a_right(n1);  /* expect: r41 == 3 */
    a41 = rs->a; b41 = rs->b; c41 = rs->c;  /* expect: a41 == 3 */ /* expect: b41 == 1 */ /* expect: c41 == -1 */
    rs = &t42; r42 = (rs->c >>= (n1 + n1));  /* expect: r42 == -2 */
    a42 = rs->a; b42 = rs->b; c42 = rs->c;  /* expect: a42 == 0 */ /* expect: b42 == 0 */ /* expect: c42 == -2 */
}
