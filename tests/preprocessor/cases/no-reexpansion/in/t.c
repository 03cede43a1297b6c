/* A macro met again inside its own expansion, through other macros' rescans,
   their arguments, # and ##, is left unexpanded, even where a quote of the
   text around it might make it look like the inside of a literal. */
#define C(x) A #x #x P(P) Q(H)
#define P(x) x #x C(Q)
1: C()
#define S1(x) #x S2(S1)
#define S2(x) #x S1(x)
2: S1(a) S2(b)
#define L1(x) #x " L2 " L2
#define L2 L1(y)
3: L1(z) L2
#define F(x) G(x)
#define G(x) F(x)
4: F(1) G(2)
#define I(x) x
5: I(I)(1) I(I(I))(2)
#define LOOP I(LOOP)
6: LOOP
#define CAT(a, b) a ## b
#define AB CAT(A, B)
#define XY CAT(X, Y) + XY
7: AB XY
#define J(a) a ## 1 K(J)
#define K(b) b(2) #b
8: J(z)
#define E(x) #x E(x)
9: E(E(1))
#define R(x) x R2(#x)
#define R2(y) R(y)
10: R(r)
#define Q1 Q2 ' Q1
#define Q2 " Q1
11: Q1
#define DQ P2(")
#define P2(x) x DQ "
12: DQ
#define VA(...) __VA_ARGS__ VB(__VA_ARGS__)
#define VB(...) #__VA_ARGS__ VA(__VA_ARGS__)
13: VA(v, w) VB(u)
#define VC(x, ...) #x VD(VC, __VA_ARGS__)
#define VD(a, ...) a(__VA_ARGS__) #__VA_ARGS__ VC(a)
14: VC(1, 2)
