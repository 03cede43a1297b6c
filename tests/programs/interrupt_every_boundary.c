/* Interrupts at every instruction boundary of main: the high-priority
   routine runs before each of main's instructions and changes only what
   it saves itself (its globals, its frame, the temporaries' section and
   PROD), so main's results are those of the run without interrupts. The
   routine calls a function with locals, indexes arrays and multiplies 8 by
   8 bits (no math library, no program-memory read, whose registers the
   routines do not save yet); main indexes arrays, multiplies, calls and
   loops. */
/* interrupt-every: high 1 1 */
extern volatile near unsigned PROD;

unsigned char ticks;
unsigned int tick_sum;
unsigned char tick_ring[4];
int values[6] = {3, -7, 120, 45, -300, 9};
long total;
int products[6];
unsigned char steps;

void tick_isr(void);

#pragma code high_vector=0x08
void tick_vector(void)
{
  _asm GOTO tick_isr _endasm
}
#pragma code

static unsigned char tick_mix(unsigned char k)
{
    unsigned char cells[4];
    cells[0] = k;
    cells[1] = k ^ 0x5A;
    cells[2] = cells[k & 1] + 1;
    cells[3] = cells[2] << 1;
    return cells[k & 3];
}

#pragma interrupt tick_isr save=section(".tmpdata"), PROD
void tick_isr(void)
{
    unsigned char k;
    k = ticks++;
    tick_ring[k & 3] = tick_mix(k);
    tick_sum += (unsigned char)(k * 3) * tick_ring[(k + 1) & 3];
}

static int scaled(int v, unsigned char by) { return v * by - 1; }

void main(void)
{
    unsigned char i;
    total = 0;
    for (i = 0; i < 6; i++) {
        products[i] = scaled(values[i], i + 2);
        total += (long)products[i] * values[i];
        steps++;
    }
}
/* expect: products[0] == 5 */
/* expect: products[1] == -22 */
/* expect: products[2] == 479 */
/* expect: products[3] == 224 */
/* expect: products[4] == -1801 */
/* expect: products[5] == 62 */
/* expect: total == 608587 */
/* expect: steps == 6 */
/* expect: writes(steps) == 6 */
