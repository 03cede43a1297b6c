#define 3 x
#define
#define F(a, a) a
#define G(a b) a
#define H(..., a) a
#define I(... a) a
#define J(a,) a
#define K-1
#define L #x
#define M(a) # a #b #a
#undef 3
#define N(a, b) a
#undef N junk
N(1) N(1,2)
#define Z() z
Z(1)
#define O(a, ...) a __VA_ARGS__
O(1, (2
