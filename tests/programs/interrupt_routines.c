/* Interrupt routines: after main returns, the bench raises the high- and
   then the low-priority interrupt. Each vector jumps to its routine, which
   changes globals through the software stack and temporaries of its own
   and returns with RETFIE; main's values are still there afterwards. */
/* interrupt: high low high */

unsigned char ticks;
int slow_sum = 100;
long wide = 0x00FFFFFF;
unsigned char main_value;
int after_main;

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

static int add_step(int value, char step) { return value + step; }

#pragma interrupt high_isr
void high_isr(void)
{
    unsigned char local;
    local = ticks + 1;
    ticks = local;
    wide = wide + 1;
}

#pragma interruptlow low_isr
void low_isr(void)
{
    int t;
    t = add_step(slow_sum, 23);
    slow_sum = t * 2;
}

void main(void)
{
    main_value = 0x3C;
    after_main = add_step(1000, -1);
}
/* expect: ticks == 2 */
/* expect: wide == 0x01000001 */
/* expect: slow_sum == 246 */
/* expect: main_value == 0x3C */
/* expect: after_main == 999 */
