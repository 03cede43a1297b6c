/* Members of near structures picked by a run-time index, so reached
   through FSR0: each width read (the pointer stepped to the member), an
   inner structure copied out, and member addresses taken and written
   through, for structures of 1 to 4 bytes and a larger one; a member
   address formed straight in FSR0 for a store and a read through it. */
/* modes: traditional */

struct In { unsigned char v[5]; };
struct S { unsigned char a; unsigned int b; short long c; long d; struct In in; };
struct S1 { unsigned char a; };
struct S2 { unsigned char a, b; };
struct S3 { unsigned char a, b, c; };
struct S4 { unsigned char a, b, c, d; };

#pragma udata access near_vars
near struct S ns[2];
near struct S1 n1[2];
near struct S2 n2[2];
near struct S3 n3[2];
near struct S4 n4[2];
#pragma udata

unsigned char i, r8;
unsigned int r16, r16_cast;
unsigned short long r24;
unsigned long r32;
struct In rin;
unsigned char *pa, *pe, *p1, *p2, *p3, *p4;

void main(void)
{
    i = 1;
    ns[1].a = 0x81;
    ns[1].b = 0x8234;
    ns[1].c = 0x834567UL;
    ns[1].d = 0x89ABCDEFUL;
    ns[1].in.v[0] = 0x11; ns[1].in.v[4] = 0x55;
    r8 = ns[i].a;
    r16 = ns[i].b;
    r24 = ns[i].c;
    r32 = ns[i].d;
    rin = ns[i].in;
    pa = &ns[i].a;
    *pa = 0x7E;
    pe = &ns[i].in.v[0];
    pe[4] = 0xA5;
    p1 = &n1[i].a;
    *p1 = 0x01;
    p2 = &n2[i].b;
    *p2 = 0x02;
    p3 = &n3[i].c;
    *p3 = 0x03;
    p4 = &n4[i].d;
    *p4 = 0x04;
    *(unsigned int *)&ns[i].d = 0xBEEF;
    r16_cast = *(unsigned int *)&ns[i].d;
}
/* expect: r8 == 0x81 */ /* expect: r16 == 0x8234 */ /* expect: r24:24 == 0x834567 */ /* expect: r32 == 0x89ABCDEF */
/* expect: rin+0:8 == 0x11 */ /* expect: rin+4:8 == 0x55 */
/* expect: ns+15:8 == 0x7E */ /* expect: ns+29:8 == 0xA5 */ /* expect: ns+25:8 == 0x11 */
/* expect: n1+1:8 == 1 */ /* expect: n2+3:8 == 2 */ /* expect: n3+5:8 == 3 */ /* expect: n4+7:8 == 4 */
/* expect: ns+21:16 == 0xBEEF */ /* expect: ns+23:16 == 0x89AB */ /* expect: r16_cast == 0xBEEF */
/* expect: n2+2:8 == 0 */ /* expect: n3+4:8 == 0 */ /* expect: n4+6:8 == 0 */
