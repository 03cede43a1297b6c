/* Compound assignments computed as target = target op value with the target
   evaluated once: targets whose address has effects (an index or pointer
   stepped in it, a pointer read through one stepped), and values that the
   target's type would change (a fraction, a negative or wide divisor). */
typedef int T16; typedef unsigned char U8; typedef long T32; typedef unsigned int U16;
T16 a[6] = {10, -7, 100, -9, 7, 1000};
U8 u[5] = {200, 7, 90, 255, 12};
T32 l[3] = {100000, -70001, 5};
U16 w[3] = {60000u, 7, 65535u};
struct bits { U8 lo : 2; U8 f : 6; };
struct bits s[3] = {{1, 30}, {3, 17}, {2, 60}};
U8 i, j, k, m;
T16 *p;
T16 *q[2];
U8 n;
T16 x1, x2, x3, x4;
T16 v1, v2, v3;
U8 b1, b2;
T32 y1;
U16 f1, f2, f3;
T16 d;
U8 e;

void main(void)
{
    T16 **pp;
    i = 0;
    a[i++] *= 1.5;          /* 15 */
    v1 = a[i++] /= 2.5;     /* -7 / 2.5 = -2.8: -2 */
    a[i++] -= 0.5;          /* 99.5: 99 */
    a[i++] += 1.5;          /* -7.5: -7 */
    d = -3;
    u[j++] /= d;            /* 200 / -3 = -66: 190 */
    u[j++] %= d;            /* 7 % -3 = 1 */
    b1 = u[j++] *= 2.5;     /* 225 */
    u[j++] -= 300;          /* 255 - 300 = -45: 211 */
    l[k++] /= 2.5;          /* 40000 */
    l[k++] *= -0.25;        /* 17500.25: 17500 */
    w[m++] /= -2L;          /* 60000 / -2 (long): -30000 */
    w[m++] *= 1.75;         /* 12.25: 12 */
    w[m++] %= 70000L;       /* 65535 */
    p = &a[4];
    *p++ *= 1.5;            /* a[4] = 10 */
    v2 = *p-- /= 3.0;       /* a[5] = 333 */
    n = 0;
    s[n++].f *= 1.5;        /* 45 */
    v3 = s[n++].f /= 2.5;   /* 17 / 2.5 = 6.8: 6 */
    s[n++].f -= 0.5;        /* 59.5: 59 */
    q[0] = &a[0];
    q[1] = &a[1];
    pp = &q[0];
    **pp++ /= 0.5;          /* a[0] = 30 */
    **pp /= -2.5;           /* a[1] = -2 / -2.5 = 0.8: 0 */
    x1 = -3;
    x1 += 1.5;              /* -1.5: -1 */
    x2 = -3;
    x2 -= 0.5;              /* -3.5: -3 */
    x3 = 100;
    e = 3;
    x3 /= e;                /* 33 */
    x4 = -100;
    y1 = 70000;
    x4 /= y1;               /* 0 */
    f1 = 7;
    d = -3;
    f1 /= -3L;              /* 7 / -3 (long): -2 */
    f2 = 200;
    f2 %= y1;               /* 200 % 70000 = 200 */
    f3 = 100;
    f3 += 0.75;             /* 100.75: 100 */
    b2 = e;
    b2 -= 1.5;              /* 1.5: 1 */
}

/* expect: a[0] == 30 */
/* expect: a[1] == 0 */
/* expect: a[2] == 99 */
/* expect: a[3] == -7 */
/* expect: a[4] == 10 */
/* expect: a[5] == 333 */
/* expect: u[0] == 190 */
/* expect: u[1] == 1 */
/* expect: u[2] == 225 */
/* expect: u[3] == 211 */
/* expect: u[4] == 12 */
/* expect: l[0] == 40000 */
/* expect: l[1] == 17500 */
/* expect: l[2] == 5 */
/* expect: w[0] == 35536 */
/* expect: w[1] == 12 */
/* expect: w[2] == 65535 */
/* expect: i == 4 */
/* expect: j == 4 */
/* expect: k == 2 */
/* expect: m == 3 */
/* expect: n == 3 */
/* expect: x1 == -1 */
/* expect: x2 == -3 */
/* expect: x3 == 33 */
/* expect: x4 == 0 */
/* expect: v1 == -2 */
/* expect: v2 == 333 */
/* expect: v3 == 6 */
/* expect: b1 == 225 */
/* expect: b2 == 1 */
/* expect: f1 == 65534 */
/* expect: f2 == 200 */
/* expect: f3 == 100 */
/* expect: s+0:8 == 181 */
/* expect: s+1:8 == 27 */
/* expect: s+2:8 == 238 */
