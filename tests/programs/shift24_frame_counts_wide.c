/* Frame-byte shift counts of 32 and more (C leaves them undefined): the
   extended compiler runs every pass of such a count, so the value becomes 0.
   The non-extended compiler takes a count that its forms load into W modulo
   32, as its shift generators do for every variable count.
*/
/* modes: extended */

#include "shift24_frame_counts.h"

void main(void)
{
    by_frame_count(32, 33, 4);
    rom_by_frame_count(32, 33, 4);
    in_place(32, 33, 4);
    by_frame_count(200, 255, 5);
    rom_by_frame_count(200, 255, 5);
    in_place(200, 255, 5);
}
/* expect: bv24[4]:24 == 0x000000 */ /* expect: bv24[10]:24 == 0x000000 */
/* expect: bv32[4] == 0x00000000 */ /* expect: bv32[10] == 0x00000000 */
/* expect: rv24[4]:24 == 0x000000 */ /* expect: rv24[10]:24 == 0x000000 */
/* expect: rv32[4] == 0x00000000 */ /* expect: rv32[10] == 0x00000000 */
/* expect: iv24[4]:24 == 0x000000 */ /* expect: iv24[10]:24 == 0x000000 */
/* expect: iv32[4] == 0x00000000 */ /* expect: iv32[10] == 0x00000000 */
/* expect: wa24[4]:24 == 0x000000 */ /* expect: xa24[4]:24 == 0x000000 */
/* expect: wa32[4] == 0x00000000 */ /* expect: xa32[4] == 0x00000000 */
/* expect: bv24[5]:24 == 0x000000 */ /* expect: bv24[11]:24 == 0x000000 */
/* expect: bv32[5] == 0x00000000 */ /* expect: bv32[11] == 0x00000000 */
/* expect: rv24[5]:24 == 0x000000 */ /* expect: rv24[11]:24 == 0x000000 */
/* expect: rv32[5] == 0x00000000 */ /* expect: rv32[11] == 0x00000000 */
/* expect: iv24[5]:24 == 0x000000 */ /* expect: iv24[11]:24 == 0x000000 */
/* expect: iv32[5] == 0x00000000 */ /* expect: iv32[11] == 0x00000000 */
/* expect: wa24[5]:24 == 0x000000 */ /* expect: xa24[5]:24 == 0x000000 */
/* expect: wa32[5] == 0x00000000 */ /* expect: xa32[5] == 0x00000000 */
