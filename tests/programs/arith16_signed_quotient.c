/* The low byte of a signed 16-bit quotient by 256 rounds toward zero, so it
   is not simply the dividend's high byte for a negative dividend. */

int gm1 = -1, gm257 = -257, gp = 0x7FFF;
signed char q[6];

void main(void)
{
    int lm1 = -1, lm256 = -256;

    q[0] = (signed char)(gm1 / 256);    /* expect: q[0] == 0 */
    q[1] = (signed char)(gm257 / 256);  /* expect: q[1] == -1 */
    q[2] = (signed char)(gp / 256);     /* expect: q[2] == 0x7F */
    q[3] = (signed char)(lm1 / 256);    /* expect: q[3] == 0 */
    q[4] = (signed char)(lm256 / 256);  /* expect: q[4] == -1 */
    q[5] = (signed char)(lm256 / 256 + lm1 / 256); /* expect: q[5] == -1 */
}
