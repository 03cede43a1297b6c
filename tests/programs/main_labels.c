/* Labels and goto: a forward jump over a store, a backward jump that makes a
   loop, a label that ends a block, and two labels in a row. */

unsigned char skipped, counted, after, twice;
int total;

void main(void)
{
    unsigned char n;

    skipped = 1;
    goto over;
    skipped = 2;
over:
    n = 5;
    counted = 0;
again:
    counted = counted + 1;
    n = n - 1;
    if (n != 0)
        goto again;

    total = 0;
    goto first;
first:
second:
    total = total + 100;
    if (total < 300)
        goto second;

    after = 7;
    {
        goto end_of_block;
        after = 8;
    end_of_block:
        ;
    }
    twice = 3;
}
/* expect: skipped == 1 */
/* expect: counted == 5 */
/* expect: total == 300 */
/* expect: after == 7 */
/* expect: twice == 3 */
