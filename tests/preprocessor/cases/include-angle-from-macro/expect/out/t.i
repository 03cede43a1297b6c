#line 1 "t.c"
#line 2 "t.c"
#line 3 "t.c"
#line 4 "t.c"
#line 5 "t.c"
#line 1 "sys/h5.h"
h5
#line 5 "t.c"

#line 7 "t.c"
#line 1 "sys/xx.h"
xx
#line 7 "t.c"

#line 9 "t.c"
#line 1 "sys/a.h"
a
#line 9 "t.c"

#line 11 "t.c"
#line 1 "sys/f1.h"
f1
#line 11 "t.c"

#line 13 "t.c"
#line 14 "t.c"
#line 1 "sys/sub/n2.h"
n2
#line 14 "t.c"

#line 16 "t.c"
#line 1 "sys/a.h"
a
#line 16 "t.c"

#line 1 "sys/xx.h"
xx
#line 17 "t.c"

#line 19 "t.c"
#line 1 "sys/a.h"
a
#line 19 "t.c"

#line 21 "t.c"

#line 23 "t.c"

#line 25 "t.c"

#line 27 "t.c"

#line 29 "t.c"
2 


end
