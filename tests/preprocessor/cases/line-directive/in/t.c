a __LINE__
#line 100
b __LINE__ __FILE__
#line 200 "other.c"
c __LINE__ __FILE__
#define NUM 300
#line NUM
d __LINE__
#line x
e __LINE__
#line 5 "n.c" junk
f __LINE__ __FILE__
#line 7 "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
g __LINE__ __FILE__
#line 1 "a\\b.c"
__FILE__
