/* 32-bit values worked on in place in a compiler temporary: a sum that adds
   a variable to a value read from a structure in the frame, and a value
   shifted by a count in W, then by a constant. */
/* expect: r_sum == 0x10008 */
/* expect: r_shift == 0x123456 */
/* expect: r_shift2 == 0x91A2B */
struct pair { int a; int b; long c; };
long g;
unsigned long ug;
long r_sum;
unsigned long r_shift;
unsigned long r_shift2;
unsigned char n;

static long total(struct pair p) { return p.c + p.a + g; }

void main(void)
{
    struct pair q;
    q.a = 3;
    q.b = 2;
    q.c = 0x10000;
    g = 5;
    r_sum = total(q);
    ug = 0x12345678;
    n = 0;
    r_shift = (unsigned long)(ug >> n) >> 8;
    n = 1;
    r_shift2 = (unsigned long)(ug >> n) >> 8;
}
