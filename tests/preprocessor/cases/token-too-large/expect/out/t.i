#line 1 "t.c"
ok
