a __LINE__
#line 2147483647
b __LINE__
c __LINE__
#define F(x, y) x y
d __LINE__ F(1,
2) __LINE__
#include "h.h"
e __LINE__ /* a comment
over two lines */ __LINE__
#if 1 / 0
#endif
F(3)
#line 3000000000
f __LINE__
#line 0xFFFFFFFF
g __LINE__
h __LINE__
#line 037777777777u
i __LINE__
#line 0x100000000
j __LINE__
