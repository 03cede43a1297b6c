#line 1 "t.c"
__VA_ARGS__ __VA_ARGS__
