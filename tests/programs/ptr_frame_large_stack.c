/* Frame addresses with a software stack that may span banks: the high byte
   of an address FSR2 + k takes the carry of the low byte. */
/* options: -ls */

char *pc;
int *pi;
char got_char;
int got_int;

void main(void)
{
    char first;
    int local;
    pc = &first;
    *pc = 0x5A;
    got_char = first;         /* expect: got_char == 0x5A */
    pi = &local;
    *pi = 1234;
    got_int = local;          /* expect: got_int == 1234 */
}
