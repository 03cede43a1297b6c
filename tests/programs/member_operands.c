/* Members of structure values that are not plain objects: the result of a
   structure assignment and of the comma operator, for every structure size
   (1, 2, 3, 4 and 7 bytes) and member width, in data memory, in the frame and
   in program memory (near and far), read or only evaluated. */

#include "member_structs.h"

struct s1 g1 = { 0x11 };
struct s2 g2 = { 0x21, 0x22 };
struct s3 g3 = { 0x31, 0x3233 };
struct s4 g4 = { 0x4142, 0x43, 0x44 };
struct sx gx = { 0x51, 0x52535455, 0x5657 };
struct wide gw = { 0x61, 0x6263, 0x646566, 0x6768696A, { 0x6B, 0x6C6D6E6F, 0x7071 } };
rom struct s2 n2 = { 0x71, 0x72 };
rom struct sx nx = { 0x73, 0x74757677, 0x7879 };
rom struct wide nw = { 0x01, 0x0203, 0x040506, 0x0708090A, { 0x0B, 0x0C0D0E0F, 0x1011 } };
far rom struct s3 m3 = { 0x7A, 0x7B7C };
far rom struct s4 m4 = { 0x7D7E, 0x7F, 0x80 };
far rom struct wide mw = { 0x12, 0x1314, 0x151617, 0x18191A1B, { 0x1C, 0x1D1E1F20, 0x2122 } };

struct s1 h1;
struct s2 h2;
struct s3 h3;
struct s4 h4;
struct sx hx;
struct wide hw;
char counter;
char a1, a2, a4, b1, b2, b4, c2, d2, wc, lc;
int a3, ax, b3, bx, cx, dx, c3, wi, li;
char c4;
short long ws, ls;
long wl, ll;
struct sx wx, lx;
int nwi, mwi;
long nwl, mwl;
char nwc, mwc;
short long nws, mws;
struct sx nwx, mwx;

void main(void)
{
    struct s1 l1;
    struct s2 l2;
    struct s3 l3;
    struct s4 l4;
    struct sx lsx;
    struct wide lw;

    a1 = (h1 = g1).a;         /* expect: a1 == 0x11 */
    a2 = (h2 = g2).b;         /* expect: a2 == 0x22 */
    a3 = (h3 = g3).b;         /* expect: a3 == 0x3233 */
    a4 = (h4 = g4).c;         /* expect: a4 == 0x44 */
    ax = (hx = gx).c;         /* expect: ax == 0x5657 */
    wc = (hw = gw).c;         /* expect: wc == 0x61 */
    wi = (hw = gw).i;         /* expect: wi == 0x6263 */
    ws = (hw = gw).s;         /* expect: ws:24 == 0x646566 */
    wl = (hw = gw).l;         /* expect: wl == 0x6768696A */
    wx = (hw = gw).x;         /* expect: wx+5:16 == 0x7071 */

    b1 = (l1 = g1).a;         /* expect: b1 == 0x11 */
    b2 = (l2 = g2).b;         /* expect: b2 == 0x22 */
    b3 = (l3 = g3).b;         /* expect: b3 == 0x3233 */
    b4 = (l4 = g4).c;         /* expect: b4 == 0x44 */
    bx = (lsx = gx).c;        /* expect: bx == 0x5657 */
    lc = (lw = gw).c;         /* expect: lc == 0x61 */
    li = (lw = gw).i;         /* expect: li == 0x6263 */
    ls = (lw = gw).s;         /* expect: ls:24 == 0x646566 */
    ll = (lw = gw).l;         /* expect: ll == 0x6768696A */
    lx = (lw = gw).x;         /* expect: lx+1:32 == 0x6C6D6E6F */

    c2 = (counter = 1, g2).b;    /* expect: c2 == 0x22 */
    cx = (counter = 2, gx).c;    /* expect: cx == 0x5657 */
    d2 = (counter = 3, n2).b;    /* expect: d2 == 0x72 */
    dx = (counter = 4, nx).c;    /* expect: dx == 0x7879 */
    c3 = (counter = 5, m3).b;    /* expect: c3 == 0x7B7C */
    c4 = (counter = 6, m4).c;    /* expect: c4 == 0x80 */
    nwc = (counter = 7, nw).c;   /* expect: nwc == 0x01 */
    nwi = (counter = 7, nw).i;   /* expect: nwi == 0x0203 */
    nws = (counter = 7, nw).s;   /* expect: nws:24 == 0x040506 */
    nwl = (counter = 7, nw).l;   /* expect: nwl == 0x0708090A */
    nwx = (counter = 7, nw).x;   /* expect: nwx+1:32 == 0x0C0D0E0F */
    mwc = (counter = 8, mw).c;   /* expect: mwc == 0x12 */
    mwi = (counter = 8, mw).i;   /* expect: mwi == 0x1314 */
    mws = (counter = 8, mw).s;   /* expect: mws:24 == 0x151617 */
    mwl = (counter = 8, mw).l;   /* expect: mwl == 0x18191A1B */
    mwx = (counter = 8, mw).x;   /* expect: mwx+5:16 == 0x2122 */
    /* Members that nothing reads: only the side effect remains. */
    (counter = 9, nw).i;
    (counter = 10, mw).x.c;
    (counter = 11, nx).b;        /* expect: counter == 11 */
}
