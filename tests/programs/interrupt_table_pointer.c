/* An interrupt routine whose code may change TBLPTRU (a near read of
   program memory clears it) saves and restores it: main leaves TBLPTRU set
   for a far access; the low-priority routine reads a near table; the
   high-priority one records TBLPTRU each time, the first time then calling
   a function that reads the table. Every record finds TBLPTRU as main
   left it. */
/* interrupt: low high high */
extern volatile near unsigned char TBLPTRU;

rom unsigned char table[4] = {7, 11, 13, 17};
unsigned char index = 2, got, got_call, runs, seen_tblptru[2];

void high_isr(void);
void low_isr(void);

#pragma code high_vector=0x08
void high_vector(void)
{
  _asm GOTO high_isr _endasm
}
#pragma code low_vector=0x18
void low_vector(void)
{
  _asm GOTO low_isr _endasm
}
#pragma code

static unsigned char entry(unsigned char i) { return table[i]; }

#pragma interrupt high_isr
void high_isr(void)
{
    seen_tblptru[runs] = TBLPTRU;
    if (runs++ == 0)
        got_call = entry(index + 1);
}

#pragma interruptlow low_isr
void low_isr(void)
{
    got = table[index];
}

void main(void)
{
    TBLPTRU = 0x01;
}
/* expect: got == 13 */
/* expect: got_call == 17 */
/* expect: seen_tblptru[0] == 0x01 */
/* expect: seen_tblptru[1] == 0x01 */
/* expect: runs == 2 */
