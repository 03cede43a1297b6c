#define N 3
#define CAT_(b) bit ## b
#define CAT(b) CAT_(b)
int CAT(N); int CAT_(N);
#define STR_(x) #x
#define STR(x) STR_(x)
STR(N) STR_(N) STR(CAT(N)) STR_(CAT(N))
#define BOTH(x) x #x bit ## x
BOTH(N)
#define f(x) x
#define g(a) a(2)
g(f) f(f)(3) f(f(1)) g(g)
#define foo foo
#define h(x) x h
foo f(foo) h(h(1)) h(h)(4)
#define AA BB
#define BB AA
AA f(AA) f(BB)
#define BR(x) [x]
#define EMPTY
BR() BR(  ) BR(EMPTY) BR( EMPTY ) STR(EMPTY) CAT(EMPTY) CAT()
BR(N
  +
    N) CAT(
N
) after
#define C a,b
#define ID(x) x
#define TWO(x, y) <x|y>
#define PASS(x) TWO(x)
ID(C) BR(C) PASS(C) TWO(C, N)
#if ID(N) == 3 && CAT(N) == 0
yes
#endif
#define SQ(x) ((x)*(x))
SQ(TWO(1)) SQ(N)
#define PX(x) x ## ]
#define PX(x) x]
#define PY(x) x]
#define PY(x) x]
PX(N) PY(N)
#define glue(a, b) a ## b
#define xglue(a, b) glue(a, b)
#define SELF SELF
#define SELFY 7
#define YSELF 8
#define HIGHLOW "hello"
#define LOW LOW ", world"
xglue(SELF, Y) xglue(Y, SELF) xglue(HIGH, LOW) glue(SELF, Y)
#define SUF(x) x ## SUF
#define K SUF(K)
#define PRE(x) PRE ## x
#define PREz 5
K PRE(z) SUF(z)
#define R(x) x ## R(1)
#define L(x) L ## x (2)
R() R(z) L() L(z)
