/* call_struct_members.c with -Oa+: the structures and results in access
   memory, their members read through the near forms. */
/* options: -Oa+ */
/* modes: traditional */

#include "call_struct_members.c"

/* expect: rl == 0x11223344 */
/* expect: ra == 0x1234 */
/* expect: rb == 0x5678 */
/* expect: rc == 3 */
/* expect: rd == 4 */
/* expect: r3 == 0x0A0B */
/* expect: r3a == 9 */
/* expect: eq == 1 */
/* expect: rmid == 0xAB */
/* expect: rone == 1 */
/* expect: rrest == 5 */
/* expect: rlast == 7 */
/* expect: rsum == 0x68AC */
/* expect: rptr == 0x5678 */
