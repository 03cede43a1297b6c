/* options: -ls */
/* The address of a local pushed as an argument while the software stack may
   span banks: the high byte of FSR2 + k takes the carry of the low byte. */

char r_first, r_second, r_third;

void take_first(char *a) { r_first = *a; }
void take_second(char *a) { r_second = *a; }
void take_third(char *a) { r_third = *a; }

void pass_addresses(void)
{
    char one = 0x31;
    char two = 0x32;
    char three = 0x33;
    take_first(&one);
    take_second(&two);
    take_third(&three);
}

void main(void)
{
    pass_addresses();   /* expect: r_first == 0x31 */
                        /* expect: r_second == 0x32 */
                        /* expect: r_third == 0x33 */
}
