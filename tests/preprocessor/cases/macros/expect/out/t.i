#line 1 "t.c"
#line 2 "t.c"
#line 3 "t.c"
#line 4 "t.c"
#line 5 "t.c"
#line 6 "t.c"
#line 7 "t.c"
#line 8 "t.c"
#line 9 "t.c"
((a+1)*(a+1))  xy  "hello"  X+1 
int v;  1 + 2 []1 
#line 12 "t.c"
1   2  F = 3

4 
#line 15 "t.c"
#line 16 "t.c"
#line 17 "t.c"
A   B  
#line 19 "t.c"
1:2, (3,4), ")" 
#line 21 "t.c"
["x,y"|(1,2)]  [','|'a']  
#line 23 "t.c"
"\"a\\\"b\" '\\'' x\y" 
#line 25 "t.c"
#line 26 "t.c"
#line 27 "t.c"
CAT(1,2)
#line 29 "t.c"
#line 30 "t.c"
const char cfg[] = {1, 2}; 
#line 32 "t.c"
none  none  1)
#line 34 "t.c"
0 SELF  SELF 
