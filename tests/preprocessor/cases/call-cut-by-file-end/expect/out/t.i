#line 1 "t.c"
#line 2 "t.c"
#line 3 "t.c"
#line 4 "t.c"
#line 5 "t.c"
#line 1 "./name.h"

F
#line 5 "t.c"

(x)
#line 1 "./expansion.h"
F
#line 7 "t.c"

(y)
#line 1 "./args.h"
F
#line 9 "t.c"

2)
#line 12 "t.c"
#line 1 "./va.h"
V
#line 12 "t.c"

3)
#line 1 "./empty.h"
Z
#line 14 "t.c"

)
#line 17 "t.c"
taken 17
#line 19 "t.c"
#line 20 "t.c"
#line 21 "t.c"
F )
end 22
