#define F(a) [a]
#define V(a, ...) [a|__VA_ARGS__]
#define Z() z
#define E F
#include "name.h"
(x)
#include "expansion.h"
(y)
#include "args.h"
2)
#define X 1
#include "va.h"
3)
#include "empty.h"
)
#if X
taken __LINE__
#endif
#define ID(x) x
#define H F(
ID(H 1) )
end __LINE__
