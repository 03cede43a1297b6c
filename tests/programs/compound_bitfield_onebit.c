/* Compound assignments with a constant to one-bit bit-fields of a banked
   variable and of a frame variable: only bit 0 of the constant counts (or
   with 1 sets, and with 0 clears, add and exclusive or of an odd constant
   toggle, subtracting an odd constant toggles and an even one leaves the
   field), the neighbouring bits keep their values, and the value of the
   assignment is the new field. */

struct ob { unsigned int low:5; unsigned int f:1; unsigned int g:1; unsigned int top:1; };

struct ob s1 = { 0x15, 0, 1, 0 };
struct ob s2 = { 0x0A, 1, 0, 1 };
unsigned char f1, g1, low1, top1, f2, g2, low2, top2;
unsigned char lf, lg, llow, ltop, r1, r2;

void main(void)
{
    struct ob l;

    s1.f |= 1;        /* f: 1 */
    s1.f |= 2;        /* even: f stays 1 */
    s1.g &= 0;        /* g: 0 */
    s1.g += 3;        /* odd: g toggles to 1 */
    s1.g -= 2;        /* even: g stays 1 */
    s1.top -= 1;      /* odd: top toggles to 1 */
    s2.f &= 2;        /* even: f cleared */
    s2.g ^= 1;        /* g: 1 */
    s2.top -= 4;      /* even: top stays 1 */
    r1 = (s2.f |= 3); /* f: 1, the value 1 */
    f1 = s1.f; g1 = s1.g; low1 = s1.low; top1 = s1.top;
    f2 = s2.f; g2 = s2.g; low2 = s2.low; top2 = s2.top;

    l.low = 0x1F; l.f = 0; l.g = 1; l.top = 0;
    l.f ^= 1;         /* f: 1 */
    l.g -= 3;         /* odd: g toggles to 0 */
    l.top -= 6;       /* even: top stays 0 */
    l.top += 5;       /* odd: top toggles to 1 */
    r2 = (l.g |= 0);  /* even: g stays 0, the value 0 */
    lf = l.f; lg = l.g; llow = l.low; ltop = l.top;
}

/* expect: f1 == 1 */ /* expect: g1 == 1 */ /* expect: low1 == 0x15 */ /* expect: top1 == 1 */
/* expect: f2 == 1 */ /* expect: g2 == 1 */ /* expect: low2 == 0x0A */ /* expect: top2 == 1 */
/* expect: r1 == 1 */
/* expect: lf == 1 */ /* expect: lg == 0 */ /* expect: llow == 0x1F */ /* expect: ltop == 1 */
/* expect: r2 == 0 */
