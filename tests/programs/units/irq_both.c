/* An interrupt unit the suite links into a share of the programs
   (programs_test.cpp): routines on both vectors, the high-priority one
   entering inside the low-priority one as well. The high routine indexes a
   rom table and an array and multiplies 8 by 8 bits; the low routine calls
   a function with locals that reads rom strings and switches on a char.
   Each saves the temporaries' section and PROD.
   tests/programs/README.md says how such a unit is written. */
extern volatile near unsigned PROD;

static rom const unsigned char irq_squares[16] = {
    0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, 144, 169, 196, 225};
static rom const char irq_words[4][5] = {"abc", "de", "fghi", "j"};
unsigned char irq_high_entries;
unsigned int irq_high_sum;
unsigned char irq_cells[16];
unsigned char irq_low_entries;
unsigned char irq_letters[4];
unsigned int irq_low_sum;

static unsigned char irq_length(unsigned char which)
{
    unsigned char n;
    rom const char *p;
    n = 0;
    p = irq_words[which & 3];
    while (p[n])
        n++;
    return n;
}

static unsigned int irq_weigh(unsigned char which, unsigned char n)
{
    unsigned char first[4];
    unsigned char i;
    for (i = 0; i < 4; i++)
        first[i] = irq_words[(unsigned char)(which + i) & 3][0];
    return (unsigned int)first[which & 3] * n + first[(which >> 2) & 3];
}

void irq_high_routine(void);
void irq_low_routine(void);

#pragma code high_vector=0x08
void irq_high_vector(void)
{
  _asm GOTO irq_high_routine _endasm
}
#pragma code low_vector=0x18
void irq_low_vector(void)
{
  _asm GOTO irq_low_routine _endasm
}
#pragma code

#pragma interrupt irq_high_routine save=section(".tmpdata"), PROD
void irq_high_routine(void)
{
    unsigned char k;
    k = irq_high_entries++ & 15;
    irq_cells[k] = irq_squares[k] + irq_cells[(k + 1) & 15];
    irq_high_sum += (unsigned char)(k * 13) * irq_cells[k];
}

#pragma interruptlow irq_low_routine save=section(".tmpdata"), PROD
void irq_low_routine(void)
{
    unsigned char which, n;
    which = irq_low_entries++;
    n = irq_length(which);
    switch (n) {
    case 1: irq_letters[0]++; break;
    case 2: irq_letters[1]++; break;
    case 3: irq_letters[2]++; break;
    default: irq_letters[3]++; break;
    }
    irq_low_sum += irq_weigh(which, n);
}
