/* Values of byte compound assignments as their consumers take them: the
   product in PRODL, the program-memory byte in TABLAT, the constant
   that or with 0xFF and and with 0 leave, and signed products by the
   hardware multiplier. */

unsigned char d1 = 0x17U;
unsigned char o1 = 0x0BU;
unsigned char r1;
signed char d2 = (-7);
signed char o2 = 0x09U;
signed char r2;
signed char d3 = (-7);
signed char o3 = 0x09U;
unsigned char d4 = 0x17U;
unsigned char r4;
signed char d5 = (-7);
signed char r5;
signed char d6 = (-7);
unsigned char c7;
unsigned char o7 = 0x0BU;
unsigned char r7;
signed char c8;
signed char o8 = 0x09U;
signed char r8;
signed char c9;
signed char o9 = 0x09U;
unsigned char d10 = 0x17U;
unsigned char o10 = 0x0BU;
unsigned char r10;
signed char d11 = (-7);
signed char o11 = 0x09U;
signed char r11;
signed char d12 = (-7);
signed char o12 = 0x09U;
unsigned char d13 = 0x17U;
unsigned char r13;
signed char d14 = (-7);
signed char r14;
signed char d15 = (-7);
rom unsigned char d16 = 0x17U;
unsigned char o16 = 0x0BU;
unsigned char r16;
rom signed char d17 = (-7);
signed char o17 = 0x09U;
signed char r17;
rom signed char d18 = (-7);
signed char o18 = 0x09U;
rom unsigned char d19 = 0x17U;
unsigned char r19;
rom signed char d20 = (-7);
signed char r20;
rom signed char d21 = (-7);
unsigned char d22 = 0x12U;
unsigned char r22;
unsigned char d23 = 0x12U;
unsigned char r23;
signed char d24 = (-5);
signed char r24;
signed char d25 = 0x07U;
signed char r25;
unsigned char d26 = 0xC9U;
unsigned char r26;
unsigned char c27;
unsigned char r27;
unsigned char c28;
unsigned char r28;
signed char c29;
signed char r29;
signed char c30;
signed char r30;
unsigned char c31;
unsigned char r31;
unsigned char d32 = 0x12U;
unsigned char r32;
unsigned char d33 = 0x12U;
unsigned char r33;
signed char d34 = (-5);
signed char r34;
signed char d35 = 0x07U;
signed char r35;
unsigned char d36 = 0xC9U;
unsigned char r36;
rom unsigned char d37 = 0x12U;
unsigned char r37;
rom unsigned char d38 = 0x12U;
unsigned char r38;
rom signed char d39 = (-5);
signed char r39;
rom signed char d40 = 0x07U;
signed char r40;
rom unsigned char d41 = 0xC9U;
unsigned char r41;
signed char *p_char;
unsigned char *p_uchar;
rom signed char *rp_char;
rom unsigned char *rp_uchar;

void main(void)
{
    unsigned char o4 = 0x0BU;
    signed char o5 = 0x09U;
    signed char o6 = 0x09U;
    unsigned char d7 = 0x17U;
    signed char d8 = (-7);
    signed char d9 = (-7);
    unsigned char o13 = 0x0BU;
    signed char o14 = 0x09U;
    signed char o15 = 0x09U;
    unsigned char o19 = 0x0BU;
    signed char o20 = 0x09U;
    signed char o21 = 0x09U;
    unsigned char l22;
    unsigned char l23;
    signed char l24;
    signed char l25;
    unsigned char l26;
    unsigned char d27 = 0x12U;
    unsigned char l27;
    unsigned char d28 = 0x12U;
    unsigned char l28;
    signed char d29 = (-5);
    signed char l29;
    signed char d30 = 0x07U;
    signed char l30;
    unsigned char d31 = 0xC9U;
    unsigned char l31;
    unsigned char l32;
    unsigned char l33;
    signed char l34;
    signed char l35;
    unsigned char l36;
    unsigned char l37;
    unsigned char l38;
    signed char l39;
    signed char l40;
    unsigned char l41;

    r1 = (d1 *= o1);  /* expect: d1:8 == 0xFD */ /* expect: r1:8 == 0xFD */
    r2 = (d2 *= o2);  /* expect: d2:8 == 0xC1 */ /* expect: r2:8 == 0xC1 */
    d3 *= o3;  /* expect: d3:8 == 0xC1 */
    r4 = (d4 *= o4);  /* expect: d4:8 == 0xFD */ /* expect: r4:8 == 0xFD */
    r5 = (d5 *= o5);  /* expect: d5:8 == 0xC1 */ /* expect: r5:8 == 0xC1 */
    d6 *= o6;  /* expect: d6:8 == 0xC1 */
    r7 = (d7 *= o7);  /* expect: c7:8 == 0xFD */ /* expect: r7:8 == 0xFD */
    c7 = d7;
    r8 = (d8 *= o8);  /* expect: c8:8 == 0xC1 */ /* expect: r8:8 == 0xC1 */
    c8 = d8;
    d9 *= o9;  /* expect: c9:8 == 0xC1 */
    c9 = d9;
    p_uchar = &d10;
    r10 = (*p_uchar *= o10);  /* expect: d10:8 == 0xFD */ /* expect: r10:8 == 0xFD */
    p_char = &d11;
    r11 = (*p_char *= o11);  /* expect: d11:8 == 0xC1 */ /* expect: r11:8 == 0xC1 */
    p_char = &d12;
    *p_char *= o12;  /* expect: d12:8 == 0xC1 */
    p_uchar = &d13;
    r13 = (*p_uchar *= o13);  /* expect: d13:8 == 0xFD */ /* expect: r13:8 == 0xFD */
    p_char = &d14;
    r14 = (*p_char *= o14);  /* expect: d14:8 == 0xC1 */ /* expect: r14:8 == 0xC1 */
    p_char = &d15;
    *p_char *= o15;  /* expect: d15:8 == 0xC1 */
    rp_uchar = &d16;
    r16 = (*rp_uchar *= o16);  /* expect: d16:8 == 0xFD */ /* expect: r16:8 == 0xFD */
    rp_char = &d17;
    r17 = (*rp_char *= o17);  /* expect: d17:8 == 0xC1 */ /* expect: r17:8 == 0xC1 */
    rp_char = &d18;
    *rp_char *= o18;  /* expect: d18:8 == 0xC1 */
    rp_uchar = &d19;
    r19 = (*rp_uchar *= o19);  /* expect: d19:8 == 0xFD */ /* expect: r19:8 == 0xFD */
    rp_char = &d20;
    r20 = (*rp_char *= o20);  /* expect: d20:8 == 0xC1 */ /* expect: r20:8 == 0xC1 */
    rp_char = &d21;
    *rp_char *= o21;  /* expect: d21:8 == 0xC1 */
    l22 = (d22 |= 0xFFU); r22 = l22;  /* expect: d22:8 == 0xFF */ /* expect: r22:8 == 0xFF */
    l23 = (d23 &= 0x00U); r23 = l23;  /* expect: d23:8 == 0x00 */ /* expect: r23:8 == 0x00 */
    l24 = (d24 %= 0x01U); r24 = l24;  /* expect: d24:8 == 0x00 */ /* expect: r24:8 == 0x00 */
    l25 = (d25 %= (-1)); r25 = l25;  /* expect: d25:8 == 0x00 */ /* expect: r25:8 == 0x00 */
    l26 = (d26 %= 0x01U); r26 = l26;  /* expect: d26:8 == 0x00 */ /* expect: r26:8 == 0x00 */
    l27 = (d27 |= 0xFFU); r27 = l27;  /* expect: c27:8 == 0xFF */ /* expect: r27:8 == 0xFF */
    c27 = d27;
    l28 = (d28 &= 0x00U); r28 = l28;  /* expect: c28:8 == 0x00 */ /* expect: r28:8 == 0x00 */
    c28 = d28;
    l29 = (d29 %= 0x01U); r29 = l29;  /* expect: c29:8 == 0x00 */ /* expect: r29:8 == 0x00 */
    c29 = d29;
    l30 = (d30 %= (-1)); r30 = l30;  /* expect: c30:8 == 0x00 */ /* expect: r30:8 == 0x00 */
    c30 = d30;
    l31 = (d31 %= 0x01U); r31 = l31;  /* expect: c31:8 == 0x00 */ /* expect: r31:8 == 0x00 */
    c31 = d31;
    p_uchar = &d32;
    l32 = (*p_uchar |= 0xFFU); r32 = l32;  /* expect: d32:8 == 0xFF */ /* expect: r32:8 == 0xFF */
    p_uchar = &d33;
    l33 = (*p_uchar &= 0x00U); r33 = l33;  /* expect: d33:8 == 0x00 */ /* expect: r33:8 == 0x00 */
    p_char = &d34;
    l34 = (*p_char %= 0x01U); r34 = l34;  /* expect: d34:8 == 0x00 */ /* expect: r34:8 == 0x00 */
    p_char = &d35;
    l35 = (*p_char %= (-1)); r35 = l35;  /* expect: d35:8 == 0x00 */ /* expect: r35:8 == 0x00 */
    p_uchar = &d36;
    l36 = (*p_uchar %= 0x01U); r36 = l36;  /* expect: d36:8 == 0x00 */ /* expect: r36:8 == 0x00 */
    rp_uchar = &d37;
    l37 = (*rp_uchar |= 0xFFU); r37 = l37;  /* expect: d37:8 == 0xFF */ /* expect: r37:8 == 0xFF */
    rp_uchar = &d38;
    l38 = (*rp_uchar &= 0x00U); r38 = l38;  /* expect: d38:8 == 0x00 */ /* expect: r38:8 == 0x00 */
    rp_char = &d39;
    l39 = (*rp_char %= 0x01U); r39 = l39;  /* expect: d39:8 == 0x00 */ /* expect: r39:8 == 0x00 */
    rp_char = &d40;
    l40 = (*rp_char %= (-1)); r40 = l40;  /* expect: d40:8 == 0x00 */ /* expect: r40:8 == 0x00 */
    rp_uchar = &d41;
    l41 = (*rp_uchar %= 0x01U); r41 = l41;  /* expect: d41:8 == 0x00 */ /* expect: r41:8 == 0x00 */
}
