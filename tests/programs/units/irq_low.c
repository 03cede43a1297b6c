/* An interrupt unit the suite links into a share of the programs
   (programs_test.cpp): the low-priority vector's routine multiplies and
   divides 16-bit values (the math library in korvash-traditional), reads a
   rom table of ints, indexes a local array, switches on an int and calls a
   function with locals and a pointer parameter. It saves the temporaries'
   section and PROD.
   tests/programs/README.md says how such a unit is written. */
extern volatile near unsigned PROD;

static rom const int irq_steps[8] = {-7, 300, 12, -1000, 5, 77, -3, 1024};
unsigned int irq_entries;
int irq_level;
long irq_mix;
unsigned char irq_seen[6];

static int irq_fold(const int *values, unsigned char n)
{
    unsigned char weights[4];
    int acc;
    unsigned char i;
    acc = 0;
    for (i = 0; i < 4; i++)
        weights[i] = (unsigned char)irq_steps[(unsigned char)(n + i) & 7];
    for (i = 0; i < n; i++)
        acc = acc * 3 + values[i] + (unsigned int)weights[i & 3] * n;
    return acc;
}

void irq_low_routine(void);

#pragma code low_vector=0x18
void irq_low_vector(void)
{
  _asm GOTO irq_low_routine _endasm
}
#pragma code

#pragma interruptlow irq_low_routine save=section(".tmpdata"), PROD
void irq_low_routine(void)
{
    int window[3];
    unsigned int e;
    e = irq_entries++;
    window[0] = irq_steps[e & 7];
    window[1] = irq_steps[(e + 3) & 7] * (int)(e & 15);
    window[2] = (int)(e * 7u) / 3;
    switch (window[0]) {
    case -7: irq_seen[0]++; break;
    case 300: irq_seen[1]++; break;
    case 1024: irq_seen[2]++; break;
    case -1000: irq_seen[3]++; break;
    default: irq_seen[4 + (e & 1)]++; break;
    }
    irq_level = irq_fold(window, 3);
    irq_mix += (long)irq_level * window[1];
}
