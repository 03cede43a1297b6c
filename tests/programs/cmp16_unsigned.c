/* 16-bit unsigned < and > of locals, banked globals, constants and values
   through pointers, both operand orders. Each outcome is one bit of a
   result byte: bit 0 a < b, bit 1 a > b. The cases cover equal operands,
   a borrow out of the low bytes decided or absorbed by the high bytes, and
   the unsigned order across 0x8000. */

unsigned int ga, gb;
unsigned char r_local[5], r_global[3], r_const[4], r_ptr[2];

unsigned char cmp_local(unsigned int a, unsigned int b)
{
    unsigned char r = 0;
    if (a < b) r = r + 1;
    if (a > b) r = r + 2;
    return r;
}

unsigned char cmp_global(void)
{
    unsigned char r = 0;
    if (ga < gb) r = r + 1;
    if (ga > gb) r = r + 2;
    return r;
}

unsigned char cmp_const(unsigned int x)
{
    unsigned char r = 0;
    if (x < 0x0100) r = r + 1;
    if (x > 0x0100) r = r + 2;
    if (0x8000 < x) r = r + 4;
    if (0x8000 > x) r = r + 8;
    if (ga < 0x0100) r = r + 16;
    if (0x00FF < ga) r = r + 32;
    return r;
}

unsigned char cmp_ptr(unsigned int *pa, unsigned int x)
{
    unsigned char r = 0;
    if (*pa < x) r = r + 1;
    if (*pa > x) r = r + 2;
    return r;
}

void main(void)
{
    r_local[0] = cmp_local(0x0100, 0x00FF);   /* expect: r_local[0] == 2 */
    r_local[1] = cmp_local(0x00FF, 0x0100);   /* expect: r_local[1] == 1 */
    r_local[2] = cmp_local(0x1234, 0x1234);   /* expect: r_local[2] == 0 */
    r_local[3] = cmp_local(0x8000, 0x7FFF);   /* expect: r_local[3] == 2 */
    r_local[4] = cmp_local(0x01FF, 0x0200);   /* expect: r_local[4] == 1 */

    ga = 0x00FF; gb = 0x0100;
    r_global[0] = cmp_global();               /* expect: r_global[0] == 1 */
    ga = 0xFFFF; gb = 0x0000;
    r_global[1] = cmp_global();               /* expect: r_global[1] == 2 */
    gb = 0xFFFF;
    r_global[2] = cmp_global();               /* expect: r_global[2] == 0 */

    ga = 0x00FF;
    r_const[0] = cmp_const(0x00FF);           /* expect: r_const[0] == 25 */
    r_const[1] = cmp_const(0x0100);           /* expect: r_const[1] == 24 */
    ga = 0x0100;
    r_const[2] = cmp_const(0x8001);           /* expect: r_const[2] == 38 */
    r_const[3] = cmp_const(0x8000);           /* expect: r_const[3] == 34 */

    ga = 0x0300;
    r_ptr[0] = cmp_ptr(&ga, 0x02FF);          /* expect: r_ptr[0] == 2 */
    r_ptr[1] = cmp_ptr(&ga, 0x0301);          /* expect: r_ptr[1] == 1 */
}
