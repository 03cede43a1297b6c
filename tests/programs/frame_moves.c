/* Moves into frame variables: from other frame variables (the byte FSR2
   addresses and ones beyond it), through data and program-memory pointers,
   of 8, 16, 24 and 32 bits and structures; chained library results as
   operands (a quotient divided again, a product multiplied again, an 8-bit
   quotient widened to float). Each function copies what it checks into
   globals. */

struct rec { char a; int b; long c; };

unsigned char g8 = 0x9C;
int g16 = 0x1357;
short long g24 = 0x2468AC;
long g32 = 0x13579BDF;
struct rec grec = { 5, 0x0607, 0x08090A0B };
rom unsigned char r8 = 0xE1;
rom int r16 = 0x7E57;
rom short long r24 = 0x35E2D1;
rom long r32 = 0x01234567;
rom struct rec rrec = { 9, 0x0A0B, 0x0C0D0E0F };

unsigned char o8a, o8b, o8c, o8d;
int o16a, o16b, o16c, o16d;
short long o24a, o24b;
long o32a, o32b;
struct rec orec_a, orec_b;
int q16;
unsigned char q8, m8;
signed char qs8, ms8;
long p32;

/* byte and word moves between frame slots, the first at offset 0 */
void bytes(unsigned char in)
{
    unsigned char first;
    unsigned char second;
    unsigned char *p = &g8;
    rom unsigned char *rp = &r8;
    first = in;
    second = first;
    first = second + 1;
    o8a = first;
    o8b = second;
    first = *p;
    o8c = first;
    second = *rp;
    o8d = second;
}

void words(int in)
{
    int first;
    int second;
    int *p = &g16;
    rom int *rp = &r16;
    first = in;
    second = first;
    first = second - 2;
    o16a = first;
    o16b = second;
    first = *p;
    second = *rp;
    o16c = first;
    o16d = second;
}

void wide(void)
{
    short long s1, s2;
    long l1, l2;
    short long *ps = &g24;
    rom long *rl = &r32;
    s1 = *ps;
    s2 = s1;
    l1 = *rl;
    l2 = l1;
    o24a = s2;
    o32a = l2;
    s1 = r24;
    o24b = s1;
    l1 = g32;
    o32b = l1;
}

void records(void)
{
    struct rec x, y;
    struct rec *p = &grec;
    rom struct rec *rp = &rrec;
    x = *p;
    y = x;
    orec_a = y;
    y = *rp;
    orec_b = y;
}

void chained(unsigned char a, unsigned char b, signed char c, int w)
{
    unsigned char local = 3;
    signed char slocal = -3;
    q8 = (unsigned char)(a / b) / local;
    m8 = (unsigned char)(a / b) % local;
    qs8 = (signed char)(c / 2) / slocal;
    ms8 = (signed char)(c / 2) % slocal;
    q16 = (int)(w * w) * w;
}

void main(void)
{
    bytes(0x41);
    words(0x1234);
    wide();
    records();
    chained(200, 7, -100, 5);
}
/* expect: o8a == 0x42 */ /* expect: o8b == 0x41 */ /* expect: o8c == 0x9C */ /* expect: o8d == 0xE1 */
/* expect: o16a == 0x1232 */ /* expect: o16b == 0x1234 */ /* expect: o16c == 0x1357 */ /* expect: o16d == 0x7E57 */
/* expect: o24a:24 == 0x2468AC */ /* expect: o32a == 0x01234567 */ /* expect: o24b:24 == 0x35E2D1 */ /* expect: o32b == 0x13579BDF */
/* expect: orec_a:8 == 5 */ /* expect: orec_a+1:16 == 0x0607 */ /* expect: orec_a+3:32 == 0x08090A0B */
/* expect: orec_b:8 == 9 */ /* expect: orec_b+1:16 == 0x0A0B */ /* expect: orec_b+3:32 == 0x0C0D0E0F */
/* expect: q8 == 9 */ /* expect: m8 == 1 */ /* expect: qs8 == 16 */ /* expect: ms8 == -2 */ /* expect: q16 == 125 */
