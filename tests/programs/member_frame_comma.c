/* Byte members of structures in the frame (locals, the first of them at
   frame offset 0, and a parameter) read through a comma expression, whose
   value is the whole structure: structures of 1 to 4 bytes and a larger
   one, the first and the last byte. The left operand's side effect is
   counted. */

struct S1 { unsigned char a; };
struct S2 { unsigned char a, b; };
struct S3 { unsigned char a, b, c; };
struct S4 { unsigned char a, b, c, d; };
struct S7 { unsigned char a; unsigned int b; unsigned char c[3]; unsigned char z; };

unsigned char n, r[10], rp[2];

unsigned char from_param(struct S7 s, unsigned char k)
{
    return (n++, s).z + (n++, s).a + k;
}

void main(void)
{
    struct S1 s1;
    struct S2 s2;
    struct S3 s3;
    struct S4 s4;
    struct S7 s7;
    s1.a = 0x11;
    s2.a = 0x21; s2.b = 0x22;
    s3.a = 0x31; s3.c = 0x33;
    s4.a = 0x41; s4.d = 0xF4;
    s7.a = 0x71; s7.z = 0x8F;
    n = 0;
    r[0] = (n++, s1).a;
    r[1] = (n++, s2).a;
    r[2] = (n++, s2).b;
    r[3] = (n++, s3).a;
    r[4] = (n++, s3).c;
    r[5] = (n++, s4).a;
    r[6] = (n++, s4).d;
    r[7] = (n++, s7).a;
    r[8] = (n++, s7).z;
    r[9] = n;
    rp[0] = from_param(s7, 1);
    rp[1] = n;
}
/* expect: r[0] == 0x11 */ /* expect: r[1] == 0x21 */ /* expect: r[2] == 0x22 */ /* expect: r[3] == 0x31 */
/* expect: r[4] == 0x33 */ /* expect: r[5] == 0x41 */ /* expect: r[6] == 0xF4 */ /* expect: r[7] == 0x71 */
/* expect: r[8] == 0x8F */ /* expect: r[9] == 9 */ /* expect: rp[0] == 1 */ /* expect: rp[1] == 11 */
