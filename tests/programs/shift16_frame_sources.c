/* 16-bit shifts into a frame slot by every constant count 0 to 17, left and
   right, of values read through FSR0, from program memory and returned by
   a call. */

unsigned int g = 0xB5C3;
rom const unsigned int rg = 0xB5C3;
unsigned int lptr[18], lrom[18], lcall[18], rptr[18], rrom[18], rcall[18];

unsigned int get(void)
{
    return g;
}

void main(void)
{
    unsigned int r;
    unsigned int *p = &g;
    r = *p << 0; lptr[0] = r; /* expect: lptr[0] == 0xB5C3 */
    r = *p << 1; lptr[1] = r; /* expect: lptr[1] == 0x6B86 */
    r = *p << 2; lptr[2] = r; /* expect: lptr[2] == 0xD70C */
    r = *p << 3; lptr[3] = r; /* expect: lptr[3] == 0xAE18 */
    r = *p << 4; lptr[4] = r; /* expect: lptr[4] == 0x5C30 */
    r = *p << 5; lptr[5] = r; /* expect: lptr[5] == 0xB860 */
    r = *p << 6; lptr[6] = r; /* expect: lptr[6] == 0x70C0 */
    r = *p << 7; lptr[7] = r; /* expect: lptr[7] == 0xE180 */
    r = *p << 8; lptr[8] = r; /* expect: lptr[8] == 0xC300 */
    r = *p << 9; lptr[9] = r; /* expect: lptr[9] == 0x8600 */
    r = *p << 10; lptr[10] = r; /* expect: lptr[10] == 0x0C00 */
    r = *p << 11; lptr[11] = r; /* expect: lptr[11] == 0x1800 */
    r = *p << 12; lptr[12] = r; /* expect: lptr[12] == 0x3000 */
    r = *p << 13; lptr[13] = r; /* expect: lptr[13] == 0x6000 */
    r = *p << 14; lptr[14] = r; /* expect: lptr[14] == 0xC000 */
    r = *p << 15; lptr[15] = r; /* expect: lptr[15] == 0x8000 */
    r = *p << 16; lptr[16] = r; /* expect: lptr[16] == 0x0000 */
    r = *p << 17; lptr[17] = r; /* expect: lptr[17] == 0x0000 */
    r = rg << 0; lrom[0] = r; /* expect: lrom[0] == 0xB5C3 */
    r = rg << 1; lrom[1] = r; /* expect: lrom[1] == 0x6B86 */
    r = rg << 2; lrom[2] = r; /* expect: lrom[2] == 0xD70C */
    r = rg << 3; lrom[3] = r; /* expect: lrom[3] == 0xAE18 */
    r = rg << 4; lrom[4] = r; /* expect: lrom[4] == 0x5C30 */
    r = rg << 5; lrom[5] = r; /* expect: lrom[5] == 0xB860 */
    r = rg << 6; lrom[6] = r; /* expect: lrom[6] == 0x70C0 */
    r = rg << 7; lrom[7] = r; /* expect: lrom[7] == 0xE180 */
    r = rg << 8; lrom[8] = r; /* expect: lrom[8] == 0xC300 */
    r = rg << 9; lrom[9] = r; /* expect: lrom[9] == 0x8600 */
    r = rg << 10; lrom[10] = r; /* expect: lrom[10] == 0x0C00 */
    r = rg << 11; lrom[11] = r; /* expect: lrom[11] == 0x1800 */
    r = rg << 12; lrom[12] = r; /* expect: lrom[12] == 0x3000 */
    r = rg << 13; lrom[13] = r; /* expect: lrom[13] == 0x6000 */
    r = rg << 14; lrom[14] = r; /* expect: lrom[14] == 0xC000 */
    r = rg << 15; lrom[15] = r; /* expect: lrom[15] == 0x8000 */
    r = rg << 16; lrom[16] = r; /* expect: lrom[16] == 0x0000 */
    r = rg << 17; lrom[17] = r; /* expect: lrom[17] == 0x0000 */
    r = get() << 0; lcall[0] = r; /* expect: lcall[0] == 0xB5C3 */
    r = get() << 1; lcall[1] = r; /* expect: lcall[1] == 0x6B86 */
    r = get() << 2; lcall[2] = r; /* expect: lcall[2] == 0xD70C */
    r = get() << 3; lcall[3] = r; /* expect: lcall[3] == 0xAE18 */
    r = get() << 4; lcall[4] = r; /* expect: lcall[4] == 0x5C30 */
    r = get() << 5; lcall[5] = r; /* expect: lcall[5] == 0xB860 */
    r = get() << 6; lcall[6] = r; /* expect: lcall[6] == 0x70C0 */
    r = get() << 7; lcall[7] = r; /* expect: lcall[7] == 0xE180 */
    r = get() << 8; lcall[8] = r; /* expect: lcall[8] == 0xC300 */
    r = get() << 9; lcall[9] = r; /* expect: lcall[9] == 0x8600 */
    r = get() << 10; lcall[10] = r; /* expect: lcall[10] == 0x0C00 */
    r = get() << 11; lcall[11] = r; /* expect: lcall[11] == 0x1800 */
    r = get() << 12; lcall[12] = r; /* expect: lcall[12] == 0x3000 */
    r = get() << 13; lcall[13] = r; /* expect: lcall[13] == 0x6000 */
    r = get() << 14; lcall[14] = r; /* expect: lcall[14] == 0xC000 */
    r = get() << 15; lcall[15] = r; /* expect: lcall[15] == 0x8000 */
    r = get() << 16; lcall[16] = r; /* expect: lcall[16] == 0x0000 */
    r = get() << 17; lcall[17] = r; /* expect: lcall[17] == 0x0000 */
    r = *p >> 0; rptr[0] = r; /* expect: rptr[0] == 0xB5C3 */
    r = *p >> 1; rptr[1] = r; /* expect: rptr[1] == 0x5AE1 */
    r = *p >> 2; rptr[2] = r; /* expect: rptr[2] == 0x2D70 */
    r = *p >> 3; rptr[3] = r; /* expect: rptr[3] == 0x16B8 */
    r = *p >> 4; rptr[4] = r; /* expect: rptr[4] == 0x0B5C */
    r = *p >> 5; rptr[5] = r; /* expect: rptr[5] == 0x05AE */
    r = *p >> 6; rptr[6] = r; /* expect: rptr[6] == 0x02D7 */
    r = *p >> 7; rptr[7] = r; /* expect: rptr[7] == 0x016B */
    r = *p >> 8; rptr[8] = r; /* expect: rptr[8] == 0x00B5 */
    r = *p >> 9; rptr[9] = r; /* expect: rptr[9] == 0x005A */
    r = *p >> 10; rptr[10] = r; /* expect: rptr[10] == 0x002D */
    r = *p >> 11; rptr[11] = r; /* expect: rptr[11] == 0x0016 */
    r = *p >> 12; rptr[12] = r; /* expect: rptr[12] == 0x000B */
    r = *p >> 13; rptr[13] = r; /* expect: rptr[13] == 0x0005 */
    r = *p >> 14; rptr[14] = r; /* expect: rptr[14] == 0x0002 */
    r = *p >> 15; rptr[15] = r; /* expect: rptr[15] == 0x0001 */
    r = *p >> 16; rptr[16] = r; /* expect: rptr[16] == 0x0000 */
    r = *p >> 17; rptr[17] = r; /* expect: rptr[17] == 0x0000 */
    r = rg >> 0; rrom[0] = r; /* expect: rrom[0] == 0xB5C3 */
    r = rg >> 1; rrom[1] = r; /* expect: rrom[1] == 0x5AE1 */
    r = rg >> 2; rrom[2] = r; /* expect: rrom[2] == 0x2D70 */
    r = rg >> 3; rrom[3] = r; /* expect: rrom[3] == 0x16B8 */
    r = rg >> 4; rrom[4] = r; /* expect: rrom[4] == 0x0B5C */
    r = rg >> 5; rrom[5] = r; /* expect: rrom[5] == 0x05AE */
    r = rg >> 6; rrom[6] = r; /* expect: rrom[6] == 0x02D7 */
    r = rg >> 7; rrom[7] = r; /* expect: rrom[7] == 0x016B */
    r = rg >> 8; rrom[8] = r; /* expect: rrom[8] == 0x00B5 */
    r = rg >> 9; rrom[9] = r; /* expect: rrom[9] == 0x005A */
    r = rg >> 10; rrom[10] = r; /* expect: rrom[10] == 0x002D */
    r = rg >> 11; rrom[11] = r; /* expect: rrom[11] == 0x0016 */
    r = rg >> 12; rrom[12] = r; /* expect: rrom[12] == 0x000B */
    r = rg >> 13; rrom[13] = r; /* expect: rrom[13] == 0x0005 */
    r = rg >> 14; rrom[14] = r; /* expect: rrom[14] == 0x0002 */
    r = rg >> 15; rrom[15] = r; /* expect: rrom[15] == 0x0001 */
    r = rg >> 16; rrom[16] = r; /* expect: rrom[16] == 0x0000 */
    r = rg >> 17; rrom[17] = r; /* expect: rrom[17] == 0x0000 */
    r = get() >> 0; rcall[0] = r; /* expect: rcall[0] == 0xB5C3 */
    r = get() >> 1; rcall[1] = r; /* expect: rcall[1] == 0x5AE1 */
    r = get() >> 2; rcall[2] = r; /* expect: rcall[2] == 0x2D70 */
    r = get() >> 3; rcall[3] = r; /* expect: rcall[3] == 0x16B8 */
    r = get() >> 4; rcall[4] = r; /* expect: rcall[4] == 0x0B5C */
    r = get() >> 5; rcall[5] = r; /* expect: rcall[5] == 0x05AE */
    r = get() >> 6; rcall[6] = r; /* expect: rcall[6] == 0x02D7 */
    r = get() >> 7; rcall[7] = r; /* expect: rcall[7] == 0x016B */
    r = get() >> 8; rcall[8] = r; /* expect: rcall[8] == 0x00B5 */
    r = get() >> 9; rcall[9] = r; /* expect: rcall[9] == 0x005A */
    r = get() >> 10; rcall[10] = r; /* expect: rcall[10] == 0x002D */
    r = get() >> 11; rcall[11] = r; /* expect: rcall[11] == 0x0016 */
    r = get() >> 12; rcall[12] = r; /* expect: rcall[12] == 0x000B */
    r = get() >> 13; rcall[13] = r; /* expect: rcall[13] == 0x0005 */
    r = get() >> 14; rcall[14] = r; /* expect: rcall[14] == 0x0002 */
    r = get() >> 15; rcall[15] = r; /* expect: rcall[15] == 0x0001 */
    r = get() >> 16; rcall[16] = r; /* expect: rcall[16] == 0x0000 */
    r = get() >> 17; rcall[17] = r; /* expect: rcall[17] == 0x0000 */
}
