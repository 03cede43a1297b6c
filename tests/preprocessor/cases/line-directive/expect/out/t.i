#line 1 "t.c"
a 1
#line 100 "t.c"
b 100 "t.c"
#line 200 "other.c"
c 200 "other.c"
#line 202 "other.c"
#line 300 "other.c"
d 300
#line 302 "other.c"
e 302
#line 5 "n.c"
f 5 "n.c"
#line 7 "n.c"
g 7 "n.c"
#line 1 "a\\b.c"
"a\\\\b.c"
