/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a structure reached through a pointer, incremented and decremented, prefix and postfix, as values and as statements;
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
struct fields *ps = &s;
unsigned char v1 = 0xFF, v2 = 0x82, v3 = 0x55;
int r[84];

void main(void)
{
    r[0] = ps->a++;
    r[1] = ++ps->a;
    r[2] = ps->a--;
    r[3] = --ps->a;
    ps->a++;
    ps->a--;
    ps->a--;
    ++ps->a;
    r[4] = ps->a;
    ps->b++;
    ps->b--;
    --ps->b;
    r[5] = ps->b;
    r[6] = ps->c++;
    r[7] = ++ps->c;
    r[8] = ps->c--;
    r[9] = --ps->c;
    ps->c++;
    ps->c--;
    ps->c--;
    ++ps->c;
    r[10] = ps->c;
    r[11] = ps->d++;
    r[12] = ++ps->d;
    r[13] = ps->d--;
    r[14] = --ps->d;
    ps->d++;
    ps->d--;
    ps->d--;
    ++ps->d;
    r[15] = ps->d;
    r[16] = ps->e++;
    r[17] = ++ps->e;
    r[18] = ps->e--;
    r[19] = --ps->e;
    ps->e++;
    ps->e--;
    ps->e--;
    ++ps->e;
    r[20] = ps->e;
    r[21] = ps->f++;
    r[22] = ++ps->f;
    r[23] = ps->f--;
    r[24] = --ps->f;
    ps->f++;
    ps->f--;
    ps->f--;
    ++ps->f;
    r[25] = ps->f;
    r[26] = ps->g++;
    r[27] = ++ps->g;
    r[28] = ps->g--;
    r[29] = --ps->g;
    ps->g++;
    ps->g--;
    ps->g--;
    ++ps->g;
    r[30] = ps->g;
    r[31] = ps->h++;
    r[32] = ++ps->h;
    r[33] = ps->h--;
    r[34] = --ps->h;
    ps->h++;
    ps->h--;
    ps->h--;
    ++ps->h;
    r[35] = ps->h;
    r[36] = ps->i++;
    r[37] = ++ps->i;
    r[38] = ps->i--;
    r[39] = --ps->i;
    ps->i++;
    ps->i--;
    ps->i--;
    ++ps->i;
    r[40] = ps->i;
    ps->j++;
    ps->j--;
    --ps->j;
    r[41] = ps->j;
    r[42] = ps->k++;
    r[43] = ++ps->k;
    r[44] = ps->k--;
    r[45] = --ps->k;
    ps->k++;
    ps->k--;
    ps->k--;
    ++ps->k;
    r[46] = ps->k;
    r[47] = ps->l++;
    r[48] = ++ps->l;
    r[49] = ps->l--;
    r[50] = --ps->l;
    ps->l++;
    ps->l--;
    ps->l--;
    ++ps->l;
    r[51] = ps->l;
    r[52] = ps->m++;
    r[53] = ++ps->m;
    r[54] = ps->m--;
    r[55] = --ps->m;
    ps->m++;
    ps->m--;
    ps->m--;
    ++ps->m;
    r[56] = ps->m;
    r[57] = ps->n++;
    r[58] = ++ps->n;
    r[59] = ps->n--;
    r[60] = --ps->n;
    ps->n++;
    ps->n--;
    ps->n--;
    ++ps->n;
    r[61] = ps->n;
    r[62] = ps->o++;
    r[63] = ++ps->o;
    r[64] = ps->o--;
    r[65] = --ps->o;
    ps->o++;
    ps->o--;
    ps->o--;
    ++ps->o;
    r[66] = ps->o;
    ps->q++;
    ps->q--;
    --ps->q;
    r[67] = ps->q;
    r[68] = ps->a;
    r[69] = ps->b;
    r[70] = ps->c;
    r[71] = ps->d;
    r[72] = ps->e;
    r[73] = ps->f;
    r[74] = ps->g;
    r[75] = ps->h;
    r[76] = ps->i;
    r[77] = ps->j;
    r[78] = ps->k;
    r[79] = ps->l;
    r[80] = ps->m;
    r[81] = ps->n;
    r[82] = ps->o;
    r[83] = ps->q;
}
/* expect: r[0] == 1 */
/* expect: r[1] == 1 */
/* expect: r[2] == 1 */
/* expect: r[3] == 1 */
/* expect: r[4] == 1 */
/* expect: r[5] == 0 */
/* expect: r[6] == 2 */
/* expect: r[7] == 0 */
/* expect: r[8] == 0 */
/* expect: r[9] == 2 */
/* expect: r[10] == 2 */
/* expect: r[11] == -2 */
/* expect: r[12] == 0 */
/* expect: r[13] == 0 */
/* expect: r[14] == -2 */
/* expect: r[15] == -2 */
/* expect: r[16] == 0 */
/* expect: r[17] == 0 */
/* expect: r[18] == 0 */
/* expect: r[19] == 0 */
/* expect: r[20] == 0 */
/* expect: r[21] == 1 */
/* expect: r[22] == 1 */
/* expect: r[23] == 1 */
/* expect: r[24] == 1 */
/* expect: r[25] == 1 */
/* expect: r[26] == 85 */
/* expect: r[27] == 87 */
/* expect: r[28] == 87 */
/* expect: r[29] == 85 */
/* expect: r[30] == 85 */
/* expect: r[31] == 1 */
/* expect: r[32] == 1 */
/* expect: r[33] == 1 */
/* expect: r[34] == 1 */
/* expect: r[35] == 1 */
/* expect: r[36] == -33 */
/* expect: r[37] == -31 */
/* expect: r[38] == -31 */
/* expect: r[39] == -33 */
/* expect: r[40] == -33 */
/* expect: r[41] == -1 */
/* expect: r[42] == 165 */
/* expect: r[43] == 167 */
/* expect: r[44] == 167 */
/* expect: r[45] == 165 */
/* expect: r[46] == 165 */
/* expect: r[47] == 3 */
/* expect: r[48] == 1 */
/* expect: r[49] == 1 */
/* expect: r[50] == 3 */
/* expect: r[51] == 3 */
/* expect: r[52] == 1 */
/* expect: r[53] == -1 */
/* expect: r[54] == -1 */
/* expect: r[55] == 1 */
/* expect: r[56] == 1 */
/* expect: r[57] == 1 */
/* expect: r[58] == 1 */
/* expect: r[59] == 1 */
/* expect: r[60] == 1 */
/* expect: r[61] == 1 */
/* expect: r[62] == 1 */
/* expect: r[63] == 3 */
/* expect: r[64] == 3 */
/* expect: r[65] == 1 */
/* expect: r[66] == 1 */
/* expect: r[67] == -1 */
/* expect: r[68] == 1 */
/* expect: r[69] == 0 */
/* expect: r[70] == 2 */
/* expect: r[71] == -2 */
/* expect: r[72] == 0 */
/* expect: r[73] == 1 */
/* expect: r[74] == 85 */
/* expect: r[75] == 1 */
/* expect: r[76] == -33 */
/* expect: r[77] == -1 */
/* expect: r[78] == 165 */
/* expect: r[79] == 3 */
/* expect: r[80] == 1 */
/* expect: r[81] == 1 */
/* expect: r[82] == 1 */
/* expect: r[83] == -1 */
