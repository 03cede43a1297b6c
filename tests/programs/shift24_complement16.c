/* 16-bit complement into frame slots and into bytes: of a frame local into
   another slot and into its own, of a banked int, through a pointer, from
   program memory, of zero- and sign-extended bytes, of a 9-bit sum of two bytes, and the low byte only. */

int g = 0x1234, *p = &g;
rom int rg = 0x0FF0;
unsigned char ub = 0x5A;
signed char sb = -3, sp = 5;
int r[14];
unsigned char c[3];

int complements(int a)
{
    int t, u;
    unsigned char x1 = 0xF0, x2 = 0x20;
    t = ~a;          /* another slot */
    u = ~t;          /* another slot again */
    u = ~u;          /* its own slot */
    r[0] = t;
    r[1] = u;
    t = ~g;
    r[2] = t;
    t = ~*p;
    r[3] = t;
    t = ~rg;
    r[4] = t;
    t = ~(int)ub;
    r[5] = t;
    t = ~(int)sb;
    r[6] = t;
    t = ~(int)sp;
    r[7] = t;
    t = ~(a + u);
    r[9] = t;
    t = ~(a - u);
    r[10] = t;
    t = ~((int)ub + ub);
    r[11] = t;
    t = ~((int)x1 + (int)x2);
    r[12] = t;
    x1 = 0x10;
    t = ~((int)x1 + (int)x2);
    r[13] = t;
    c[0] = ~a;
    c[1] = ~g;
    return ~a;
}

void main(void)
{
    r[8] = complements(0x00FF);
}
/* expect: r[0] == 0xFF00 */
/* expect: r[1] == 0xFF00 */
/* expect: r[2] == 0xEDCB */
/* expect: r[3] == 0xEDCB */
/* expect: r[4] == 0xF00F */
/* expect: r[5] == 0xFFA5 */
/* expect: r[6] == 0x0002 */
/* expect: r[7] == 0xFFFA */
/* expect: c[0] == 0x00 */
/* expect: c[1] == 0xCB */
/* expect: r[8] == 0xFF00 */
/* expect: r[9] == 0x0000 */
/* expect: r[10] == 0xFE00 */
/* expect: r[11] == 0xFF4B */
/* expect: r[12] == 0xFEEF */
/* expect: r[13] == 0xFFCF */
