#line 1 "t.c"
a
