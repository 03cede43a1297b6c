/* Members of 4-byte structures read straight from the calls that return
   them, in a unit of their own: the comparison of a long member with a
   constant right after the call, with the temporaries of the other unit's
   printing routine left behind, and members above the low two bytes. */
/* units: units/struct_call_members_f.c */

int n;
int failures;
int failed_line;
unsigned char printed;
long r_long;
int r_b;
char r_d;

void run(void);

void prints(const rom char *text)
{
    long sum;
    sum = 0x5A5A5A5A;
    while (*text)
        sum = sum * 7 + *text++;
    printed = sum;
}

void fail(const rom char *what, int line)
{
    prints(what);
    failures++;
    failed_line = line;
}

void main(void) { run(); }
/* expect: failures == 0 */
/* expect: n == 1 */
/* expect: r_long == 0x11230000 */
/* expect: r_b == 0x5678 */
/* expect: r_d == 4 */
