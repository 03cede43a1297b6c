/* 16-bit compound assignments to frame variables whose operand the
   compiler holds in W widened: a zero-extended byte, the sum of two
   zero-extended bytes with its carry as high byte, a sign-extended
   byte with bit 7 clear and set; and operands left in the product
   registers by a multiplication and by a function's return. */

int r1;
int r2;
int r3;
int r4;
int r5;
int r6;
int r7;
int r8;
int r9;
int r10;
int r11;
int r12;
int r13;
int r14;
int r15;
int r16;
int r17;
int r18;
int r19;
int r20;
int r21;
int r22;
int r23;
int r24;
int r25;
int r26;
int r27;
int r28;
int r29;
int r30;

int product(void) { return 0x0123; }

void main(void)
{
    unsigned char u1 = 0xF0, u2 = 0x25;
    signed char sn = -3, sp = 0x45;
    int l1 = 0x12F0;
    int l2 = 0x12F0;
    int l3 = 0x12F0;
    int l4 = 0x12F0;
    int l5 = 0x12F0;
    int l6 = 0x12F0;
    int l7 = 0x12F0;
    int l8 = 0x12F0;
    int l9 = 0x12F0;
    int l10 = 0x12F0;
    int l11 = 0x12F0;
    int l12 = 0x12F0;
    int l13 = 0x12F0;
    int l14 = 0x12F0;
    int l15 = 0x12F0;
    int l16 = 0x12F0;
    int l17 = 0x12F0;
    int l18 = 0x12F0;
    int l19 = 0x12F0;
    int l20 = 0x12F0;
    int l21 = 0x12F0;
    int l22 = 0x12F0;
    int l23 = 0x12F0;
    int l24 = 0x12F0;
    int l25 = 0x12F0;
    int l26 = 0x12F0;
    int l27 = 0x12F0;
    int l28 = 0x12F0;
    int l29 = 0x12F0;
    int l30 = 0x12F0;

    l1 += u1;
    r1 = l1;  /* expect: r1:16 == 0x13E0 */
    l2 += (int)u1 + (int)u2;
    r2 = l2;  /* expect: r2:16 == 0x1405 */
    l3 += sn;
    r3 = l3;  /* expect: r3:16 == 0x12ED */
    l4 += sp;
    r4 = l4;  /* expect: r4:16 == 0x1335 */
    l5 += product();
    r5 = l5;  /* expect: r5:16 == 0x1413 */
    l6 += (unsigned int)u2 * 3;
    r6 = l6;  /* expect: r6:16 == 0x135F */
    l7 -= u1;
    r7 = l7;  /* expect: r7:16 == 0x1200 */
    l8 -= (int)u1 + (int)u2;
    r8 = l8;  /* expect: r8:16 == 0x11DB */
    l9 -= sn;
    r9 = l9;  /* expect: r9:16 == 0x12F3 */
    l10 -= sp;
    r10 = l10;  /* expect: r10:16 == 0x12AB */
    l11 -= product();
    r11 = l11;  /* expect: r11:16 == 0x11CD */
    l12 -= (unsigned int)u2 * 3;
    r12 = l12;  /* expect: r12:16 == 0x1281 */
    l13 &= u1;
    r13 = l13;  /* expect: r13:16 == 0x00F0 */
    l14 &= (int)u1 + (int)u2;
    r14 = l14;  /* expect: r14:16 == 0x0010 */
    l15 &= sn;
    r15 = l15;  /* expect: r15:16 == 0x12F0 */
    l16 &= sp;
    r16 = l16;  /* expect: r16:16 == 0x0040 */
    l17 &= product();
    r17 = l17;  /* expect: r17:16 == 0x0020 */
    l18 &= (unsigned int)u2 * 3;
    r18 = l18;  /* expect: r18:16 == 0x0060 */
    l19 |= u1;
    r19 = l19;  /* expect: r19:16 == 0x12F0 */
    l20 |= (int)u1 + (int)u2;
    r20 = l20;  /* expect: r20:16 == 0x13F5 */
    l21 |= sn;
    r21 = l21;  /* expect: r21:16 == 0xFFFD */
    l22 |= sp;
    r22 = l22;  /* expect: r22:16 == 0x12F5 */
    l23 |= product();
    r23 = l23;  /* expect: r23:16 == 0x13F3 */
    l24 |= (unsigned int)u2 * 3;
    r24 = l24;  /* expect: r24:16 == 0x12FF */
    l25 ^= u1;
    r25 = l25;  /* expect: r25:16 == 0x1200 */
    l26 ^= (int)u1 + (int)u2;
    r26 = l26;  /* expect: r26:16 == 0x13E5 */
    l27 ^= sn;
    r27 = l27;  /* expect: r27:16 == 0xED0D */
    l28 ^= sp;
    r28 = l28;  /* expect: r28:16 == 0x12B5 */
    l29 ^= product();
    r29 = l29;  /* expect: r29:16 == 0x13D3 */
    l30 ^= (unsigned int)u2 * 3;
    r30 = l30;  /* expect: r30:16 == 0x129F */
}
