/* Expressions nested hundreds of levels deep, built by macros: a sum nested
   on the right and one on the left, 512 levels each; a chain of 256
   conditional expressions; 64 calls nested in one another's arguments
   (each keeps the temporaries of the calls around it); 512 negations.
   korvash-traditional keeps a temporary per level of the sums and a saved
   argument per nested call in the 96 bytes of the access bank: there the
   sums nest 32 levels deep and the calls 16. */
int g = 1, r[5];

int f(int x)
{
    return x + 1;
}

#define R1(x) (g + x)
#define R2(x) R1(R1(x))
#define R4(x) R2(R2(x))
#define R8(x) R4(R4(x))
#define R16(x) R8(R8(x))
#define R32(x) R16(R16(x))
#define R64(x) R32(R32(x))
#define R128(x) R64(R64(x))
#define R256(x) R128(R128(x))
#define R512(x) R256(R256(x))

#define L1(x) (x + g)
#define L2(x) L1(L1(x))
#define L4(x) L2(L2(x))
#define L8(x) L4(L4(x))
#define L16(x) L8(L8(x))
#define L32(x) L16(L16(x))
#define L64(x) L32(L32(x))
#define L128(x) L64(L64(x))
#define L256(x) L128(L128(x))
#define L512(x) L256(L256(x))

#define C1(x) (g == 5 ? 7 : x)
#define C2(x) C1(C1(x))
#define C4(x) C2(C2(x))
#define C8(x) C4(C4(x))
#define C16(x) C8(C8(x))
#define C32(x) C16(C16(x))
#define C64(x) C32(C32(x))
#define C128(x) C64(C64(x))
#define C256(x) C128(C128(x))

#define F1(x) f(x)
#define F2(x) F1(F1(x))
#define F4(x) F2(F2(x))
#define F8(x) F4(F4(x))
#define F16(x) F8(F8(x))
#define F32(x) F16(F16(x))
#define F64(x) F32(F32(x))

#define N1(x) (-(x))
#define N2(x) N1(N1(x))
#define N4(x) N2(N2(x))
#define N8(x) N4(N4(x))
#define N16(x) N8(N8(x))
#define N32(x) N16(N16(x))
#define N64(x) N32(N32(x))
#define N128(x) N64(N64(x))
#define N256(x) N128(N128(x))
#define N512(x) N256(N256(x))

void main(void)
{
#if defined(__EXTENDED18__)
    r[0] = R512(1);
    r[1] = L512(2);
    r[3] = F64(g);
#else
    r[0] = R32(481);
    r[1] = L32(482);
    r[3] = F16(g + 48);
#endif
    r[2] = C256(g + 2);
    r[4] = N512(g + 4);
}
/* expect: r[0] == 513 */ /* expect: r[1] == 514 */ /* expect: r[2] == 3 */
/* expect: r[3] == 65 */ /* expect: r[4] == 5 */
