#line 1 "t.c"
#line 2 "t.c"
1 
#line 4 "t.c"
#line 5 "t.c"
