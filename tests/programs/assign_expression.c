/* Assignments inside expressions: the value of an assignment added to,
   tested as a condition, and a value computed in W stored through a
   pointer. */

char src8 = 0x71;
int src16 = 0x0F0F;
char sum8, tested, through_w, target;
int sum16;

void main(void)
{
    char x, *p8 = &through_w;
    int i = src16, j;

    sum8 = (x = 3) + src8;         /* expect: sum8 == 0x74 */
    *p8 = x + src8;                /* expect: through_w == 0x74 */
    p8 = &target;
    tested = 0;
    if (*p8 = src8 - 0x71)
        tested = 1;
    else
        tested = 2;                /* expect: tested == 2 */
                                   /* expect: target == 0 */
    sum16 = (j = 0x100) + i;       /* expect: sum16 == 0x100F */
}
