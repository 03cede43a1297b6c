#define SQ(x) ((x)*(x))
#define CAT(a, b) a ## b
#define STR(a) #a
#define X X+1
#define DECL(t, n) t n;
#define SUM(a,b) a + b
#define EMPTY
#define ONE 1
SQ(a+1) CAT(x, y) STR(hello) X
DECL(int, v) SUM( 1 , 2 )[EMPTY]ONE
#define F(x) x
F(F(1)) F (2) F = 3
F
(4)
#define A B
#define B A
A B
#define V(x, ...) x:__VA_ARGS__
V(1, 2, (3,4), ")")
#define P(a, b) [a|b]
P("x,y", (1,2)) P(',', 'a') P(a)
#define Q(s) #s
Q("a\"b" '\'' x\y)
#define ONE 1
#define ONE 2
#undef CAT
CAT(1,2)
#undef NEVER_DEFINED
#define _CONFIG_DECL(a, b) const char cfg[] = {a, b};
_CONFIG_DECL(1, 2)
#define N() none
N() N( ) N(1)
#define SELF(x) x SELF
SELF(SELF(0))
