/* if (x & mask) for 16-bit x whose mask has bits in one byte only, so that
   one byte of x is tested: x the first local (frame offset 0), a later
   local, a far global, a program-memory element and a library product, the
   mask on either side (the tests: cmp24_mask16.h). */

#include "cmp24_mask16.h"

unsigned int g, one;
unsigned char r_base[6], r_local[6], r_far[6], r_rom[6], r_product[6];

/* The locals are loaded from the global, so that no frame byte nearby holds
   the same value and a byte read from the wrong frame offset shows. */
unsigned char base_local(void)
{
    unsigned int a = g;
    unsigned char m = 0;
    MASK_TESTS(a)
    return m;
}

unsigned char later_local(void)
{
    unsigned char pad = 0;
    unsigned int a = g;
    unsigned char m = pad;
    MASK_TESTS(a)
    return m;
}

unsigned char far_global(void)
{
    unsigned char m = 0;
    MASK_TESTS(g)
    return m;
}

unsigned char rom_element(unsigned char i)
{
    unsigned char m = 0;
    MASK_TESTS(values[i])
    return m;
}

unsigned char product(void)
{
    unsigned char m = 0;
    MASK_TESTS(g * one)
    return m;
}

void main(void)
{
    unsigned char i;
    one = 1;
    for (i = 0; i < 6; i++) {
        g = values[i];
        r_base[i] = base_local();
        r_local[i] = later_local();
        r_far[i] = far_global();
        r_rom[i] = rom_element(i);
        r_product[i] = product();
    }
}
/* expect: r_base[0] == 0 */ /* expect: r_base[1] == 111 */ /* expect: r_base[2] == 34 */ /* expect: r_base[3] == 65 */ /* expect: r_base[4] == 108 */ /* expect: r_base[5] == 104 */
/* expect: r_local[0] == 0 */ /* expect: r_local[1] == 111 */ /* expect: r_local[2] == 34 */ /* expect: r_local[3] == 65 */ /* expect: r_local[4] == 108 */ /* expect: r_local[5] == 104 */
/* expect: r_far[0] == 0 */ /* expect: r_far[1] == 111 */ /* expect: r_far[2] == 34 */ /* expect: r_far[3] == 65 */ /* expect: r_far[4] == 108 */ /* expect: r_far[5] == 104 */
/* expect: r_rom[0] == 0 */ /* expect: r_rom[1] == 111 */ /* expect: r_rom[2] == 34 */ /* expect: r_rom[3] == 65 */ /* expect: r_rom[4] == 108 */ /* expect: r_rom[5] == 104 */
/* expect: r_product[0] == 0 */ /* expect: r_product[1] == 111 */ /* expect: r_product[2] == 34 */ /* expect: r_product[3] == 65 */ /* expect: r_product[4] == 108 */ /* expect: r_product[5] == 104 */
