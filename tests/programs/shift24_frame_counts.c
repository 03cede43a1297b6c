/* Shifts whose count is a frame byte (a parameter), of 24- and 32-bit values
   through pointers and in program memory, as values and in place, with the
   counts 0, within the width, and from the width up to 31 (every count from
   the width on gives 0). Also 16-bit shift-assignments of a frame local by a
   count computed into W. Counts of 32 and more are in
   shift24_frame_counts_wide.c. */

#include "shift24_frame_counts.h"

void main(void)
{
    by_frame_count(0, 0, 0);
    rom_by_frame_count(0, 0, 0);
    in_place(0, 0, 0);
    by_frame_count(4, 4, 1);
    rom_by_frame_count(4, 4, 1);
    in_place(4, 4, 1);
    by_frame_count(23, 23, 2);
    rom_by_frame_count(23, 23, 2);
    in_place(23, 23, 2);
    by_frame_count(24, 31, 3);
    rom_by_frame_count(24, 31, 3);
    in_place(24, 31, 3);
    z16[0] = zero_tested(0xB5C3, 1, 1);
    z16[6] = zero_tested(0xB5C3, 0, 0);
    z16[1] = zero_tested(0xB5C3, 3, 1);
    z16[7] = zero_tested(0xB5C3, 2, 0);
    z16[2] = zero_tested(0xB5C3, 15, 1);
    z16[8] = zero_tested(0xB5C3, 14, 0);
    z16[3] = zero_tested(0xB5C3, 17, 1);
    z16[9] = zero_tested(0xB5C3, 16, 0);
    z16[4] = zero_tested(0xB5C3, 19, 1);
    z16[10] = zero_tested(0xB5C3, 18, 0);
    z16[5] = zero_tested(0xB5C3, 31, 1);
    z16[11] = zero_tested(0xB5C3, 30, 0);
}
/* expect: bv24[0]:24 == 0x9ABCDE */ /* expect: bv24[6]:24 == 0x9ABCDE */
/* expect: bv32[0] == 0x89ABCDEF */ /* expect: bv32[6] == 0x89ABCDEF */
/* expect: rv24[0]:24 == 0x9ABCDE */ /* expect: rv24[6]:24 == 0x9ABCDE */
/* expect: rv32[0] == 0x89ABCDEF */ /* expect: rv32[6] == 0x89ABCDEF */
/* expect: iv24[0]:24 == 0x9ABCDE */ /* expect: iv24[6]:24 == 0x9ABCDE */
/* expect: iv32[0] == 0x89ABCDEF */ /* expect: iv32[6] == 0x89ABCDEF */
/* expect: wa24[0]:24 == 0x9ABCDE */ /* expect: xa24[0]:24 == 0x9ABCDE */
/* expect: wa32[0] == 0x89ABCDEF */ /* expect: xa32[0] == 0x89ABCDEF */
/* expect: bv24[1]:24 == 0xABCDE0 */ /* expect: bv24[7]:24 == 0x09ABCD */
/* expect: bv32[1] == 0x9ABCDEF0 */ /* expect: bv32[7] == 0x089ABCDE */
/* expect: rv24[1]:24 == 0xABCDE0 */ /* expect: rv24[7]:24 == 0x09ABCD */
/* expect: rv32[1] == 0x9ABCDEF0 */ /* expect: rv32[7] == 0x089ABCDE */
/* expect: iv24[1]:24 == 0xABCDE0 */ /* expect: iv24[7]:24 == 0x09ABCD */
/* expect: iv32[1] == 0x9ABCDEF0 */ /* expect: iv32[7] == 0x089ABCDE */
/* expect: wa24[1]:24 == 0xABCDE0 */ /* expect: xa24[1]:24 == 0x09ABCD */
/* expect: wa32[1] == 0x9ABCDEF0 */ /* expect: xa32[1] == 0x089ABCDE */
/* expect: bv24[2]:24 == 0x000000 */ /* expect: bv24[8]:24 == 0x000001 */
/* expect: bv32[2] == 0xF7800000 */ /* expect: bv32[8] == 0x00000113 */
/* expect: rv24[2]:24 == 0x000000 */ /* expect: rv24[8]:24 == 0x000001 */
/* expect: rv32[2] == 0xF7800000 */ /* expect: rv32[8] == 0x00000113 */
/* expect: iv24[2]:24 == 0x000000 */ /* expect: iv24[8]:24 == 0x000001 */
/* expect: iv32[2] == 0xF7800000 */ /* expect: iv32[8] == 0x00000113 */
/* expect: wa24[2]:24 == 0x000000 */ /* expect: xa24[2]:24 == 0x000001 */
/* expect: wa32[2] == 0xF7800000 */ /* expect: xa32[2] == 0x00000113 */
/* expect: bv24[3]:24 == 0x000000 */ /* expect: bv24[9]:24 == 0x000000 */
/* expect: bv32[3] == 0xEF000000 */ /* expect: bv32[9] == 0x00000001 */
/* expect: rv24[3]:24 == 0x000000 */ /* expect: rv24[9]:24 == 0x000000 */
/* expect: rv32[3] == 0xEF000000 */ /* expect: rv32[9] == 0x00000001 */
/* expect: iv24[3]:24 == 0x000000 */ /* expect: iv24[9]:24 == 0x000000 */
/* expect: iv32[3] == 0xEF000000 */ /* expect: iv32[9] == 0x00000001 */
/* expect: wa24[3]:24 == 0x000000 */ /* expect: xa24[3]:24 == 0x000000 */
/* expect: wa32[3] == 0xEF000000 */ /* expect: xa32[3] == 0x00000001 */
/* expect: z16[0] == 0xB5C3 */ /* expect: z16[6] == 0xB5C3 */
/* expect: z16[1] == 0x6B86 */ /* expect: z16[7] == 0x5AE1 */
/* expect: z16[2] == 0xE180 */ /* expect: z16[8] == 0x016B */
/* expect: z16[3] == 0xC300 */ /* expect: z16[9] == 0x00B5 */
/* expect: z16[4] == 0x8600 */ /* expect: z16[10] == 0x005A */
/* expect: z16[5] == 0x8000 */ /* expect: z16[11] == 0x0001 */
