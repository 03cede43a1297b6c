/* Members of data-memory structures of every size (1, 2, 3, 4 and 7 bytes,
   so that the structure is read through each width of indirection) and of
   every member width, in a global, in the frame and through a pointer; and
   member addresses taken through a pointer. */

#include "member_structs.h"

struct s1 g1 = { 0x11 };
struct s2 g2 = { 0x21, 0x22 };
struct s3 g3 = { 0x31, 0x3233 };
struct s4 g4 = { 0x4142, 0x43, 0x44 };
struct sx gx = { 0x51, 0x52535455, 0x5657 };
struct wide gw = { 0x61, 0x6263, 0x646566, 0x6768696A, { 0x6B, 0x6C6D6E6F, 0x7071 } };

char r1, r2, r3b;
int r3, r4, rx;
char r4c;
char w_c;
int w_i;
short long w_s;
long w_l;
struct sx w_x;
char f1, f2;
int f3, f4, fx;
char p1, p2, p4;
int p3, px;
char pw_c;
int pw_i;
short long pw_s;
long pw_l;
struct sx pw_x;
char *addr_c;
int *addr_i;
struct sx *addr_x;
char via_a1, via_a2, via_a4;
int via_a3, via_ax;

struct s1 *q1;
struct s2 *q2;
struct s3 *q3;
struct s4 *q4;
struct sx *qx;
struct wide *qw;

void main(void)
{
    struct s1 l1;
    struct s2 l2;
    struct s3 l3;
    struct s4 l4;
    struct sx lx;

    r1 = g1.a;                /* expect: r1 == 0x11 */
    r2 = g2.b;                /* expect: r2 == 0x22 */
    r3 = g3.b;                /* expect: r3 == 0x3233 */
    r3b = g3.a;               /* expect: r3b == 0x31 */
    r4c = g4.c;               /* expect: r4c == 0x44 */
    r4 = g4.a;                /* expect: r4 == 0x4142 */
    rx = gx.c;                /* expect: rx == 0x5657 */
    w_c = gw.c;               /* expect: w_c == 0x61 */
    w_i = gw.i;               /* expect: w_i == 0x6263 */
    w_s = gw.s;               /* expect: w_s:24 == 0x646566 */
    w_l = gw.l;               /* expect: w_l == 0x6768696A */
    w_x = gw.x;               /* expect: w_x+1:32 == 0x6C6D6E6F */
                              /* expect: w_x+5:16 == 0x7071 */

    l1.a = 1;
    l2.b = 2;
    l3.b = 3;
    l4.a = 4;
    lx.c = 7;
    f1 = l1.a;                /* expect: f1 == 1 */
    f2 = l2.b;                /* expect: f2 == 2 */
    f3 = l3.b;                /* expect: f3 == 3 */
    f4 = l4.a;                /* expect: f4 == 4 */
    fx = lx.c;                /* expect: fx == 7 */

    q1 = &g1;
    q2 = &g2;
    q3 = &g3;
    q4 = &g4;
    qx = &gx;
    qw = &gw;
    p1 = q1->a;               /* expect: p1 == 0x11 */
    p2 = q2->b;               /* expect: p2 == 0x22 */
    p3 = q3->b;               /* expect: p3 == 0x3233 */
    p4 = q4->c;               /* expect: p4 == 0x44 */
    px = qx->c;               /* expect: px == 0x5657 */
    pw_c = qw->c;             /* expect: pw_c == 0x61 */
    pw_i = qw->i;             /* expect: pw_i == 0x6263 */
    pw_s = qw->s;             /* expect: pw_s:24 == 0x646566 */
    pw_l = qw->l;             /* expect: pw_l == 0x6768696A */
    pw_x = qw->x;             /* expect: pw_x+0:8 == 0x6B */
                              /* expect: pw_x+5:16 == 0x7071 */
    qw->l = -5;               /* expect: gw+6:32 == -5 */
    qw->x.c = 0x1234;         /* expect: gw+15:16 == 0x1234 */

    addr_c = &q2->b;
    via_a2 = *addr_c;         /* expect: via_a2 == 0x22 */
    addr_c = &q1->a;
    via_a1 = *addr_c;         /* expect: via_a1 == 0x11 */
    addr_i = &q3->b;
    via_a3 = *addr_i;         /* expect: via_a3 == 0x3233 */
    addr_c = &q4->c;
    via_a4 = *addr_c;         /* expect: via_a4 == 0x44 */
    addr_i = &qx->c;
    via_ax = *addr_i;         /* expect: via_ax == 0x5657 */
    addr_x = &qw->x;
    addr_x->a = 0x7F;         /* expect: gw+10:8 == 0x7F */
}
