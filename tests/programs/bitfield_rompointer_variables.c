/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a program-memory structure reached through a pointer, assigned variables wider than the field, and the value of each assignment;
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

rom struct fields s = {1, -1, 2, -2, 0, 1, 85, 1, -33, 0, 165, 3, 1, 1, 1, 0};
rom struct fields *ps = &s;
unsigned char v1 = 0xFF, v2 = 0x82, v3 = 0x55;
int r[128];

void main(void)
{
    r[0] = (ps->a = v1);
    r[1] = ps->a;
    r[2] = (ps->a = v2);
    r[3] = ps->a;
    r[4] = (ps->a = v3);
    r[5] = ps->a;
    ps->a = v2;
    r[6] = ps->a;
    r[7] = (ps->b = v1);
    r[8] = ps->b;
    r[9] = (ps->b = v2);
    r[10] = ps->b;
    r[11] = (ps->b = v3);
    r[12] = ps->b;
    ps->b = v2;
    r[13] = ps->b;
    r[14] = (ps->c = v1);
    r[15] = ps->c;
    r[16] = (ps->c = v2);
    r[17] = ps->c;
    r[18] = (ps->c = v3);
    r[19] = ps->c;
    ps->c = v2;
    r[20] = ps->c;
    r[21] = (ps->d = v1);
    r[22] = ps->d;
    r[23] = (ps->d = v2);
    r[24] = ps->d;
    r[25] = (ps->d = v3);
    r[26] = ps->d;
    ps->d = v2;
    r[27] = ps->d;
    r[28] = (ps->e = v1);
    r[29] = ps->e;
    r[30] = (ps->e = v2);
    r[31] = ps->e;
    r[32] = (ps->e = v3);
    r[33] = ps->e;
    ps->e = v2;
    r[34] = ps->e;
    r[35] = (ps->f = v1);
    r[36] = ps->f;
    r[37] = (ps->f = v2);
    r[38] = ps->f;
    r[39] = (ps->f = v3);
    r[40] = ps->f;
    ps->f = v2;
    r[41] = ps->f;
    r[42] = (ps->g = v1);
    r[43] = ps->g;
    r[44] = (ps->g = v2);
    r[45] = ps->g;
    r[46] = (ps->g = v3);
    r[47] = ps->g;
    ps->g = v2;
    r[48] = ps->g;
    r[49] = (ps->h = v1);
    r[50] = ps->h;
    r[51] = (ps->h = v2);
    r[52] = ps->h;
    r[53] = (ps->h = v3);
    r[54] = ps->h;
    ps->h = v2;
    r[55] = ps->h;
    r[56] = (ps->i = v1);
    r[57] = ps->i;
    r[58] = (ps->i = v2);
    r[59] = ps->i;
    r[60] = (ps->i = v3);
    r[61] = ps->i;
    ps->i = v2;
    r[62] = ps->i;
    r[63] = (ps->j = v1);
    r[64] = ps->j;
    r[65] = (ps->j = v2);
    r[66] = ps->j;
    r[67] = (ps->j = v3);
    r[68] = ps->j;
    ps->j = v2;
    r[69] = ps->j;
    r[70] = (ps->k = v1);
    r[71] = ps->k;
    r[72] = (ps->k = v2);
    r[73] = ps->k;
    r[74] = (ps->k = v3);
    r[75] = ps->k;
    ps->k = v2;
    r[76] = ps->k;
    r[77] = (ps->l = v1);
    r[78] = ps->l;
    r[79] = (ps->l = v2);
    r[80] = ps->l;
    r[81] = (ps->l = v3);
    r[82] = ps->l;
    ps->l = v2;
    r[83] = ps->l;
    r[84] = (ps->m = v1);
    r[85] = ps->m;
    r[86] = (ps->m = v2);
    r[87] = ps->m;
    r[88] = (ps->m = v3);
    r[89] = ps->m;
    ps->m = v2;
    r[90] = ps->m;
    r[91] = (ps->n = v1);
    r[92] = ps->n;
    r[93] = (ps->n = v2);
    r[94] = ps->n;
    r[95] = (ps->n = v3);
    r[96] = ps->n;
    ps->n = v2;
    r[97] = ps->n;
    r[98] = (ps->o = v1);
    r[99] = ps->o;
    r[100] = (ps->o = v2);
    r[101] = ps->o;
    r[102] = (ps->o = v3);
    r[103] = ps->o;
    ps->o = v2;
    r[104] = ps->o;
    r[105] = (ps->q = v1);
    r[106] = ps->q;
    r[107] = (ps->q = v2);
    r[108] = ps->q;
    r[109] = (ps->q = v3);
    r[110] = ps->q;
    ps->q = v2;
    r[111] = ps->q;
    r[112] = ps->a;
    r[113] = ps->b;
    r[114] = ps->c;
    r[115] = ps->d;
    r[116] = ps->e;
    r[117] = ps->f;
    r[118] = ps->g;
    r[119] = ps->h;
    r[120] = ps->i;
    r[121] = ps->j;
    r[122] = ps->k;
    r[123] = ps->l;
    r[124] = ps->m;
    r[125] = ps->n;
    r[126] = ps->o;
    r[127] = ps->q;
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
