/* Interrupts at instruction boundaries while main runs. The low-priority
   routine calls a function with locals and reads no program memory itself
   (korvash-traditional's epilogue keeps W in TABLAT while it moves FSR1);
   the high-priority one, which may interrupt it, calls through a pointer a
   function that reads a far table, multiplies, divides and returns a long.
   Main's loop reads a rom table, multiplies and divides on its own: its
   sums come out as without interrupts. Both routines save the temporaries
   their callees share with main. */
/* interrupt-every: both 24 5 */
/* interrupt: low high */
rom unsigned char rt[32] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3,
                            2, 3, 8, 4, 6, 2, 6, 4, 3, 3, 8, 3, 2, 7, 9, 5};
far rom unsigned int ft[4] = {1000, 2000, 3000, 4000};
unsigned int s, low_got;
long p, high_got;
int q;
unsigned char low_runs, high_runs, k = 3;
long m32 = 70001;
int m16 = -3000;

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

static unsigned char with_locals(unsigned char a)
{
    volatile unsigned char x[3];
    x[0] = a; x[1] = a + 1; x[2] = a + 2;
    return x[0] + x[1] + x[2];
}

static long mixed(unsigned char a)
{
    int v = ft[a & 3];
    return (long)v * a + v / (int)(a + 1);
}

long (*mixed_pointer)(unsigned char) = mixed;

#pragma interruptlow low_isr save=section(".tmpdata")
void low_isr(void)
{
    low_got = with_locals(k);
    low_runs++;
}

#pragma interrupt high_isr save=section(".tmpdata")
void high_isr(void)
{
    high_got = mixed_pointer(k);
    high_runs++;
}

void main(void)
{
    unsigned char i;
    for (i = 0; i < 32; i++) {
        s += rt[i & 31];
        p += m32 * i;
        q += m16 / ((int)i + 1);
    }
}
/* expect: s == 155 */
/* expect: p == 34720496 */
/* expect: q == -12166 */
/* expect: low_got == 12 */
/* expect: high_got == 13000 */
