/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a program-memory structure reached through a pointer, assigned constants, also wider than the field, and the value of each assignment;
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
int r[96];

void main(void)
{
    ps->a = 0x155;
    r[0] = ps->a;
    ps->a = 0x2A;
    r[1] = ps->a;
    r[2] = (ps->a = 1);
    r[3] = (ps->a = 0);
    r[4] = (ps->a = 0x7E);
    ps->b = 0x155;
    r[5] = ps->b;
    ps->b = 0x2A;
    r[6] = ps->b;
    r[7] = (ps->b = 1);
    r[8] = (ps->b = 0);
    r[9] = (ps->b = 0x7E);
    ps->c = 0x155;
    r[10] = ps->c;
    ps->c = 0x2A;
    r[11] = ps->c;
    r[12] = (ps->c = 1);
    r[13] = (ps->c = 0);
    r[14] = (ps->c = 0x7E);
    ps->d = 0x155;
    r[15] = ps->d;
    ps->d = 0x2A;
    r[16] = ps->d;
    r[17] = (ps->d = 1);
    r[18] = (ps->d = 0);
    r[19] = (ps->d = 0x7E);
    ps->e = 0x155;
    r[20] = ps->e;
    ps->e = 0x2A;
    r[21] = ps->e;
    r[22] = (ps->e = 1);
    r[23] = (ps->e = 0);
    r[24] = (ps->e = 0x7E);
    ps->f = 0x155;
    r[25] = ps->f;
    ps->f = 0x2A;
    r[26] = ps->f;
    r[27] = (ps->f = 1);
    r[28] = (ps->f = 0);
    r[29] = (ps->f = 0x7E);
    ps->g = 0x155;
    r[30] = ps->g;
    ps->g = 0x2A;
    r[31] = ps->g;
    r[32] = (ps->g = 1);
    r[33] = (ps->g = 0);
    r[34] = (ps->g = 0x7E);
    ps->h = 0x155;
    r[35] = ps->h;
    ps->h = 0x2A;
    r[36] = ps->h;
    r[37] = (ps->h = 1);
    r[38] = (ps->h = 0);
    r[39] = (ps->h = 0x7E);
    ps->i = 0x155;
    r[40] = ps->i;
    ps->i = 0x2A;
    r[41] = ps->i;
    r[42] = (ps->i = 1);
    r[43] = (ps->i = 0);
    r[44] = (ps->i = 0x7E);
    ps->j = 0x155;
    r[45] = ps->j;
    ps->j = 0x2A;
    r[46] = ps->j;
    r[47] = (ps->j = 1);
    r[48] = (ps->j = 0);
    r[49] = (ps->j = 0x7E);
    ps->k = 0x155;
    r[50] = ps->k;
    ps->k = 0x2A;
    r[51] = ps->k;
    r[52] = (ps->k = 1);
    r[53] = (ps->k = 0);
    r[54] = (ps->k = 0x7E);
    ps->l = 0x155;
    r[55] = ps->l;
    ps->l = 0x2A;
    r[56] = ps->l;
    r[57] = (ps->l = 1);
    r[58] = (ps->l = 0);
    r[59] = (ps->l = 0x7E);
    ps->m = 0x155;
    r[60] = ps->m;
    ps->m = 0x2A;
    r[61] = ps->m;
    r[62] = (ps->m = 1);
    r[63] = (ps->m = 0);
    r[64] = (ps->m = 0x7E);
    ps->n = 0x155;
    r[65] = ps->n;
    ps->n = 0x2A;
    r[66] = ps->n;
    r[67] = (ps->n = 1);
    r[68] = (ps->n = 0);
    r[69] = (ps->n = 0x7E);
    ps->o = 0x155;
    r[70] = ps->o;
    ps->o = 0x2A;
    r[71] = ps->o;
    r[72] = (ps->o = 1);
    r[73] = (ps->o = 0);
    r[74] = (ps->o = 0x7E);
    ps->q = 0x155;
    r[75] = ps->q;
    ps->q = 0x2A;
    r[76] = ps->q;
    r[77] = (ps->q = 1);
    r[78] = (ps->q = 0);
    r[79] = (ps->q = 0x7E);
    r[80] = ps->a;
    r[81] = ps->b;
    r[82] = ps->c;
    r[83] = ps->d;
    r[84] = ps->e;
    r[85] = ps->f;
    r[86] = ps->g;
    r[87] = ps->h;
    r[88] = ps->i;
    r[89] = ps->j;
    r[90] = ps->k;
    r[91] = ps->l;
    r[92] = ps->m;
    r[93] = ps->n;
    r[94] = ps->o;
    r[95] = ps->q;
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
