/* 16-bit addition and logic whose result lands straight in an auto variable:
   memory, frame and constant operands, the in-place forms x = x op y and
   x = y op x, the constant-1 increment with a carry into the high byte, and
   a byte operand zero-extended in W. */

int g = 0x12F0;
int h = 0x0F1F;
unsigned char small = 0xC5;

int sum_mem, and_mem, or_frame, xor_self, inc_carry, add_const;
int in_place_add, in_place_or, add_byte, or_byte, chain;

void main(void)
{
    int x;
    int y;
    int z;
    x = g + h;        y = x;
    sum_mem = y;      /* expect: sum_mem == 0x220F */
    x = g & h;
    and_mem = x;      /* expect: and_mem == 0x0210 */
    y = 0x00FF;
    z = y | g;
    or_frame = z;     /* expect: or_frame == 0x12FF */
    z = z ^ z;
    xor_self = z;     /* expect: xor_self == 0 */
    y = 0x01FF;
    z = y + 1;
    inc_carry = z;    /* expect: inc_carry == 0x0200 */
    z = h + 0x1234;
    add_const = z;    /* expect: add_const == 0x2153 */
    x = 0x00F0;
    x = x + g;
    in_place_add = x; /* expect: in_place_add == 0x13E0 */
    x = h | x;
    in_place_or = x;  /* expect: in_place_or == 0x1FFF */
    y = 0x10F0;
    y = y + small;
    add_byte = y;     /* expect: add_byte == 0x11B5 */
    z = g;
    z = z | small;
    or_byte = z;      /* expect: or_byte == 0x12F5 */
    x = (g + h) + 0x0101;
    chain = x;        /* expect: chain == 0x2310 */
}
