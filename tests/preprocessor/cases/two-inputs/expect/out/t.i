#line 1 "t.c"
only_t
