/* Bit-fields of structures at frame offset 0 (the first local): a one-byte
   and a two-byte structure, fields in the first byte written, read and
   stepped, and a field of the second byte, which lies off the frame base. */

struct B1 { unsigned a:3; unsigned b:5; };
struct B2 { unsigned a:1; unsigned b:6; unsigned c:1; unsigned z:4; };

unsigned char r1[3], r2[4];

void one_byte(void)
{
    struct B1 s;
    s.a = 5;
    s.b = 0x1F;
    s.a += 3;                   /* wraps to 0 */
    r1[0] = s.a;
    r1[1] = s.b;
    r1[2] = *(unsigned char *)&s;
}

void two_bytes(void)
{
    struct B2 s;
    s.a = 1; s.b = 0x2A; s.c = 0;
    s.z = 9;
    s.c = s.a;
    r2[0] = s.b;
    r2[1] = s.c;
    r2[2] = s.z;
    r2[3] = *(unsigned char *)&s;
}

void main(void)
{
    one_byte();
    two_bytes();
}
/* expect: r1[0] == 0 */ /* expect: r1[1] == 31 */ /* expect: r1[2] == 0xF8 */
/* expect: r2[0] == 42 */ /* expect: r2[1] == 1 */ /* expect: r2[2] == 9 */ /* expect: r2[3] == 0xD5 */
