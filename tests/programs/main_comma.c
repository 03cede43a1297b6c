/* Comma expressions: the statements on the left run first, in order, their
   values dropped; the value on the right is the result, from a banked
   variable assigned just before, a frame slot, a constant or an address. */

unsigned char a, b, c8;
int i16, j16, k16;
short long s24;
long l32, m32;
unsigned char *ptr;
unsigned char order[3];

void main(void)
{
    int local;
    long local32;

    c8 = (a = 3, b = 4, b);
    i16 = (a = 10, j16 = 0x1234, j16);
    k16 = (b = 1, 0x7F00);
    local = 0x0102;
    j16 = (a = 2, local);
    s24 = (b = 9, 0x123456);
    l32 = (m32 = 0x01020304, a = 5, m32);
    local32 = (b = 6, 0x0A0B0C0D);
    m32 = local32;
    ptr = (a = 11, &order[1]);
    *ptr = (b = 8, 0x44);
}
/* expect: c8 == 4 */
/* expect: i16 == 0x1234 */
/* expect: k16 == 0x7F00 */
/* expect: j16 == 0x0102 */
/* expect: s24:24 == 0x123456 */
/* expect: l32 == 0x01020304 */
/* expect: m32 == 0x0A0B0C0D */
/* expect: a == 11 */
/* expect: b == 8 */
/* expect: order[1] == 0x44 */
