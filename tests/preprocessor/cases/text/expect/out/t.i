#line 1 "t.c"
int a; 
  b 
#line 3 "t.c"
  c
long joined   twice;
#line 6 "t.c"

#line 8 "t.c"
1  [ ] { } | ~ ??^ x "?? kept"
#line 9 "t.c"

cr mid
#line 12 "t.c"
2  x # define NOT_DIRECTIVE
#defineX 1
#pragma config WDT = OFF  2 
#pragma


#unknown 2 
# 12 "x"
end
