/* Bytes computed in W (sums of chars, done in 8 bits) widened: signed ones
   from W into memory and into the frame, unsigned ones stored and
   zero-extended in place. */

unsigned char ua = 0xF0, ub = 0x20, uc = 0x0F;
char ca = 0x40, cb = 0x41;          /* their sum is 0x81: negative as a char */
char cc = 0x10, cd = 0x20;          /* 0x30: positive */

unsigned int u_from_w;
unsigned short long s_from_w;
unsigned long l_from_w;
int i_sum_neg, i_sum_pos, i_frame_neg, i_frame_pos;
short long s_sum_neg, s_sum_pos;
long l_sum_neg, l_sum_pos;

void main(void)
{
    int i;

    u_from_w = (unsigned char)(ua + uc);    /* expect: u_from_w == 0x00FF */
    s_from_w = (unsigned char)(ua + uc);    /* expect: s_from_w:24 == 0x0000FF */
    l_from_w = (unsigned char)(ua + ub);    /* expect: l_from_w == 0x00000010 */

    i_sum_neg = (char)(ca + cb);            /* expect: i_sum_neg == 0xFF81 */
    i_sum_pos = (char)(cc + cd);            /* expect: i_sum_pos == 0x0030 */
    s_sum_neg = (char)(ca + cb);            /* expect: s_sum_neg:24 == 0xFFFF81 */
    s_sum_pos = (char)(cc + cd);            /* expect: s_sum_pos:24 == 0x000030 */
    l_sum_neg = (char)(ca + cb);            /* expect: l_sum_neg == 0xFFFFFF81 */
    l_sum_pos = (char)(cc + cd);            /* expect: l_sum_pos == 0x00000030 */

    i = (char)(ca + cb);
    i_frame_neg = i;                        /* expect: i_frame_neg == 0xFF81 */
    i = (char)(cc + cd);
    i_frame_pos = i;                        /* expect: i_frame_pos == 0x0030 */
}
