/* Walks of a local at the frame's base that step FSR2 itself (shifts by
   one, XORs with constants, compound operations of 16, 24 and 32 bits),
   while interrupts at instruction boundaries run routines with frames of
   their own: every sum comes out as without interrupts. */
/* interrupt-every: both 90 7 */
/* interrupt: low high */
volatile unsigned char n = 24;
unsigned int crc, low_got;
unsigned short long mix24;
unsigned long pop_in = 0xF0F0A5A5, mix32;
unsigned char pop, low_runs, high_runs, high_got;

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

static unsigned int low_work(unsigned char a)
{
    unsigned int w = a;
    unsigned char i;
    for (i = 0; i < 3; i++) { w <<= 1; w ^= 0x0101; }
    return w;
}

static unsigned char high_work(unsigned char a)
{
    unsigned long v = a;
    v <<= 1; v ^= 0x80000001; v >>= 1;
    return (unsigned char)v;
}

#pragma interruptlow low_isr save=section(".tmpdata")
void low_isr(void)
{
    low_got = low_work(n);
    low_runs++;
}

#pragma interrupt high_isr save=section(".tmpdata")
void high_isr(void)
{
    high_got = high_work(n);
    high_runs++;
}

static unsigned int crc16(unsigned char count)
{
    unsigned int c = 0xFFFF;
    unsigned char i, b;
    for (i = 0; i < count; i++) {
        c ^= (unsigned int)i << 8;
        for (b = 0; b < 8; b++) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
    }
    return c;
}

static unsigned char popcount(unsigned long x)
{
    unsigned long y = x;
    unsigned char k = 0;
    while (y) { k += (unsigned char)(y & 1); y >>= 1; }
    return k;
}

static unsigned short long mix(unsigned char count)
{
    unsigned short long m = 0x123456;
    unsigned char i;
    for (i = 0; i < count; i++) { m <<= 1; m ^= 0x00A501; m += i; }
    return m;
}

static unsigned long mix_long(unsigned char count)
{
    unsigned long m = 0x89ABCDEF;
    unsigned char i;
    for (i = 0; i < count; i++) { m >>= 1; m ^= 0x81000000; m |= i; }
    return m;
}

void main(void)
{
    crc = crc16(n);
    pop = popcount(pop_in);
    mix24 = mix(n);
    mix32 = mix_long(n);
}
/* expect: crc == 0xAB9E */
/* expect: pop == 16 */
/* expect: mix24:24 == 0xFF9CE6 */
/* expect: mix32 == 0xFE00007F */
/* expect: low_got == 1991 */
/* expect: high_got == 24 */
