/* 16-bit subtraction into data memory from a frame operand: the result
   in a banked global, in a global of another bank than the previous
   store, and as a function result (the product register pair). */

int gb = 0x0301;
rom int ra = 0x2345;
int g[18];
unsigned char pad[300] = { 1 };
int h[18];
unsigned char gc = 0x80, gd = 0x90;

int f(void) { return 0x0102; }

int d0(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - lb; }
int d1(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return lb - la; }
int d2(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - f(); }
int d3(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return f() - la; }
int d4(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - *p; }
int d5(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return *p - la; }
int d6(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - ra; }
int d7(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return ra - la; }
int d8(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - gb; }
int d9(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return gb - la; }
int d10(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - 0x1234; }
int d11(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return 0x1234 - la; }
int d12(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - 1; }
int d13(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return lz - 1; }
int d14(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - (unsigned int)uc; }
int d15(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return (unsigned int)uc - la; }
int d16(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return la - ((unsigned int)uc + (unsigned int)ud); }
int d17(int la, int lb, int lz, unsigned char uc, unsigned char ud) { int *p = &gb; return ((unsigned int)uc + (unsigned int)ud) - la; }

void main(void)
{
    int la = 0x0300, lb = 0x0480, lz = 0;
    int *p = &gb;
    unsigned char uc = gc, ud = gd;

    g[0] = la - lb;  /* expect: g[0] == 0xFE80 */
    g[1] = lb - la;  /* expect: g[1] == 0x0180 */
    g[2] = la - f();  /* expect: g[2] == 0x01FE */
    g[3] = f() - la;  /* expect: g[3] == 0xFE02 */
    g[4] = la - *p;  /* expect: g[4] == 0xFFFF */
    g[5] = *p - la;  /* expect: g[5] == 0x0001 */
    g[6] = la - ra;  /* expect: g[6] == 0xDFBB */
    g[7] = ra - la;  /* expect: g[7] == 0x2045 */
    g[8] = la - gb;  /* expect: g[8] == 0xFFFF */
    g[9] = gb - la;  /* expect: g[9] == 0x0001 */
    g[10] = la - 0x1234;  /* expect: g[10] == 0xF0CC */
    g[11] = 0x1234 - la;  /* expect: g[11] == 0x0F34 */
    g[12] = la - 1;  /* expect: g[12] == 0x02FF */
    g[13] = lz - 1;  /* expect: g[13] == 0xFFFF */
    g[14] = la - (unsigned int)uc;  /* expect: g[14] == 0x0280 */
    g[15] = (unsigned int)uc - la;  /* expect: g[15] == 0xFD80 */
    g[16] = la - ((unsigned int)uc + (unsigned int)ud);  /* expect: g[16] == 0x01F0 */
    g[17] = ((unsigned int)uc + (unsigned int)ud) - la;  /* expect: g[17] == 0xFE10 */
    h[0] = d0(la, lb, lz, uc, ud);  /* expect: h[0] == 0xFE80 */
    h[1] = d1(la, lb, lz, uc, ud);  /* expect: h[1] == 0x0180 */
    h[2] = d2(la, lb, lz, uc, ud);  /* expect: h[2] == 0x01FE */
    h[3] = d3(la, lb, lz, uc, ud);  /* expect: h[3] == 0xFE02 */
    h[4] = d4(la, lb, lz, uc, ud);  /* expect: h[4] == 0xFFFF */
    h[5] = d5(la, lb, lz, uc, ud);  /* expect: h[5] == 0x0001 */
    h[6] = d6(la, lb, lz, uc, ud);  /* expect: h[6] == 0xDFBB */
    h[7] = d7(la, lb, lz, uc, ud);  /* expect: h[7] == 0x2045 */
    h[8] = d8(la, lb, lz, uc, ud);  /* expect: h[8] == 0xFFFF */
    h[9] = d9(la, lb, lz, uc, ud);  /* expect: h[9] == 0x0001 */
    h[10] = d10(la, lb, lz, uc, ud);  /* expect: h[10] == 0xF0CC */
    h[11] = d11(la, lb, lz, uc, ud);  /* expect: h[11] == 0x0F34 */
    h[12] = d12(la, lb, lz, uc, ud);  /* expect: h[12] == 0x02FF */
    h[13] = d13(la, lb, lz, uc, ud);  /* expect: h[13] == 0xFFFF */
    h[14] = d14(la, lb, lz, uc, ud);  /* expect: h[14] == 0x0280 */
    h[15] = d15(la, lb, lz, uc, ud);  /* expect: h[15] == 0xFD80 */
    h[16] = d16(la, lb, lz, uc, ud);  /* expect: h[16] == 0x01F0 */
    h[17] = d17(la, lb, lz, uc, ud);  /* expect: h[17] == 0xFE10 */
    pad[0] = pad[299];
}
