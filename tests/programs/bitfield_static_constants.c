/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a static local structure, assigned constants, also wider than the field, and the value of each assignment;
   at the end every field is read back, so a write that touched a
   neighbour shows. Expected values from a model of the fields. */

struct fields {
    unsigned a:1;
    signed b:1;
    unsigned c:2;
    signed d:2;
    unsigned e:1;
    unsigned f:1;
    unsigned g:7;
    unsigned h:1;
    signed i:7;
    signed j:1;
    unsigned char k;
    unsigned l:2;
    signed m:2;
    unsigned n:1;
    unsigned o:2;
    signed q:1;
};

unsigned char v1 = 0xFF, v2 = 0x82, v3 = 0x55;
int r[96];

void main(void)
{
    static struct fields s = {1, -1, 2, -2, 0, 1, 85, 1, -33, 0, 165, 3, 1, 1, 1, 0};
    s.a = 0x155;
    r[0] = s.a;
    s.a = 0x2A;
    r[1] = s.a;
    r[2] = (s.a = 1);
    r[3] = (s.a = 0);
    r[4] = (s.a = 0x7E);
    s.b = 0x155;
    r[5] = s.b;
    s.b = 0x2A;
    r[6] = s.b;
    r[7] = (s.b = 1);
    r[8] = (s.b = 0);
    r[9] = (s.b = 0x7E);
    s.c = 0x155;
    r[10] = s.c;
    s.c = 0x2A;
    r[11] = s.c;
    r[12] = (s.c = 1);
    r[13] = (s.c = 0);
    r[14] = (s.c = 0x7E);
    s.d = 0x155;
    r[15] = s.d;
    s.d = 0x2A;
    r[16] = s.d;
    r[17] = (s.d = 1);
    r[18] = (s.d = 0);
    r[19] = (s.d = 0x7E);
    s.e = 0x155;
    r[20] = s.e;
    s.e = 0x2A;
    r[21] = s.e;
    r[22] = (s.e = 1);
    r[23] = (s.e = 0);
    r[24] = (s.e = 0x7E);
    s.f = 0x155;
    r[25] = s.f;
    s.f = 0x2A;
    r[26] = s.f;
    r[27] = (s.f = 1);
    r[28] = (s.f = 0);
    r[29] = (s.f = 0x7E);
    s.g = 0x155;
    r[30] = s.g;
    s.g = 0x2A;
    r[31] = s.g;
    r[32] = (s.g = 1);
    r[33] = (s.g = 0);
    r[34] = (s.g = 0x7E);
    s.h = 0x155;
    r[35] = s.h;
    s.h = 0x2A;
    r[36] = s.h;
    r[37] = (s.h = 1);
    r[38] = (s.h = 0);
    r[39] = (s.h = 0x7E);
    s.i = 0x155;
    r[40] = s.i;
    s.i = 0x2A;
    r[41] = s.i;
    r[42] = (s.i = 1);
    r[43] = (s.i = 0);
    r[44] = (s.i = 0x7E);
    s.j = 0x155;
    r[45] = s.j;
    s.j = 0x2A;
    r[46] = s.j;
    r[47] = (s.j = 1);
    r[48] = (s.j = 0);
    r[49] = (s.j = 0x7E);
    s.k = 0x155;
    r[50] = s.k;
    s.k = 0x2A;
    r[51] = s.k;
    r[52] = (s.k = 1);
    r[53] = (s.k = 0);
    r[54] = (s.k = 0x7E);
    s.l = 0x155;
    r[55] = s.l;
    s.l = 0x2A;
    r[56] = s.l;
    r[57] = (s.l = 1);
    r[58] = (s.l = 0);
    r[59] = (s.l = 0x7E);
    s.m = 0x155;
    r[60] = s.m;
    s.m = 0x2A;
    r[61] = s.m;
    r[62] = (s.m = 1);
    r[63] = (s.m = 0);
    r[64] = (s.m = 0x7E);
    s.n = 0x155;
    r[65] = s.n;
    s.n = 0x2A;
    r[66] = s.n;
    r[67] = (s.n = 1);
    r[68] = (s.n = 0);
    r[69] = (s.n = 0x7E);
    s.o = 0x155;
    r[70] = s.o;
    s.o = 0x2A;
    r[71] = s.o;
    r[72] = (s.o = 1);
    r[73] = (s.o = 0);
    r[74] = (s.o = 0x7E);
    s.q = 0x155;
    r[75] = s.q;
    s.q = 0x2A;
    r[76] = s.q;
    r[77] = (s.q = 1);
    r[78] = (s.q = 0);
    r[79] = (s.q = 0x7E);
    r[80] = s.a;
    r[81] = s.b;
    r[82] = s.c;
    r[83] = s.d;
    r[84] = s.e;
    r[85] = s.f;
    r[86] = s.g;
    r[87] = s.h;
    r[88] = s.i;
    r[89] = s.j;
    r[90] = s.k;
    r[91] = s.l;
    r[92] = s.m;
    r[93] = s.n;
    r[94] = s.o;
    r[95] = s.q;
}
/* expect: r[0] == 1 */
/* expect: r[1] == 0 */
/* expect: r[2] == 1 */
/* expect: r[3] == 0 */
/* expect: r[4] == 0 */
/* expect: r[5] == -1 */
/* expect: r[6] == 0 */
/* expect: r[7] == -1 */
/* expect: r[8] == 0 */
/* expect: r[9] == 0 */
/* expect: r[10] == 1 */
/* expect: r[11] == 2 */
/* expect: r[12] == 1 */
/* expect: r[13] == 0 */
/* expect: r[14] == 2 */
/* expect: r[15] == 1 */
/* expect: r[16] == -2 */
/* expect: r[17] == 1 */
/* expect: r[18] == 0 */
/* expect: r[19] == -2 */
/* expect: r[20] == 1 */
/* expect: r[21] == 0 */
/* expect: r[22] == 1 */
/* expect: r[23] == 0 */
/* expect: r[24] == 0 */
/* expect: r[25] == 1 */
/* expect: r[26] == 0 */
/* expect: r[27] == 1 */
/* expect: r[28] == 0 */
/* expect: r[29] == 0 */
/* expect: r[30] == 85 */
/* expect: r[31] == 42 */
/* expect: r[32] == 1 */
/* expect: r[33] == 0 */
/* expect: r[34] == 126 */
/* expect: r[35] == 1 */
/* expect: r[36] == 0 */
/* expect: r[37] == 1 */
/* expect: r[38] == 0 */
/* expect: r[39] == 0 */
/* expect: r[40] == -43 */
/* expect: r[41] == 42 */
/* expect: r[42] == 1 */
/* expect: r[43] == 0 */
/* expect: r[44] == -2 */
/* expect: r[45] == -1 */
/* expect: r[46] == 0 */
/* expect: r[47] == -1 */
/* expect: r[48] == 0 */
/* expect: r[49] == 0 */
/* expect: r[50] == 85 */
/* expect: r[51] == 42 */
/* expect: r[52] == 1 */
/* expect: r[53] == 0 */
/* expect: r[54] == 126 */
/* expect: r[55] == 1 */
/* expect: r[56] == 2 */
/* expect: r[57] == 1 */
/* expect: r[58] == 0 */
/* expect: r[59] == 2 */
/* expect: r[60] == 1 */
/* expect: r[61] == -2 */
/* expect: r[62] == 1 */
/* expect: r[63] == 0 */
/* expect: r[64] == -2 */
/* expect: r[65] == 1 */
/* expect: r[66] == 0 */
/* expect: r[67] == 1 */
/* expect: r[68] == 0 */
/* expect: r[69] == 0 */
/* expect: r[70] == 1 */
/* expect: r[71] == 2 */
/* expect: r[72] == 1 */
/* expect: r[73] == 0 */
/* expect: r[74] == 2 */
/* expect: r[75] == -1 */
/* expect: r[76] == 0 */
/* expect: r[77] == -1 */
/* expect: r[78] == 0 */
/* expect: r[79] == 0 */
/* expect: r[80] == 0 */
/* expect: r[81] == 0 */
/* expect: r[82] == 2 */
/* expect: r[83] == -2 */
/* expect: r[84] == 0 */
/* expect: r[85] == 0 */
/* expect: r[86] == 126 */
/* expect: r[87] == 0 */
/* expect: r[88] == -2 */
/* expect: r[89] == 0 */
/* expect: r[90] == 126 */
/* expect: r[91] == 2 */
/* expect: r[92] == -2 */
/* expect: r[93] == 0 */
/* expect: r[94] == 2 */
/* expect: r[95] == 0 */
