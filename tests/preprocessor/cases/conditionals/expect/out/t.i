#line 1 "t.c"
#line 2 "t.c"
#line 3 "t.c"
taken_1
#line 5 "t.c"
#line 7 "t.c"
#line 8 "t.c"
#line 10 "t.c"
#line 11 "t.c"
#line 12 "t.c"
#line 14 "t.c"
#line 15 "t.c"
taken_2
#line 17 "t.c"
#line 19 "t.c"
#line 21 "t.c"

taken_3
#line 24 "t.c"
#line 27 "t.c"
taken_4
#line 29 "t.c"
#line 32 "t.c"

taken_5
#line 35 "t.c"
#line 36 "t.c"
#line 37 "t.c"
taken_6
#line 39 "t.c"
#line 40 "t.c"
taken_7
#line 42 "t.c"
#line 43 "t.c"
#line 44 "t.c"
#line 46 "t.c"
after_stray_else
#line 48 "t.c"
#line 52 "t.c"
#line 55 "t.c"
 extra
#line 57 "t.c"
#line 58 "t.c"
taken_8
#line 60 "t.c"
#line 61 "t.c"
#line 62 "t.c"
#line 63 "t.c"
#line 64 "t.c"
#line 65 "t.c"
#line 66 "t.c"
end
