/* Products left in PRODL and PRODH, moved on into variables and frame
   slots of 8 and 16 bits. */

unsigned char m1 = 13, m2 = 11, prod8, prod8_again;
int w1 = 300, w2 = -7, prod16, prod16_copy;

void main(void)
{
    unsigned char local8;
    int local16;

    prod8 = m1 * m2;          /* expect: prod8 == 143 */
    local8 = m2 * 3;
    prod8_again = local8;     /* expect: prod8_again == 33 */
    prod16 = w1 * w2;         /* expect: prod16 == -2100 */
    local16 = w1 * 2;
    prod16_copy = local16;    /* expect: prod16_copy == 600 */
}
