/* One-bit fields assigned from other one-bit fields, plain and negated
   (! and ~), between data memory, a pointer and program memory, into
   volatile structures, and a field assigned its own negation; the value of
   every assignment is the field's new value, read with the signedness of the
   field assigned also where the other field's differs. */

struct bits {
    unsigned a:1;
    unsigned b:1;
    signed c:1;
    unsigned d:1;
    unsigned rest:3;
    unsigned h:1;
};
struct bits s = {1, 0, -1, 0, 5, 1};
struct bits t = {0, 1, 0, 1, 2, 0};
volatile struct bits v = {0, 0, 0, 0, 7, 0};
struct bits *p = &t;
rom struct bits rs = {1, 0, -1, 1, 3, 0};
rom struct bits *rp = &rs;
int r[32];
unsigned char bytes[4];

void main(void)
{
    r[0] = (s.a = !s.a);     /* expect: r[0] == 0 */
    r[1] = (s.a = !s.a);     /* expect: r[1] == 1 */
    r[2] = (s.h = ~s.h);     /* expect: r[2] == 0 */
    r[3] = (s.c = !s.c);     /* expect: r[3] == 0 */
    r[4] = (s.c = s.a);      /* expect: r[4] == -1 */
    r[5] = (s.b = t.b);      /* expect: r[5] == 1 */
    r[6] = (s.d = !t.d);     /* expect: r[6] == 0 */
    r[7] = (v.a = s.a);      /* expect: r[7] == 1 */
    r[8] = (v.h = t.a);      /* expect: r[8] == 0 */
    v.d = s.b;
    r[9] = v.d;              /* expect: r[9] == 1 */
    r[10] = (p->a = s.a);    /* expect: r[10] == 1 */
    r[11] = (p->b = !s.h);   /* expect: r[11] == 1 */
    r[12] = (s.h = p->d);    /* expect: r[12] == 1 */
    r[13] = (s.d = !p->a);   /* expect: r[13] == 0 */
    r[14] = (rs.a = s.b);    /* expect: r[14] == 1 */
    r[15] = (rs.d = !s.b);   /* expect: r[15] == 0 */
    r[16] = (s.a = rs.d);    /* expect: r[16] == 0 */
    r[17] = (s.b = !rp->a);  /* expect: r[17] == 0 */
    r[18] = (p->h = !p->h);  /* expect: r[18] == 1 */
    s.a = s.a;
    r[19] = s.a;             /* expect: r[19] == 0 */
    bytes[0] = *(unsigned char *)&s;   /* expect: bytes[0] == 0xD4 */
    bytes[1] = *(unsigned char *)&t;   /* expect: bytes[1] == 0xAB */
    bytes[2] = *(volatile unsigned char *)&v;  /* expect: bytes[2] == 0x79 */
    bytes[3] = rs.rest;                /* expect: bytes[3] == 3 */
    /* between fields of either signedness the value is the field assigned's */
    p->a = 1; p->b = 0; p->c = 0; s.a = 1; s.b = 0; rs.a = 1; rs.b = 0;
    r[20] = (s.c = p->a);        /* expect: r[20] == -1 */
    r[21] = (s.h = ~p->c);       /* expect: r[21] == 1 */
    r[22] = (s.c = !p->b);       /* expect: r[22] == -1 */
    r[23] = (p->c = !s.b);       /* expect: r[23] == -1 */
    r[24] = (s.c = rs.a);        /* expect: r[24] == -1 */
    r[25] = (s.c = !rp->b);      /* expect: r[25] == -1 */
    r[26] = (rs.c = !s.b);       /* expect: r[26] == -1 */
    r[27] = (s.c = !t.b);        /* expect: r[27] == -1 */
    s.c = 0;
    r[28] = (t.a = ~s.c);        /* expect: r[28] == 1 */
    r[29] = (s.d = p->c);        /* expect: r[29] == 1 */
    r[30] = (t.h = rs.c);        /* expect: r[30] == 1 */
    r[31] = s.c + t.c + rs.c;    /* expect: r[31] == -2 */
}
