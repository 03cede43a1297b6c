#line 1 "t.c"

#line 3 "t.c"
 
#line 5 "t.c"
#line 6 "t.c"
1: A "" "" P "P" C(Q)  Q(H) 
#line 8 "t.c"
#line 9 "t.c"
2: "a" "S1" S1(S1)   "b" "b" S2(S1)  
#line 11 "t.c"
#line 12 "t.c"
3: "z" " L2 " L1(y)   "y" " L2 " L2  
#line 14 "t.c"
#line 15 "t.c"
4: F(1)   G(2)  
#line 17 "t.c"
5: I (1) I  (2)
#line 19 "t.c"
6: LOOP  
#line 21 "t.c"
#line 22 "t.c"
#line 23 "t.c"
7: AB   XY  + XY 
#line 25 "t.c"
#line 26 "t.c"
8: z1 J(2) "J"  
#line 28 "t.c"
9: "E(1)" E("1" E(1) ) 
#line 30 "t.c"
#line 31 "t.c"
10: r R("r")  
#line 33 "t.c"
#line 34 "t.c"
11: " Q1  ' Q1 
#line 36 "t.c"
#line 37 "t.c"
12: " DQ "  
#line 39 "t.c"
#line 40 "t.c"
13: v, w "v, w" VA(v, w)   "u" u VB(u)  
#line 42 "t.c"
#line 43 "t.c"
14: "1" VC(2) "2" VC(VC)  
