/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a structure in data memory, assigned variables wider than the field, and the value of each assignment;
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

struct fields s = {1, -1, 2, -2, 0, 1, 85, 1, -33, 0, 165, 3, 1, 1, 1, 0};
unsigned char v1 = 0xFF, v2 = 0x82, v3 = 0x55;
int r[128];

void main(void)
{
    r[0] = (s.a = v1);
    r[1] = s.a;
    r[2] = (s.a = v2);
    r[3] = s.a;
    r[4] = (s.a = v3);
    r[5] = s.a;
    s.a = v2;
    r[6] = s.a;
    r[7] = (s.b = v1);
    r[8] = s.b;
    r[9] = (s.b = v2);
    r[10] = s.b;
    r[11] = (s.b = v3);
    r[12] = s.b;
    s.b = v2;
    r[13] = s.b;
    r[14] = (s.c = v1);
    r[15] = s.c;
    r[16] = (s.c = v2);
    r[17] = s.c;
    r[18] = (s.c = v3);
    r[19] = s.c;
    s.c = v2;
    r[20] = s.c;
    r[21] = (s.d = v1);
    r[22] = s.d;
    r[23] = (s.d = v2);
    r[24] = s.d;
    r[25] = (s.d = v3);
    r[26] = s.d;
    s.d = v2;
    r[27] = s.d;
    r[28] = (s.e = v1);
    r[29] = s.e;
    r[30] = (s.e = v2);
    r[31] = s.e;
    r[32] = (s.e = v3);
    r[33] = s.e;
    s.e = v2;
    r[34] = s.e;
    r[35] = (s.f = v1);
    r[36] = s.f;
    r[37] = (s.f = v2);
    r[38] = s.f;
    r[39] = (s.f = v3);
    r[40] = s.f;
    s.f = v2;
    r[41] = s.f;
    r[42] = (s.g = v1);
    r[43] = s.g;
    r[44] = (s.g = v2);
    r[45] = s.g;
    r[46] = (s.g = v3);
    r[47] = s.g;
    s.g = v2;
    r[48] = s.g;
    r[49] = (s.h = v1);
    r[50] = s.h;
    r[51] = (s.h = v2);
    r[52] = s.h;
    r[53] = (s.h = v3);
    r[54] = s.h;
    s.h = v2;
    r[55] = s.h;
    r[56] = (s.i = v1);
    r[57] = s.i;
    r[58] = (s.i = v2);
    r[59] = s.i;
    r[60] = (s.i = v3);
    r[61] = s.i;
    s.i = v2;
    r[62] = s.i;
    r[63] = (s.j = v1);
    r[64] = s.j;
    r[65] = (s.j = v2);
    r[66] = s.j;
    r[67] = (s.j = v3);
    r[68] = s.j;
    s.j = v2;
    r[69] = s.j;
    r[70] = (s.k = v1);
    r[71] = s.k;
    r[72] = (s.k = v2);
    r[73] = s.k;
    r[74] = (s.k = v3);
    r[75] = s.k;
    s.k = v2;
    r[76] = s.k;
    r[77] = (s.l = v1);
    r[78] = s.l;
    r[79] = (s.l = v2);
    r[80] = s.l;
    r[81] = (s.l = v3);
    r[82] = s.l;
    s.l = v2;
    r[83] = s.l;
    r[84] = (s.m = v1);
    r[85] = s.m;
    r[86] = (s.m = v2);
    r[87] = s.m;
    r[88] = (s.m = v3);
    r[89] = s.m;
    s.m = v2;
    r[90] = s.m;
    r[91] = (s.n = v1);
    r[92] = s.n;
    r[93] = (s.n = v2);
    r[94] = s.n;
    r[95] = (s.n = v3);
    r[96] = s.n;
    s.n = v2;
    r[97] = s.n;
    r[98] = (s.o = v1);
    r[99] = s.o;
    r[100] = (s.o = v2);
    r[101] = s.o;
    r[102] = (s.o = v3);
    r[103] = s.o;
    s.o = v2;
    r[104] = s.o;
    r[105] = (s.q = v1);
    r[106] = s.q;
    r[107] = (s.q = v2);
    r[108] = s.q;
    r[109] = (s.q = v3);
    r[110] = s.q;
    s.q = v2;
    r[111] = s.q;
    r[112] = s.a;
    r[113] = s.b;
    r[114] = s.c;
    r[115] = s.d;
    r[116] = s.e;
    r[117] = s.f;
    r[118] = s.g;
    r[119] = s.h;
    r[120] = s.i;
    r[121] = s.j;
    r[122] = s.k;
    r[123] = s.l;
    r[124] = s.m;
    r[125] = s.n;
    r[126] = s.o;
    r[127] = s.q;
}
/* expect: r[0] == 1 */
/* expect: r[1] == 1 */
/* expect: r[2] == 0 */
/* expect: r[3] == 0 */
/* expect: r[4] == 1 */
/* expect: r[5] == 1 */
/* expect: r[6] == 0 */
/* expect: r[7] == -1 */
/* expect: r[8] == -1 */
/* expect: r[9] == 0 */
/* expect: r[10] == 0 */
/* expect: r[11] == -1 */
/* expect: r[12] == -1 */
/* expect: r[13] == 0 */
/* expect: r[14] == 3 */
/* expect: r[15] == 3 */
/* expect: r[16] == 2 */
/* expect: r[17] == 2 */
/* expect: r[18] == 1 */
/* expect: r[19] == 1 */
/* expect: r[20] == 2 */
/* expect: r[21] == -1 */
/* expect: r[22] == -1 */
/* expect: r[23] == -2 */
/* expect: r[24] == -2 */
/* expect: r[25] == 1 */
/* expect: r[26] == 1 */
/* expect: r[27] == -2 */
/* expect: r[28] == 1 */
/* expect: r[29] == 1 */
/* expect: r[30] == 0 */
/* expect: r[31] == 0 */
/* expect: r[32] == 1 */
/* expect: r[33] == 1 */
/* expect: r[34] == 0 */
/* expect: r[35] == 1 */
/* expect: r[36] == 1 */
/* expect: r[37] == 0 */
/* expect: r[38] == 0 */
/* expect: r[39] == 1 */
/* expect: r[40] == 1 */
/* expect: r[41] == 0 */
/* expect: r[42] == 127 */
/* expect: r[43] == 127 */
/* expect: r[44] == 2 */
/* expect: r[45] == 2 */
/* expect: r[46] == 85 */
/* expect: r[47] == 85 */
/* expect: r[48] == 2 */
/* expect: r[49] == 1 */
/* expect: r[50] == 1 */
/* expect: r[51] == 0 */
/* expect: r[52] == 0 */
/* expect: r[53] == 1 */
/* expect: r[54] == 1 */
/* expect: r[55] == 0 */
/* expect: r[56] == -1 */
/* expect: r[57] == -1 */
/* expect: r[58] == 2 */
/* expect: r[59] == 2 */
/* expect: r[60] == -43 */
/* expect: r[61] == -43 */
/* expect: r[62] == 2 */
/* expect: r[63] == -1 */
/* expect: r[64] == -1 */
/* expect: r[65] == 0 */
/* expect: r[66] == 0 */
/* expect: r[67] == -1 */
/* expect: r[68] == -1 */
/* expect: r[69] == 0 */
/* expect: r[70] == 255 */
/* expect: r[71] == 255 */
/* expect: r[72] == 130 */
/* expect: r[73] == 130 */
/* expect: r[74] == 85 */
/* expect: r[75] == 85 */
/* expect: r[76] == 130 */
/* expect: r[77] == 3 */
/* expect: r[78] == 3 */
/* expect: r[79] == 2 */
/* expect: r[80] == 2 */
/* expect: r[81] == 1 */
/* expect: r[82] == 1 */
/* expect: r[83] == 2 */
/* expect: r[84] == -1 */
/* expect: r[85] == -1 */
/* expect: r[86] == -2 */
/* expect: r[87] == -2 */
/* expect: r[88] == 1 */
/* expect: r[89] == 1 */
/* expect: r[90] == -2 */
/* expect: r[91] == 1 */
/* expect: r[92] == 1 */
/* expect: r[93] == 0 */
/* expect: r[94] == 0 */
/* expect: r[95] == 1 */
/* expect: r[96] == 1 */
/* expect: r[97] == 0 */
/* expect: r[98] == 3 */
/* expect: r[99] == 3 */
/* expect: r[100] == 2 */
/* expect: r[101] == 2 */
/* expect: r[102] == 1 */
/* expect: r[103] == 1 */
/* expect: r[104] == 2 */
/* expect: r[105] == -1 */
/* expect: r[106] == -1 */
/* expect: r[107] == 0 */
/* expect: r[108] == 0 */
/* expect: r[109] == -1 */
/* expect: r[110] == -1 */
/* expect: r[111] == 0 */
/* expect: r[112] == 0 */
/* expect: r[113] == 0 */
/* expect: r[114] == 2 */
/* expect: r[115] == -2 */
/* expect: r[116] == 0 */
/* expect: r[117] == 0 */
/* expect: r[118] == 2 */
/* expect: r[119] == 0 */
/* expect: r[120] == 2 */
/* expect: r[121] == 0 */
/* expect: r[122] == 130 */
/* expect: r[123] == 2 */
/* expect: r[124] == -2 */
/* expect: r[125] == 0 */
/* expect: r[126] == 2 */
/* expect: r[127] == 0 */
