/* In-line assembly with skip instructions: a skip over a branch, over a
   two-word move and over a label, a counted loop closed by DECFSZ, and each
   kind of skip once taken and once not. Work bytes are the access-bank
   registers PRODL (0xFF3) and PRODH (0xFF4). */

unsigned char five = 5, six = 6, zero = 0, ones = 0xFF;
unsigned char bit_set = 1, bit_clear = 1, moved = 1, not_moved = 1;
unsigned char labelled = 1, loops, cmp_eq = 1, cmp_ne = 1;
unsigned char tst = 1, inc = 1, incs = 1, decs = 1, after = 0;

void main(void)
{
    _asm
    MOVFF five, 0xFF3
    BTFSS 0xF3, 0, 0
    BRA bit_was_clear
    CLRF 0xF4, 0
    BRA bit_done
bit_was_clear:
    SETF 0xF4, 0
bit_done:
    MOVFF 0xFF4, bit_set
    BTFSC 0xF3, 1, 0
    BRA bit1_set
    CLRF 0xF4, 0
    BRA bit1_done
bit1_set:
    SETF 0xF4, 0
bit1_done:
    MOVFF 0xFF4, bit_clear
    BTFSC 0xF3, 0, 0
    MOVFF six, moved
    BTFSS 0xF3, 0, 0
    MOVFF six, not_moved
    SETF 0xF4, 0
    BTFSS 0xF3, 2, 0
skipped_label:
    CLRF 0xF4, 0
    MOVFF 0xFF4, labelled
    CLRF 0xF4, 0
loop:
    INCF 0xF4, 1, 0
    DECFSZ 0xF3, 1, 0
    BRA loop
    MOVFF 0xFF4, loops
    MOVFF five, 0xFE8
    MOVFF five, 0xFF3
    CPFSEQ 0xF3, 0
    CLRF 0xF3, 0
    MOVFF 0xFF3, cmp_eq
    MOVFF six, 0xFF3
    CPFSEQ 0xF3, 0
    CLRF 0xF3, 0
    MOVFF 0xFF3, cmp_ne
    MOVFF zero, 0xFF3
    TSTFSZ 0xF3, 0
    SETF 0xF3, 0
    MOVFF 0xFF3, tst
    MOVFF ones, 0xFF3
    INCFSZ 0xF3, 1, 0
    SETF 0xF3, 0
    MOVFF 0xFF3, inc
    MOVFF five, 0xFF3
    INFSNZ 0xF3, 1, 0
    CLRF 0xF3, 0
    MOVFF 0xFF3, incs
    MOVFF six, 0xFF3
    DCFSNZ 0xF3, 1, 0
    CLRF 0xF3, 0
    MOVFF 0xFF3, decs
    _endasm
    after = 2;
}
/* expect: bit_set == 0 */
/* expect: bit_clear == 0 */
/* expect: moved == 6 */
/* expect: not_moved == 1 */
/* expect: labelled == 0xFF */
/* expect: loops == 5 */
/* expect: cmp_eq == 5 */
/* expect: cmp_ne == 0 */
/* expect: tst == 0 */
/* expect: inc == 0 */
/* expect: incs == 6 */
/* expect: decs == 5 */
/* expect: after == 2 */
