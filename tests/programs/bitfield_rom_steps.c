/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a structure in program memory, incremented and decremented, prefix and postfix, as values and as statements;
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
unsigned char v1 = 0xFF, v2 = 0x82, v3 = 0x55;
int r[84];

void main(void)
{
    r[0] = s.a++;
    r[1] = ++s.a;
    r[2] = s.a--;
    r[3] = --s.a;
    s.a++;
    s.a--;
    s.a--;
    ++s.a;
    r[4] = s.a;
    s.b++;
    s.b--;
    --s.b;
    r[5] = s.b;
    r[6] = s.c++;
    r[7] = ++s.c;
    r[8] = s.c--;
    r[9] = --s.c;
    s.c++;
    s.c--;
    s.c--;
    ++s.c;
    r[10] = s.c;
    r[11] = s.d++;
    r[12] = ++s.d;
    r[13] = s.d--;
    r[14] = --s.d;
    s.d++;
    s.d--;
    s.d--;
    ++s.d;
    r[15] = s.d;
    r[16] = s.e++;
    r[17] = ++s.e;
    r[18] = s.e--;
    r[19] = --s.e;
    s.e++;
    s.e--;
    s.e--;
    ++s.e;
    r[20] = s.e;
    r[21] = s.f++;
    r[22] = ++s.f;
    r[23] = s.f--;
    r[24] = --s.f;
    s.f++;
    s.f--;
    s.f--;
    ++s.f;
    r[25] = s.f;
    r[26] = s.g++;
    r[27] = ++s.g;
    r[28] = s.g--;
    r[29] = --s.g;
    s.g++;
    s.g--;
    s.g--;
    ++s.g;
    r[30] = s.g;
    r[31] = s.h++;
    r[32] = ++s.h;
    r[33] = s.h--;
    r[34] = --s.h;
    s.h++;
    s.h--;
    s.h--;
    ++s.h;
    r[35] = s.h;
    r[36] = s.i++;
    r[37] = ++s.i;
    r[38] = s.i--;
    r[39] = --s.i;
    s.i++;
    s.i--;
    s.i--;
    ++s.i;
    r[40] = s.i;
    s.j++;
    s.j--;
    --s.j;
    r[41] = s.j;
    r[42] = s.k++;
    r[43] = ++s.k;
    r[44] = s.k--;
    r[45] = --s.k;
    s.k++;
    s.k--;
    s.k--;
    ++s.k;
    r[46] = s.k;
    r[47] = s.l++;
    r[48] = ++s.l;
    r[49] = s.l--;
    r[50] = --s.l;
    s.l++;
    s.l--;
    s.l--;
    ++s.l;
    r[51] = s.l;
    r[52] = s.m++;
    r[53] = ++s.m;
    r[54] = s.m--;
    r[55] = --s.m;
    s.m++;
    s.m--;
    s.m--;
    ++s.m;
    r[56] = s.m;
    r[57] = s.n++;
    r[58] = ++s.n;
    r[59] = s.n--;
    r[60] = --s.n;
    s.n++;
    s.n--;
    s.n--;
    ++s.n;
    r[61] = s.n;
    r[62] = s.o++;
    r[63] = ++s.o;
    r[64] = s.o--;
    r[65] = --s.o;
    s.o++;
    s.o--;
    s.o--;
    ++s.o;
    r[66] = s.o;
    s.q++;
    s.q--;
    --s.q;
    r[67] = s.q;
    r[68] = s.a;
    r[69] = s.b;
    r[70] = s.c;
    r[71] = s.d;
    r[72] = s.e;
    r[73] = s.f;
    r[74] = s.g;
    r[75] = s.h;
    r[76] = s.i;
    r[77] = s.j;
    r[78] = s.k;
    r[79] = s.l;
    r[80] = s.m;
    r[81] = s.n;
    r[82] = s.o;
    r[83] = s.q;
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
