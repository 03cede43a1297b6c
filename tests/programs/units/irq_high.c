/* An interrupt unit the suite links into a share of the programs
   (programs_test.cpp): the high-priority vector's routine reads a rom
   table, calls a function with locals and parameters, multiplies, indexes
   arrays, switches and calls through a table of function pointers. What
   its C code plainly uses beyond the compiler's own places is saved:
   the temporaries' section and PROD.
   tests/programs/README.md says how such a unit is written. */
extern volatile near unsigned PROD;

typedef void (*irq_action)(void);

static rom const unsigned char irq_table[32] = {
    3, 141, 59, 26, 53, 58, 97, 93, 23, 84, 62, 64, 33, 83, 27, 95,
    2, 88, 41, 97, 16, 93, 99, 37, 51, 5, 82, 9, 74, 94, 45, 92};
unsigned char irq_entries;
unsigned char irq_ring[8];
unsigned int irq_total;
unsigned char irq_kind[4];

static void irq_count_even(void) { irq_kind[0]++; }
static void irq_count_odd(void) { irq_kind[1]++; }
static void irq_count_big(void) { irq_kind[2] += 2; }
static void irq_count_none(void) { irq_kind[3]--; }
irq_action irq_actions[4] = {irq_count_even, irq_count_odd, irq_count_big, irq_count_none};

static unsigned int irq_scaled(unsigned char k, unsigned char weight)
{
    unsigned char pick[4];
    unsigned char i;
    for (i = 0; i < 4; i++)
        pick[i] = irq_table[(unsigned char)(k + i) & 31];
    return (unsigned int)pick[k & 3] * weight + pick[(k >> 2) & 3];
}

void irq_high_routine(void);

#pragma code high_vector=0x08
void irq_high_vector(void)
{
  _asm GOTO irq_high_routine _endasm
}
#pragma code

#pragma interrupt irq_high_routine save=section(".tmpdata"), PROD
void irq_high_routine(void)
{
    unsigned char k, w;
    k = irq_entries++;
    switch (k & 7) {
    case 0: w = 3; break;
    case 1: w = 5; break;
    case 2: w = 7; break;
    case 3: w = 11; break;
    case 4: w = 13; break;
    case 5: w = 17; break;
    case 6: w = 19; break;
    default: w = 23; break;
    }
    irq_ring[k & 7] = irq_table[k & 31] ^ w;
    irq_total += irq_scaled(k, w);
    irq_actions[irq_ring[(k + 5) & 7] & 3]();
}
