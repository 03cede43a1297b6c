/* The operand-kind programs of the 32-bit comparisons (cmp32_signed_operands.c
   and cmp32_unsigned_operands.c), for the type OPERAND they define: <, >
   and == in both operand orders of a frame value (a parameter) against a
   banked global, a value through a pointer and a value in program memory,
   and of a banked global against a pointer, program memory and another
   global. Each result is the relation mask of cmp32_relations.h (17 x < y,
   10 x > y, 36 equal). The pairs: equal, off by one in each byte, the sign
   boundary, 0 and -1, borrows through the bytes, the extremes and a
   difference in the top byte alone. */

#include "cmp32_relations.h"

#define PAIRS 12

OPERAND xs[PAIRS] = {
    0x12345678, 0x12345678, 0x12345678, 0x12345678, 0x12345678, 0x7FFFFFFF,
    0xFFFFFFFF, 0x000000FF, 0xFFFF0000, 0x80000000, 0x80000000, 0x00000000};
OPERAND ys[PAIRS] = {
    0x12345678, 0x12345679, 0x12345578, 0x12355678, 0x11345678, 0x80000000,
    0x00000000, 0x00000100, 0xFFFEFFFF, 0x80000000, 0xFFFFFFFF, 0x01000000};
rom OPERAND rom_ys[PAIRS] = {
    0x12345678, 0x12345679, 0x12345578, 0x12355678, 0x11345678, 0x80000000,
    0x00000000, 0x00000100, 0xFFFEFFFF, 0x80000000, 0xFFFFFFFF, 0x01000000};
OPERAND gx, gy;
unsigned char frame_global[PAIRS], frame_pointer[PAIRS], frame_rom[PAIRS];
unsigned char global_pointer[PAIRS], global_rom[PAIRS], global_global[PAIRS];

unsigned char with_global(OPERAND x)
{
    unsigned char m;
    RELATIONS(m, x, gy);
    return m;
}

unsigned char with_pointer(OPERAND x, OPERAND *y)
{
    unsigned char m;
    RELATIONS(m, x, *y);
    return m;
}

unsigned char with_rom(OPERAND x, unsigned char i)
{
    unsigned char m;
    RELATIONS(m, x, rom_ys[i]);
    return m;
}

unsigned char global_with_pointer(OPERAND *y)
{
    unsigned char m;
    RELATIONS(m, gx, *y);
    return m;
}

unsigned char global_with_rom(unsigned char i)
{
    unsigned char m;
    RELATIONS(m, gx, rom_ys[i]);
    return m;
}

unsigned char global_with_global(void)
{
    unsigned char m;
    RELATIONS(m, gx, gy);
    return m;
}

void run_pairs(void)
{
    unsigned char i;
    for (i = 0; i < PAIRS; i = i + 1) {
        gx = xs[i];
        gy = ys[i];
        frame_global[i] = with_global(xs[i]);
        frame_pointer[i] = with_pointer(xs[i], &ys[i]);
        frame_rom[i] = with_rom(xs[i], i);
        global_pointer[i] = global_with_pointer(&ys[i]);
        global_rom[i] = global_with_rom(i);
        global_global[i] = global_with_global();
    }
}
