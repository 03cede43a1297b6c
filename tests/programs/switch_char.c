/* Switch on 8-bit selectors: dense, sparse, negative and default cases,
   fall-through and break, a default written first, no case at all, a first
   tested case of value 0 (the chain tests the cases last written first). */

signed char in_s[8] = {0, 1, 2, 3, -1, -128, 127, 50};
unsigned char in_u[6] = {0, 1, 0x80, 0xFF, 7, 200};
signed char r_dense[8];
signed char r_sparse[8];
unsigned char r_u[6];
unsigned char r_fall[6];
unsigned char r_none;
unsigned char side;
unsigned char r_nodefault[6];

/* expect: r_dense[0] == 10 */
/* expect: r_dense[1] == 11 */
/* expect: r_dense[2] == 12 */
/* expect: r_dense[3] == 13 */
/* expect: r_dense[4] == -5 */
/* expect: r_dense[5] == -5 */
/* expect: r_dense[6] == -5 */
/* expect: r_dense[7] == -5 */
signed char dense(signed char x) {
    switch (x) {
    case 0: return 10;
    case 1: return 11;
    case 2: return 12;
    case 3: return 13;
    default: return -5;
    }
}

/* expect: r_sparse[0] == 1 */
/* expect: r_sparse[1] == 0 */
/* expect: r_sparse[2] == 0 */
/* expect: r_sparse[3] == 0 */
/* expect: r_sparse[4] == 2 */
/* expect: r_sparse[5] == 3 */
/* expect: r_sparse[6] == 4 */
/* expect: r_sparse[7] == 5 */
signed char sparse(signed char x) {
    signed char r;
    switch (x) {
    default: r = 0; break;     /* written first, still tested last */
    case -1: r = 2; break;
    case 0: r = 1; break;      /* tested right after -1: XOR step 0xFF */
    case -128: r = 3; break;
    case 127: r = 4; break;
    case 50: r = 5; break;
    }
    return r;
}

/* expect: r_u[0] == 100 */
/* expect: r_u[1] == 99 */
/* expect: r_u[2] == 3 */
/* expect: r_u[3] == 4 */
/* expect: r_u[4] == 99 */
/* expect: r_u[5] == 5 */
unsigned char unsigned_cases(unsigned char x) {
    switch (x) {
    case 200: return 5;
    case 0xFF: return 4;
    case 0x80: return 3;
    case 0: return 100;   /* tested last of the chain */
    }
    return 99;
}

/* Fall-through: each case adds its own bit and those below it. */
/* expect: r_fall[0] == 7 */
/* expect: r_fall[1] == 6 */
/* expect: r_fall[2] == 0x40 */
/* expect: r_fall[3] == 0x40 */
/* expect: r_fall[4] == 4 */
/* expect: r_fall[5] == 0x40 */
unsigned char fall(unsigned char x) {
    unsigned char r = 0;
    switch (x) {
    case 0: r |= 1;
    case 1: r |= 2;
    case 7: r |= 4; break;
    default: r |= 0x40;
    }
    return r;
}

/* expect: r_nodefault[0] == 0 */
/* expect: r_nodefault[1] == 9 */
/* expect: r_nodefault[2] == 0 */
/* expect: r_nodefault[3] == 0 */
/* expect: r_nodefault[4] == 0 */
/* expect: r_nodefault[5] == 0 */
unsigned char nodefault(unsigned char x) {
    unsigned char r = 0;
    switch (x) {
    case 1: r = 9;
    }
    return r;
}

unsigned char bump(void) { side++; return side; }

/* expect: r_none == 77 */
/* expect: side == 2 */
void main(void) {
    unsigned char i;
    for (i = 0; i < 8; i++) {
        r_dense[i] = dense(in_s[i]);
        r_sparse[i] = sparse(in_s[i]);
    }
    for (i = 0; i < 6; i++) {
        r_u[i] = unsigned_cases(in_u[i]);
        r_fall[i] = fall(in_u[i]);
        r_nodefault[i] = nodefault(in_u[i]);
    }
    switch (bump()) { default: r_none = 77; }
    switch (bump()) { }
}
