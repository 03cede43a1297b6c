/* Stores overwritten before any use go, also when their value is read from
   the frame or the software stack; the stores that stay keep their values. */
/* expect: s == 3 */
/* expect: t == 10 */
/* expect: u == 0x1234 */
/* expect: w == 12 */
/* expect: r == 12 */
static unsigned char s;
unsigned char t;
unsigned int u;
unsigned char w;
unsigned char r;

void f(unsigned char a) { s = a; s = 3; }
void g(unsigned char a, unsigned char b) { t = a; t = b + 1; }
void h(unsigned int x) { u = x; u = 0x1234; }
unsigned char k(unsigned char a)
{
    unsigned char copy = a;
    w = copy;
    w = a + 7;
    return w;
}

void main(void)
{
    f(9);
    g(4, 9);
    h(77);
    r = k(5);
}
