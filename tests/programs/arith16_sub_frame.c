/* 16-bit subtraction into frame locals: the minuend and the subtrahend
   of every kind (frame, banked RAM, FSR0, program memory, the product
   register, constants, W widened or with its carry), the result in place
   or not, borrows across the byte. */

int ga = 0x1200, gb = 0x0301, zero;
rom int ra = 0x2345;
int r[55];
unsigned char gc = 0x80, gd = 0x90;

int f(void) { return 0x0102; }

void main(void)
{
    int la = 0x1200, lb = 0x0301, lc;
    int *p = &gb;
    unsigned char uc = gc, ud = gd;

    lc = la - lb; r[0] = lc;  /* expect: r[0] == 0x0EFF */
    lc = lb - la; r[1] = lc;  /* expect: r[1] == 0xF101 */
    la = la - lb; r[2] = la;  /* expect: r[2] == 0x0EFF */
    lb = la - lb; r[3] = lb;  /* expect: r[3] == 0x0BFE */
    la = 0x1200; lb = 0x0301; lc = la - ga; r[4] = lc;  /* expect: r[4] == 0x0000 */
    lc = ga - lb; r[5] = lc;  /* expect: r[5] == 0x0EFF */
    lc = ga - gb; r[6] = lc;  /* expect: r[6] == 0x0EFF */
    lc = la - *p; r[7] = lc;  /* expect: r[7] == 0x0EFF */
    la = la - *p; r[8] = la;  /* expect: r[8] == 0x0EFF */
    lc = *p - la; r[9] = lc;  /* expect: r[9] == 0xF402 */
    la = 0x1200; lc = la - ra; r[10] = lc;  /* expect: r[10] == 0xEEBB */
    la = la - ra; r[11] = la;  /* expect: r[11] == 0xEEBB */
    lc = ra - la; r[12] = lc;  /* expect: r[12] == 0x348A */
    la = 0x1200; lc = la - 0x1234; r[13] = lc;  /* expect: r[13] == 0xFFCC */
    la = la - 0x00FF; r[14] = la;  /* expect: r[14] == 0x1101 */
    lc = 0x1234 - la; r[15] = lc;  /* expect: r[15] == 0x0133 */
    lc = la - 1; r[16] = lc;  /* expect: r[16] == 0x1100 */
    la = 0x0100; la = la - 1; r[17] = la;  /* expect: r[17] == 0x00FF */
    la = 0; la = la - 1; r[18] = la;  /* expect: r[18] == 0xFFFF */
    la = 0x1200; lc = la - (unsigned int)uc; r[19] = lc;  /* expect: r[19] == 0x1180 */
    la = la - (unsigned int)ud; r[20] = la;  /* expect: r[20] == 0x1170 */
    lc = (unsigned int)uc - la; r[21] = lc;  /* expect: r[21] == 0xEF10 */
    lc = (unsigned int)uc - lb; r[22] = lc;  /* expect: r[22] == 0xFD7F */
    la = 0x1200; lc = la - ((unsigned int)uc + (unsigned int)ud); r[23] = lc;  /* expect: r[23] == 0x10F0 */
    la = la - ((unsigned int)uc + (unsigned int)ud); r[24] = la;  /* expect: r[24] == 0x10F0 */
    lc = ((unsigned int)uc + (unsigned int)ud) - la; r[25] = lc;  /* expect: r[25] == 0xF020 */
    lc = ((unsigned int)uc + (unsigned int)ud) - lb; r[26] = lc;  /* expect: r[26] == 0xFE0F */
    lb = ((unsigned int)uc + (unsigned int)ud) - lb; r[27] = lb;  /* expect: r[27] == 0xFE0F */
    lb = 0x0301; lc = la - f(); r[28] = lc;  /* expect: r[28] == 0x0FEE */
    la = la - f(); r[29] = la;  /* expect: r[29] == 0x0FEE */
    lc = f() - la; r[30] = lc;  /* expect: r[30] == 0xF114 */
    lc = ga - *p; r[31] = lc;  /* expect: r[31] == 0x0EFF */
    lc = *p - ga; r[32] = lc;  /* expect: r[32] == 0xF101 */
    lc = ga - 0x1234; r[33] = lc;  /* expect: r[33] == 0xFFCC */
    lc = 0x1234 - ga; r[34] = lc;  /* expect: r[34] == 0x0034 */
    lc = ga - 1; r[35] = lc;  /* expect: r[35] == 0x11FF */
    lc = ga - (unsigned int)uc; r[36] = lc;  /* expect: r[36] == 0x1180 */
    lc = (unsigned int)uc - ga; r[37] = lc;  /* expect: r[37] == 0xEE80 */
    lc = ga - ((unsigned int)uc + (unsigned int)ud); r[38] = lc;  /* expect: r[38] == 0x10F0 */
    lc = ((unsigned int)uc + (unsigned int)ud) - ga; r[39] = lc;  /* expect: r[39] == 0xEF10 */
    lc = f() - 0x1234; r[40] = lc;  /* expect: r[40] == 0xEECE */
    lc = 0x1234 - f(); r[41] = lc;  /* expect: r[41] == 0x1132 */
    lc = f() - 1; r[42] = lc;  /* expect: r[42] == 0x0101 */
    lc = ra - 0x1234; r[43] = lc;  /* expect: r[43] == 0x1111 */
    lc = 0x1234 - ra; r[44] = lc;  /* expect: r[44] == 0xEEEF */
    lc = ra - 1; r[45] = lc;  /* expect: r[45] == 0x2344 */
    lc = *p - 0x1234; r[46] = lc;  /* expect: r[46] == 0xF0CD */
    lc = 0x1234 - *p; r[47] = lc;  /* expect: r[47] == 0x0F33 */
    lc = *p - 1; r[48] = lc;  /* expect: r[48] == 0x0300 */
    lc = f() - ga; r[49] = lc;  /* expect: r[49] == 0xEF02 */
    lc = ga - f(); r[50] = lc;  /* expect: r[50] == 0x10FE */
    lc = ga - ra; r[51] = lc;  /* expect: r[51] == 0xEEBB */
    lc = ra - ga; r[52] = lc;  /* expect: r[52] == 0x1145 */
    lc = zero - 1; r[53] = lc;  /* expect: r[53] == 0xFFFF */
    lc = zero - ga; r[54] = lc;  /* expect: r[54] == 0xEE00 */
}
