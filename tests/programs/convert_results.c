/* Conversions of the results of other operators and into their operands:
   a 16-bit sum whose high byte is the carry, a zero-extended logic result
   and a product in PRODH:PRODL, narrowed; addresses narrowed to their low
   bytes; widened operands of wider sums and of comparisons; and increments
   as statements, whose zero flag nothing reads. */

unsigned char ua = 0xF0, ub = 0x20, uc = 0x0F;
char sc = -100;
int si = -1000;
long big = -100000;
unsigned char buf[4];
far rom char table[3] = {1, 2, 3};

unsigned char sum_low, or_low, and_low, product_low, product_high_dropped;
unsigned int sum_word;
long l_wider_sum;
unsigned char below, above;
unsigned char address_step;
unsigned int rom_address_step;
unsigned char rom_address_low_step;
unsigned char counter = 0xFF;
unsigned int word_counter = 0x0100;

void main(void)
{
    sum_low = (unsigned int)ua + ub;        /* expect: sum_low == 0x10 */
    sum_word = (unsigned int)ua + ub;       /* expect: sum_word == 0x0110 */
    or_low = (unsigned int)ua | ub;         /* expect: or_low == 0xF0 */
    and_low = (unsigned int)ua & uc;        /* expect: and_low == 0x00 */
    product_low = (unsigned int)ua * 3u;    /* expect: product_low == 0xD0 */
    product_high_dropped = (unsigned int)ub * 0x10u;  /* expect: product_high_dropped == 0x00 */

    l_wider_sum = big + sc;                 /* expect: l_wider_sum == -100100 */
    below = sc < si;                        /* expect: below == 0 */
    above = ua > (unsigned char)si;         /* expect: above == 1 */

    address_step = (unsigned char)&buf[3] - (unsigned char)&buf[1];  /* expect: address_step == 2 */
    rom_address_step = (unsigned int)&table[2] - (unsigned int)&table[0];  /* expect: rom_address_step == 2 */
    rom_address_low_step = (unsigned char)(unsigned long)&table[1] - (unsigned char)(unsigned long)&table[0];
                                            /* expect: rom_address_low_step == 1 */

    ++counter;                              /* expect: counter == 0 */
    --word_counter;                         /* expect: word_counter == 0x00FF */
}
