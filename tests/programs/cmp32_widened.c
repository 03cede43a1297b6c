/* 32-bit <, > and == of a frame value against a byte held in W and widened
   to 32 bits: with zeros (unsigned char) and with its sign (signed char), in
   both operand orders. Each result is the relation mask of
   cmp32_relations.h (17 x < y, 10 x > y, 36 equal). The pairs meet the sign
   of either side, bytes equal in byte 0 and different above it, and the
   extremes. */

#include "cmp32_relations.h"

long long_uchar_x[9] = {
    0xFFFFFF80, 0x000000FF, 0x000000FE, 0x00000100, 0x01000080, 0xFFFFFFFF,
    0x80000000, 0x7FFFFFFF, 0x00000000};
unsigned char long_uchar_y[9] = {
    0x80, 0xFF, 0xFF, 0xFF, 0x80, 0xFF, 0x00, 0xFF, 0x00};
unsigned char long_uchar[9];

unsigned char relations_long_uchar(long x, unsigned char y)
{
    unsigned char m;
    RELATIONS(m, x, y);
    return m;
}

long long_char_x[10] = {
    0xFFFFFF80, 0x00000080, 0xFFFFFF7F, 0x0000007F, 0x0000017F, 0xFFFFFFFF,
    0xFFFF00FF, 0x80000000, 0x7FFFFFFF, 0xFFFFFF80};
signed char long_char_y[10] = {
    0x80, 0x80, 0x80, 0x7F, 0x7F, 0xFF, 0xFF, 0x80, 0xFF, 0x7F};
unsigned char long_char[10];

unsigned char relations_long_char(long x, signed char y)
{
    unsigned char m;
    RELATIONS(m, x, y);
    return m;
}

unsigned long ulong_uchar_x[6] = {
    0x000000FF, 0x00000100, 0x00000000, 0xFFFFFFFF, 0x80000000, 0x0000007F};
unsigned char ulong_uchar_y[6] = {
    0xFF, 0xFF, 0x01, 0xFF, 0x80, 0x80};
unsigned char ulong_uchar[6];

unsigned char relations_ulong_uchar(unsigned long x, unsigned char y)
{
    unsigned char m;
    RELATIONS(m, x, y);
    return m;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < 9; i = i + 1)
        long_uchar[i] = relations_long_uchar(long_uchar_x[i], long_uchar_y[i]);
    for (i = 0; i < 10; i = i + 1)
        long_char[i] = relations_long_char(long_char_x[i], long_char_y[i]);
    for (i = 0; i < 6; i = i + 1)
        ulong_uchar[i] = relations_ulong_uchar(ulong_uchar_x[i], ulong_uchar_y[i]);
    /* expect: long_uchar[0] == 17 */  /* -128 against 128 */
    /* expect: long_uchar[1] == 36 */  /* equal */
    /* expect: long_uchar[2] == 17 */  /* one less */
    /* expect: long_uchar[3] == 10 */  /* one more, in byte 1 */
    /* expect: long_uchar[4] == 10 */  /* equal byte 0, byte 3 set */
    /* expect: long_uchar[5] == 17 */  /* -1 against 255 */
    /* expect: long_uchar[6] == 17 */  /* min against 0 */
    /* expect: long_uchar[7] == 10 */  /* max against 255 */
    /* expect: long_uchar[8] == 36 */  /* 0 against 0 */
    /* expect: long_char[0] == 36 */  /* -128 against -128 */
    /* expect: long_char[1] == 10 */  /* 128 against -128 */
    /* expect: long_char[2] == 17 */  /* -129 against -128 */
    /* expect: long_char[3] == 36 */  /* 127 against 127 */
    /* expect: long_char[4] == 10 */  /* byte 0 equal, byte 1 one more */
    /* expect: long_char[5] == 36 */  /* -1 against -1 */
    /* expect: long_char[6] == 17 */  /* byte 0 equal, byte 1 clear */
    /* expect: long_char[7] == 17 */  /* min against -128 */
    /* expect: long_char[8] == 10 */  /* max against -1 */
    /* expect: long_char[9] == 17 */  /* -128 against 127 */
    /* expect: ulong_uchar[0] == 36 */  /* equal */
    /* expect: ulong_uchar[1] == 10 */  /* one more, in byte 1 */
    /* expect: ulong_uchar[2] == 17 */  /* 0 against 1 */
    /* expect: ulong_uchar[3] == 10 */  /* the largest against 255 */
    /* expect: ulong_uchar[4] == 10 */  /* top bit against 128 */
    /* expect: ulong_uchar[5] == 17 */  /* one less */
}
