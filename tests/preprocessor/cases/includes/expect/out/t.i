#line 1 "src/t.c"
first
#line 1 "src/beside.h"
beside_h
#line 2 "src/t.c"

#line 1 "cwd.h"
cwd_h
#line 3 "src/t.c"

#line 1 "sys2/angle.h"
sys2_angle_h no newline
#line 4 "src/t.c"

#line 1 "src/angle.h"
src_angle_h
#line 5 "src/t.c"



#line 9 "src/t.c"
#line 1 "sys2/angle.h"
sys2_angle_h no newline
#line 9 "src/t.c"


#line 1 "src/open.h"
#line 2 "src/open.h"
open_h
#line 11 "src/t.c"

last
