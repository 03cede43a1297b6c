#define CAT(a, b) a ## b
#define XCAT(a, b) CAT(a, b)
#define X xx
#define HC <CAT(h, 5).h>
#include HC
#define HX <X.h>
#include HX
#define HA <a.h>
#include HA
#define HF(n) <CAT(f, n).h>
#include HF(1)
#define SUB sub
#define HN <SUB/XCAT(n, 2).h>
#include HN
#define M(x) x
#include M(<a.h>)
#include M(<)X.h>
#define Q "a.h"
#include Q
#define LT <
#include LT a.h>
#define HW < X .h >
#include HW
#define HB <a  /* c */ b.h>
#include HB
#define NOTHING
#include NOTHING
#define NUM 42
#include NUM
#include <X.h>
#include LT a.h
end
