/* 32-bit <, > and == of a value against the address of a variable in data
   memory and of one in program memory, the address on either side, signed
   and unsigned. An address has three bytes at most: its top byte is 0, so
   a value that equals the address in its low bytes but has byte 3 set is
   greater, and a negative value is less (signed) or greater (unsigned).
   Each result is the relation mask of cmp32_relations.h of x against the
   address (17 x < a, 10 x > a, 36 equal). */

#include "cmp32_relations.h"

int target;
far rom long rom_target = 1;
long near_data[5], near_rom[5];
unsigned char signed_data[5], unsigned_data[5], signed_rom[5], unsigned_rom[5];

unsigned char with_data_signed(long x)
{
    unsigned char m;
    RELATIONS(m, x, (long)&target);
    return m;
}

unsigned char with_data_unsigned(unsigned long x)
{
    unsigned char m;
    RELATIONS(m, x, (unsigned long)&target);
    return m;
}

unsigned char with_rom_signed(long x)
{
    unsigned char m;
    RELATIONS(m, x, (long)&rom_target);
    return m;
}

unsigned char with_rom_unsigned(unsigned long x)
{
    unsigned char m;
    RELATIONS(m, x, (unsigned long)&rom_target);
    return m;
}

/* The address itself, one more, one less, byte 3 set, and -1. */
void fill(long *values, long address)
{
    values[0] = address;
    values[1] = address + 1;
    values[2] = address - 1;
    values[3] = address + 0x01000000;
    values[4] = -1;
}

void main(void)
{
    unsigned char i;
    fill(near_data, (long)&target);
    fill(near_rom, (long)&rom_target);
    for (i = 0; i < 5; i = i + 1) {
        signed_data[i] = with_data_signed(near_data[i]);
        unsigned_data[i] = with_data_unsigned(near_data[i]);
        signed_rom[i] = with_rom_signed(near_rom[i]);
        unsigned_rom[i] = with_rom_unsigned(near_rom[i]);
    }
    /* expect: signed_data[0] == 36 */ /* expect: unsigned_data[0] == 36 */
    /* expect: signed_data[1] == 10 */ /* expect: unsigned_data[1] == 10 */
    /* expect: signed_data[2] == 17 */ /* expect: unsigned_data[2] == 17 */
    /* expect: signed_data[3] == 10 */ /* expect: unsigned_data[3] == 10 */
    /* expect: signed_data[4] == 17 */ /* expect: unsigned_data[4] == 10 */
    /* expect: signed_rom[0] == 36 */ /* expect: unsigned_rom[0] == 36 */
    /* expect: signed_rom[1] == 10 */ /* expect: unsigned_rom[1] == 10 */
    /* expect: signed_rom[2] == 17 */ /* expect: unsigned_rom[2] == 17 */
    /* expect: signed_rom[3] == 10 */ /* expect: unsigned_rom[3] == 10 */
    /* expect: signed_rom[4] == 17 */ /* expect: unsigned_rom[4] == 10 */
}
