/* 16-bit right shifts by every constant count 0 to 17 into a frame slot: from another
   local, computed in place, a negative int (zero fill for >>), a zero-extended byte,
   from banked RAM; and from a local into banked RAM. */

unsigned int g = 0xB5C3;
unsigned int v[18], p[18], q[18], z[18], m[18], k[18], u;

void main(void)
{
    unsigned int x = 0xB5C3, y = 0x0F0F, r;
    int s = -2, t;
    unsigned char c = 0xA7;
    r = x >> 0; v[0] = r;      /* expect: v[0] == 0xB5C3 */
    r = x >> 1; v[1] = r;      /* expect: v[1] == 0x5AE1 */
    r = x >> 2; v[2] = r;      /* expect: v[2] == 0x2D70 */
    r = x >> 3; v[3] = r;      /* expect: v[3] == 0x16B8 */
    r = x >> 4; v[4] = r;      /* expect: v[4] == 0x0B5C */
    r = x >> 5; v[5] = r;      /* expect: v[5] == 0x05AE */
    r = x >> 6; v[6] = r;      /* expect: v[6] == 0x02D7 */
    r = x >> 7; v[7] = r;      /* expect: v[7] == 0x016B */
    r = x >> 8; v[8] = r;      /* expect: v[8] == 0x00B5 */
    r = x >> 9; v[9] = r;      /* expect: v[9] == 0x005A */
    r = x >> 10; v[10] = r;    /* expect: v[10] == 0x002D */
    r = x >> 11; v[11] = r;    /* expect: v[11] == 0x0016 */
    r = x >> 12; v[12] = r;    /* expect: v[12] == 0x000B */
    r = x >> 13; v[13] = r;    /* expect: v[13] == 0x0005 */
    r = x >> 14; v[14] = r;    /* expect: v[14] == 0x0002 */
    r = x >> 15; v[15] = r;    /* expect: v[15] == 0x0001 */
    r = x >> 16; v[16] = r;    /* expect: v[16] == 0x0000 */
    r = x >> 17; v[17] = r;    /* expect: v[17] == 0x0000 */
    r = (x ^ y) >> 0; p[0] = r; /* expect: p[0] == 0xBACC */
    r = (x ^ y) >> 1; p[1] = r; /* expect: p[1] == 0x5D66 */
    r = (x ^ y) >> 2; p[2] = r; /* expect: p[2] == 0x2EB3 */
    r = (x ^ y) >> 3; p[3] = r; /* expect: p[3] == 0x1759 */
    r = (x ^ y) >> 4; p[4] = r; /* expect: p[4] == 0x0BAC */
    r = (x ^ y) >> 5; p[5] = r; /* expect: p[5] == 0x05D6 */
    r = (x ^ y) >> 6; p[6] = r; /* expect: p[6] == 0x02EB */
    r = (x ^ y) >> 7; p[7] = r; /* expect: p[7] == 0x0175 */
    r = (x ^ y) >> 8; p[8] = r; /* expect: p[8] == 0x00BA */
    r = (x ^ y) >> 9; p[9] = r; /* expect: p[9] == 0x005D */
    r = (x ^ y) >> 10; p[10] = r; /* expect: p[10] == 0x002E */
    r = (x ^ y) >> 11; p[11] = r; /* expect: p[11] == 0x0017 */
    r = (x ^ y) >> 12; p[12] = r; /* expect: p[12] == 0x000B */
    r = (x ^ y) >> 13; p[13] = r; /* expect: p[13] == 0x0005 */
    r = (x ^ y) >> 14; p[14] = r; /* expect: p[14] == 0x0002 */
    r = (x ^ y) >> 15; p[15] = r; /* expect: p[15] == 0x0001 */
    r = (x ^ y) >> 16; p[16] = r; /* expect: p[16] == 0x0000 */
    r = (x ^ y) >> 17; p[17] = r; /* expect: p[17] == 0x0000 */
    t = s >> 0; q[0] = t; /* expect: q[0] == 0xFFFE */
    t = s >> 1; q[1] = t; /* expect: q[1] == 0x7FFF */
    t = s >> 2; q[2] = t; /* expect: q[2] == 0x3FFF */
    t = s >> 3; q[3] = t; /* expect: q[3] == 0x1FFF */
    t = s >> 4; q[4] = t; /* expect: q[4] == 0x0FFF */
    t = s >> 5; q[5] = t; /* expect: q[5] == 0x07FF */
    t = s >> 6; q[6] = t; /* expect: q[6] == 0x03FF */
    t = s >> 7; q[7] = t; /* expect: q[7] == 0x01FF */
    t = s >> 8; q[8] = t; /* expect: q[8] == 0x00FF */
    t = s >> 9; q[9] = t; /* expect: q[9] == 0x007F */
    t = s >> 10; q[10] = t; /* expect: q[10] == 0x003F */
    t = s >> 11; q[11] = t; /* expect: q[11] == 0x001F */
    t = s >> 12; q[12] = t; /* expect: q[12] == 0x000F */
    t = s >> 13; q[13] = t; /* expect: q[13] == 0x0007 */
    t = s >> 14; q[14] = t; /* expect: q[14] == 0x0003 */
    t = s >> 15; q[15] = t; /* expect: q[15] == 0x0001 */
    t = s >> 16; q[16] = t; /* expect: q[16] == 0x0000 */
    t = s >> 17; q[17] = t; /* expect: q[17] == 0x0000 */
    r = (unsigned int)c >> 0; z[0] = r; /* expect: z[0] == 0x00A7 */
    r = (unsigned int)c >> 1; z[1] = r; /* expect: z[1] == 0x0053 */
    r = (unsigned int)c >> 2; z[2] = r; /* expect: z[2] == 0x0029 */
    r = (unsigned int)c >> 3; z[3] = r; /* expect: z[3] == 0x0014 */
    r = (unsigned int)c >> 4; z[4] = r; /* expect: z[4] == 0x000A */
    r = (unsigned int)c >> 5; z[5] = r; /* expect: z[5] == 0x0005 */
    r = (unsigned int)c >> 6; z[6] = r; /* expect: z[6] == 0x0002 */
    r = (unsigned int)c >> 7; z[7] = r; /* expect: z[7] == 0x0001 */
    r = (unsigned int)c >> 8; z[8] = r; /* expect: z[8] == 0x0000 */
    r = (unsigned int)c >> 9; z[9] = r; /* expect: z[9] == 0x0000 */
    r = (unsigned int)c >> 10; z[10] = r; /* expect: z[10] == 0x0000 */
    r = (unsigned int)c >> 11; z[11] = r; /* expect: z[11] == 0x0000 */
    r = (unsigned int)c >> 12; z[12] = r; /* expect: z[12] == 0x0000 */
    r = (unsigned int)c >> 13; z[13] = r; /* expect: z[13] == 0x0000 */
    r = (unsigned int)c >> 14; z[14] = r; /* expect: z[14] == 0x0000 */
    r = (unsigned int)c >> 15; z[15] = r; /* expect: z[15] == 0x0000 */
    r = (unsigned int)c >> 16; z[16] = r; /* expect: z[16] == 0x0000 */
    r = (unsigned int)c >> 17; z[17] = r; /* expect: z[17] == 0x0000 */
    r = g >> 0; m[0] = r; /* expect: m[0] == 0xB5C3 */
    r = g >> 1; m[1] = r; /* expect: m[1] == 0x5AE1 */
    r = g >> 2; m[2] = r; /* expect: m[2] == 0x2D70 */
    r = g >> 3; m[3] = r; /* expect: m[3] == 0x16B8 */
    r = g >> 4; m[4] = r; /* expect: m[4] == 0x0B5C */
    r = g >> 5; m[5] = r; /* expect: m[5] == 0x05AE */
    r = g >> 6; m[6] = r; /* expect: m[6] == 0x02D7 */
    r = g >> 7; m[7] = r; /* expect: m[7] == 0x016B */
    r = g >> 8; m[8] = r; /* expect: m[8] == 0x00B5 */
    r = g >> 9; m[9] = r; /* expect: m[9] == 0x005A */
    r = g >> 10; m[10] = r; /* expect: m[10] == 0x002D */
    r = g >> 11; m[11] = r; /* expect: m[11] == 0x0016 */
    r = g >> 12; m[12] = r; /* expect: m[12] == 0x000B */
    r = g >> 13; m[13] = r; /* expect: m[13] == 0x0005 */
    r = g >> 14; m[14] = r; /* expect: m[14] == 0x0002 */
    r = g >> 15; m[15] = r; /* expect: m[15] == 0x0001 */
    r = g >> 16; m[16] = r; /* expect: m[16] == 0x0000 */
    r = g >> 17; m[17] = r; /* expect: m[17] == 0x0000 */
    u = x >> 0; k[0] = u; /* expect: k[0] == 0xB5C3 */
    u = x >> 1; k[1] = u; /* expect: k[1] == 0x5AE1 */
    u = x >> 2; k[2] = u; /* expect: k[2] == 0x2D70 */
    u = x >> 3; k[3] = u; /* expect: k[3] == 0x16B8 */
    u = x >> 4; k[4] = u; /* expect: k[4] == 0x0B5C */
    u = x >> 5; k[5] = u; /* expect: k[5] == 0x05AE */
    u = x >> 6; k[6] = u; /* expect: k[6] == 0x02D7 */
    u = x >> 7; k[7] = u; /* expect: k[7] == 0x016B */
    u = x >> 8; k[8] = u; /* expect: k[8] == 0x00B5 */
    u = x >> 9; k[9] = u; /* expect: k[9] == 0x005A */
    u = x >> 10; k[10] = u; /* expect: k[10] == 0x002D */
    u = x >> 11; k[11] = u; /* expect: k[11] == 0x0016 */
    u = x >> 12; k[12] = u; /* expect: k[12] == 0x000B */
    u = x >> 13; k[13] = u; /* expect: k[13] == 0x0005 */
    u = x >> 14; k[14] = u; /* expect: k[14] == 0x0002 */
    u = x >> 15; k[15] = u; /* expect: k[15] == 0x0001 */
    u = x >> 16; k[16] = u; /* expect: k[16] == 0x0000 */
    u = x >> 17; k[17] = u; /* expect: k[17] == 0x0000 */
}
