#line 1 "t.c"
1 1 5 x=y 1 f
