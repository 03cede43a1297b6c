#line 1 "t.c"
#line 2 "t.c"
#line 3 "t.c"
#line 4 "t.c"
int bit3  ; int bitN ;
#line 6 "t.c"
#line 7 "t.c"
"3"   "N"  "bit3"   "CAT(N)" 
#line 9 "t.c"
3  "N" bitN 
#line 11 "t.c"
#line 12 "t.c"
2   f (3) 1   g(2) 
#line 14 "t.c"
#line 15 "t.c"
foo  foo   1 h  h  h h (4)
#line 17 "t.c"
#line 18 "t.c"
AA   AA    BB   
#line 20 "t.c"
#line 21 "t.c"
[]  []  []  []  ""   bit   bit  
[3 
  +
    3 ]  bit3   after
#line 27 "t.c"
#line 28 "t.c"
#line 29 "t.c"
#line 30 "t.c"
#line 31 "t.c"
a,b   [a,b ]  <a|b>   <a,b |3 > 
#line 33 "t.c"
yes
#line 35 "t.c"
#line 36 "t.c"
(()*())  ((3 )*(3 )) 
#line 38 "t.c"
#line 39 "t.c"
#line 40 "t.c"
#line 41 "t.c"
3 ]  3 ] 
#line 43 "t.c"
#line 44 "t.c"
#line 45 "t.c"
#line 46 "t.c"
#line 47 "t.c"
#line 48 "t.c"
#line 49 "t.c"
7    8    "hello"  ", world"   7  
#line 51 "t.c"
#line 52 "t.c"
#line 53 "t.c"
#line 54 "t.c"
KSUF   5   zSUF 
#line 56 "t.c"
#line 57 "t.c"
R(1)  zR(1)  L (2)  Lz (2) 
