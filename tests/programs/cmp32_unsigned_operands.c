/* 32-bit unsigned comparisons between the operand kinds: cmp32_operands.h. */

#define OPERAND unsigned long
#include "cmp32_operands.h"

void main(void)
{
    run_pairs();
    /* 0: equal */
    /* expect: frame_global[0] == 36 */ /* expect: frame_pointer[0] == 36 */ /* expect: frame_rom[0] == 36 */
    /* expect: global_pointer[0] == 36 */ /* expect: global_rom[0] == 36 */ /* expect: global_global[0] == 36 */
    /* 1: byte 0 one more */
    /* expect: frame_global[1] == 17 */ /* expect: frame_pointer[1] == 17 */ /* expect: frame_rom[1] == 17 */
    /* expect: global_pointer[1] == 17 */ /* expect: global_rom[1] == 17 */ /* expect: global_global[1] == 17 */
    /* 2: byte 1 one less */
    /* expect: frame_global[2] == 10 */ /* expect: frame_pointer[2] == 10 */ /* expect: frame_rom[2] == 10 */
    /* expect: global_pointer[2] == 10 */ /* expect: global_rom[2] == 10 */ /* expect: global_global[2] == 10 */
    /* 3: byte 2 one more */
    /* expect: frame_global[3] == 17 */ /* expect: frame_pointer[3] == 17 */ /* expect: frame_rom[3] == 17 */
    /* expect: global_pointer[3] == 17 */ /* expect: global_rom[3] == 17 */ /* expect: global_global[3] == 17 */
    /* 4: byte 3 one less */
    /* expect: frame_global[4] == 10 */ /* expect: frame_pointer[4] == 10 */ /* expect: frame_rom[4] == 10 */
    /* expect: global_pointer[4] == 10 */ /* expect: global_rom[4] == 10 */ /* expect: global_global[4] == 10 */
    /* 5: max against min */
    /* expect: frame_global[5] == 17 */ /* expect: frame_pointer[5] == 17 */ /* expect: frame_rom[5] == 17 */
    /* expect: global_pointer[5] == 17 */ /* expect: global_rom[5] == 17 */ /* expect: global_global[5] == 17 */
    /* 6: -1 against 0 */
    /* expect: frame_global[6] == 10 */ /* expect: frame_pointer[6] == 10 */ /* expect: frame_rom[6] == 10 */
    /* expect: global_pointer[6] == 10 */ /* expect: global_rom[6] == 10 */ /* expect: global_global[6] == 10 */
    /* 7: a borrow through byte 1 */
    /* expect: frame_global[7] == 17 */ /* expect: frame_pointer[7] == 17 */ /* expect: frame_rom[7] == 17 */
    /* expect: global_pointer[7] == 17 */ /* expect: global_rom[7] == 17 */ /* expect: global_global[7] == 17 */
    /* 8: both negative, a borrow through two bytes */
    /* expect: frame_global[8] == 10 */ /* expect: frame_pointer[8] == 10 */ /* expect: frame_rom[8] == 10 */
    /* expect: global_pointer[8] == 10 */ /* expect: global_rom[8] == 10 */ /* expect: global_global[8] == 10 */
    /* 9: min against itself */
    /* expect: frame_global[9] == 36 */ /* expect: frame_pointer[9] == 36 */ /* expect: frame_rom[9] == 36 */
    /* expect: global_pointer[9] == 36 */ /* expect: global_rom[9] == 36 */ /* expect: global_global[9] == 36 */
    /* 10: min against -1 */
    /* expect: frame_global[10] == 17 */ /* expect: frame_pointer[10] == 17 */ /* expect: frame_rom[10] == 17 */
    /* expect: global_pointer[10] == 17 */ /* expect: global_rom[10] == 17 */ /* expect: global_global[10] == 17 */
    /* 11: differing in byte 3 only */
    /* expect: frame_global[11] == 17 */ /* expect: frame_pointer[11] == 17 */ /* expect: frame_rom[11] == 17 */
    /* expect: global_pointer[11] == 17 */ /* expect: global_rom[11] == 17 */ /* expect: global_global[11] == 17 */
}
