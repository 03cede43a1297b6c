#line 1 "t.c"
#line 2 "t.c"
int table[100 ];
#line 4 "t.c"
((100 ) > (((1) > (2) ? (1) : (2)) ) ? (100 ) : (((1) > (2) ? (1) : (2)) )) 
#line 6 "t.c"
#line 7 "t.c"
#line 8 "t.c"
#line 9 "t.c"
#line 10 "t.c"
#line 11 "t.c"
#line 12 "t.c"
#line 13 "t.c"
#line 14 "t.c"
#line 15 "t.c"
f(2  * (y+1))  + f(2  * (f(2  * (z[0] )) ))  % f(2  * (0))  + t (1);
f(2  * (2 +(3,4)-0,1 ))  | f(2  * (~  5))  & 
f(2  * (0,1 ))  ^m(0,1 ) ;
#line 18 "t.c"
#line 19 "t.c"
#line 20 "t.c"
#line 21 "t.c"
#line 22 "t.c"
#line 23 "t.c"
#line 24 "t.c"
#line 25 "t.c"
#line 26 "t.c"
#line 27 "t.c"
#line 28 "t.c"

#line 29 "t.c"
#line 30 "t.c"
#line 31 "t.c"
#line 32 "t.c"
#line 33 "t.c"
#line 34 "t.c"
printf("x" "1" "= %d, x" "2" "= %s", x1, x2) ;
fputs("strncmp(\"abc\\0d\", \"abc\", '\\4') == 0"  ": @\n" , s);
"hello"  ;
"hello"  ", world"  
#line 39 "t.c"
#line 40 "t.c"
#line 41 "t.c"

#line 42 "t.c"

#line 43 "t.c"
#line 44 "t.c"
#line 45 "t.c"
#line 46 "t.c"
#line 47 "t.c"
