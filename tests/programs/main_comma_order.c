/* Comma expressions whose right side computes with what the left side
   just stored: the left side's code must come first. */

unsigned char a, b, sum;
unsigned char order[3];
unsigned char seq;

void main(void)
{
    sum = (a = 3, b = 4, a + b);
    seq = 0;
    order[0] = (seq = seq + 1, seq);
    order[1] = (seq = seq + 1, seq);
    order[2] = (seq = seq + 1, seq + 10);
}
/* expect: sum == 7 */
/* expect: order[0] == 1 */
/* expect: order[1] == 2 */
/* expect: order[2] == 13 */
