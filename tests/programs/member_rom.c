/* Members of program-memory structures, near (16-bit addresses) and far
   (24-bit), of every structure size (1, 2, 3, 4 and 7 bytes) and every member
   width, read by name and through pointers; and member addresses taken
   through program-memory pointers. */

#include "member_structs.h"

rom struct s1 n1 = { 0x11 };
rom struct s2 n2 = { 0x21, 0x22 };
rom struct s3 n3 = { 0x31, 0x3233 };
rom struct s4 n4 = { 0x4142, 0x43, 0x44 };
rom struct sx nx = { 0x51, 0x52535455, 0x5657 };
rom struct wide nw = { 0x61, 0x6263, 0x646566, 0x6768696A, { 0x6B, 0x6C6D6E6F, 0x7071 } };
far rom struct s1 m1 = { 0x81 };
far rom struct s2 m2 = { 0x91, 0x92 };
far rom struct s3 m3 = { 0xA1, 0xA2A3 };
far rom struct s4 m4 = { 0xB1B2, 0xB3, 0xB4 };
far rom struct sx mx = { 0xC1, 0xC2C3C4C5, 0xC6C7 };
far rom struct wide mw = { 0x01, 0x0203, 0x040506, 0x0708090A, { 0x0B, 0x0C0D0E0F, 0x1011 } };

char d1, d2, d4, e1, e2, e4;
int d3, dx, e3, ex;
char dw_c, ew_c;
int dw_i, ew_i;
short long dw_s, ew_s;
long dw_l, ew_l;
struct sx dw_x, ew_x;
char pn1, pn2, pn4, pm1, pm2, pm4;
int pn3, pnx, pm3, pmx;
char pnw_c, pmw_c;
int pnw_i, pmw_i;
short long pnw_s, pmw_s;
long pnw_l, pmw_l;
struct sx pnw_x, pmw_x;
char an1, an2, an4, am1, am2, am4;
int an3, anx, am3, amx;

void main(void)
{
    rom struct s1 *q1;
    rom struct s2 *q2;
    rom struct s3 *q3;
    rom struct s4 *q4;
    rom struct sx *qx;
    rom struct wide *qw;
    far rom struct s1 *f1;
    far rom struct s2 *f2;
    far rom struct s3 *f3;
    far rom struct s4 *f4;
    far rom struct sx *fx;
    far rom struct wide *fw;
    rom char *nc;
    rom int *ni;
    far rom char *fc;
    far rom int *fi;

    d1 = n1.a;                /* expect: d1 == 0x11 */
    d2 = n2.b;                /* expect: d2 == 0x22 */
    d3 = n3.b;                /* expect: d3 == 0x3233 */
    d4 = n4.c;                /* expect: d4 == 0x44 */
    dx = nx.c;                /* expect: dx == 0x5657 */
    dw_c = nw.c;              /* expect: dw_c == 0x61 */
    dw_i = nw.i;              /* expect: dw_i == 0x6263 */
    dw_s = nw.s;              /* expect: dw_s:24 == 0x646566 */
    dw_l = nw.l;              /* expect: dw_l == 0x6768696A */
    dw_x = nw.x;              /* expect: dw_x+1:32 == 0x6C6D6E6F */
    e1 = m1.a;                /* expect: e1 == 0x81 */
    e2 = m2.b;                /* expect: e2 == 0x92 */
    e3 = m3.b;                /* expect: e3 == 0xA2A3 */
    e4 = m4.c;                /* expect: e4 == 0xB4 */
    ex = mx.c;                /* expect: ex == 0xC6C7 */
    ew_c = mw.c;              /* expect: ew_c == 0x01 */
    ew_i = mw.i;              /* expect: ew_i == 0x0203 */
    ew_s = mw.s;              /* expect: ew_s:24 == 0x040506 */
    ew_l = mw.l;              /* expect: ew_l == 0x0708090A */
    ew_x = mw.x;              /* expect: ew_x+5:16 == 0x1011 */

    q1 = &n1;
    q2 = &n2;
    q3 = &n3;
    q4 = &n4;
    qx = &nx;
    qw = &nw;
    pn1 = q1->a;              /* expect: pn1 == 0x11 */
    pn2 = q2->b;              /* expect: pn2 == 0x22 */
    pn3 = q3->b;              /* expect: pn3 == 0x3233 */
    pn4 = q4->c;              /* expect: pn4 == 0x44 */
    pnx = qx->c;              /* expect: pnx == 0x5657 */
    pnw_c = qw->c;            /* expect: pnw_c == 0x61 */
    pnw_i = qw->i;            /* expect: pnw_i == 0x6263 */
    pnw_s = qw->s;            /* expect: pnw_s:24 == 0x646566 */
    pnw_l = qw->l;            /* expect: pnw_l == 0x6768696A */
    pnw_x = qw->x;            /* expect: pnw_x+0:8 == 0x6B */
                              /* expect: pnw_x+5:16 == 0x7071 */
    f1 = &m1;
    f2 = &m2;
    f3 = &m3;
    f4 = &m4;
    fx = &mx;
    fw = &mw;
    pm1 = f1->a;              /* expect: pm1 == 0x81 */
    pm2 = f2->b;              /* expect: pm2 == 0x92 */
    pm3 = f3->b;              /* expect: pm3 == 0xA2A3 */
    pm4 = f4->c;              /* expect: pm4 == 0xB4 */
    pmx = fx->c;              /* expect: pmx == 0xC6C7 */
    pmw_c = fw->c;            /* expect: pmw_c == 0x01 */
    pmw_i = fw->i;            /* expect: pmw_i == 0x0203 */
    pmw_s = fw->s;            /* expect: pmw_s:24 == 0x040506 */
    pmw_l = fw->l;            /* expect: pmw_l == 0x0708090A */
    pmw_x = fw->x;            /* expect: pmw_x+1:32 == 0x0C0D0E0F */

    nc = &q1->a;
    an1 = *nc;                /* expect: an1 == 0x11 */
    nc = &q2->b;
    an2 = *nc;                /* expect: an2 == 0x22 */
    ni = &q3->b;
    an3 = *ni;                /* expect: an3 == 0x3233 */
    nc = &q4->c;
    an4 = *nc;                /* expect: an4 == 0x44 */
    ni = &qx->c;
    anx = *ni;                /* expect: anx == 0x5657 */
    fc = &f1->a;
    am1 = *fc;                /* expect: am1 == 0x81 */
    fc = &f2->b;
    am2 = *fc;                /* expect: am2 == 0x92 */
    fi = &f3->b;
    am3 = *fi;                /* expect: am3 == 0xA2A3 */
    fc = &f4->c;
    am4 = *fc;                /* expect: am4 == 0xB4 */
    fi = &fx->c;
    amx = *fi;                /* expect: amx == 0xC6C7 */
}
