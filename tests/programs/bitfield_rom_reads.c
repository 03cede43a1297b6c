/* Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit
   positions) in a structure in program memory, read into a wider variable;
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
int r[32];

void main(void)
{
    r[0] = s.a;
    r[1] = s.b;
    r[2] = s.c;
    r[3] = s.d;
    r[4] = s.e;
    r[5] = s.f;
    r[6] = s.g;
    r[7] = s.h;
    r[8] = s.i;
    r[9] = s.j;
    r[10] = s.k;
    r[11] = s.l;
    r[12] = s.m;
    r[13] = s.n;
    r[14] = s.o;
    r[15] = s.q;
    r[16] = s.a;
    r[17] = s.b;
    r[18] = s.c;
    r[19] = s.d;
    r[20] = s.e;
    r[21] = s.f;
    r[22] = s.g;
    r[23] = s.h;
    r[24] = s.i;
    r[25] = s.j;
    r[26] = s.k;
    r[27] = s.l;
    r[28] = s.m;
    r[29] = s.n;
    r[30] = s.o;
    r[31] = s.q;
}
/* expect: r[0] == 1 */
/* expect: r[1] == -1 */
/* expect: r[2] == 2 */
/* expect: r[3] == -2 */
/* expect: r[4] == 0 */
/* expect: r[5] == 1 */
/* expect: r[6] == 85 */
/* expect: r[7] == 1 */
/* expect: r[8] == -33 */
/* expect: r[9] == 0 */
/* expect: r[10] == 165 */
/* expect: r[11] == 3 */
/* expect: r[12] == 1 */
/* expect: r[13] == 1 */
/* expect: r[14] == 1 */
/* expect: r[15] == 0 */
/* expect: r[16] == 1 */
/* expect: r[17] == -1 */
/* expect: r[18] == 2 */
/* expect: r[19] == -2 */
/* expect: r[20] == 0 */
/* expect: r[21] == 1 */
/* expect: r[22] == 85 */
/* expect: r[23] == 1 */
/* expect: r[24] == -33 */
/* expect: r[25] == 0 */
/* expect: r[26] == 165 */
/* expect: r[27] == 3 */
/* expect: r[28] == 1 */
/* expect: r[29] == 1 */
/* expect: r[30] == 1 */
/* expect: r[31] == 0 */
