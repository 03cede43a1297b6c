/* In-line assembly between C statements: full-address moves that need no
   bank selection, a label of the block and a branch over a move. */

unsigned char source = 0x42, wrong = 0x99;
unsigned char asm_out, skipped_out = 7;
unsigned char before, after;

void main(void)
{
    before = 1;
    _asm
    MOVFF source, asm_out
    BRA over
    MOVFF wrong, skipped_out
over:
    NOP
    _endasm
    after = 2;
}
/* expect: asm_out == 0x42 */
/* expect: skipped_out == 7 */
/* expect: before == 1 */
/* expect: after == 2 */
