/* Stores overwritten before any use go, also when their value is read from
   the frame or the software stack; the stores that stay keep their values.
   A read of a volatile object stays whatever becomes of its value: each
   case reads PCL, whose read loads PCLATU with the upper byte of the
   program counter (0 here), after setting PCLATU to 5. So does a statement
   that only reads, of an object of 1 to 4 bytes of which PCL is the first
   or the last byte (the special registers below PCL are TBLPTRU, TBLPTRH
   and TBLPTRL). */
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
/* expect: v_dead == 0 */
/* expect: v_bit == 0 */
/* expect: v_bit_else == 0 */
/* expect: v_test == 0 */
/* expect: v_twice == 0 */
/* expect: v_pointer == 0 */
/* expect: v_member == 0 */
/* expect: v_param == 0 */
unsigned char v_dead, v_bit, v_bit_else, v_test, v_twice, v_pointer, v_member, v_param;
/* expect: s_plain == 0 */
/* expect: s_void == 0 */
/* expect: s_pointer == 0 */
/* expect: s_member == 0 */
/* expect: s_comma == 0 */
/* expect: s_first2 == 0 */
/* expect: s_last2 == 0 */
/* expect: s_last3 == 0 */
/* expect: s_last4 == 0 */
/* expect: s_through4 == 0 */
/* expect: s_increment == 0 */
/* expect: s_stepped == 2 */
unsigned char s_plain, s_void, s_pointer, s_member, s_comma, s_first2, s_last2, s_last3,
    s_last4, s_through4, s_increment, s_stepped;
unsigned char sink;
struct pcl_view { volatile unsigned char b; unsigned char other; };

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

/* The value read goes to a store that is overwritten. */
void read_dead(void) { PCLATU = 5; sink = PCL; sink = 1; v_dead = PCLATU; }
/* A bit test whose branches meet at once. */
void read_bit(void) { PCLATU = 5; if (PCL & 4) { } v_bit = PCLATU; }
void read_bit_else(void) { PCLATU = 5; if (PCL & 8) { } else { } v_bit_else = PCLATU; }
void read_test(void) { PCLATU = 5; if (PCL) { } v_test = PCLATU; }
/* The second read is not the first one's copy. */
void read_twice(void)
{
    PCLATU = 5;
    sink = PCL;
    PCLATU = 5;
    sink = PCL;
    v_twice = PCLATU;
}
/* Through a pointer to a volatile byte, and to a volatile member. */
void read_pointer(void)
{
    volatile unsigned char *p = &PCL;
    PCLATU = 5;
    if (*p & 4) { }
    v_pointer = PCLATU;
}
void read_member(void)
{
    struct pcl_view *view = (struct pcl_view *)&PCL;
    PCLATU = 5;
    sink = view->b;
    sink = 2;
    v_member = PCLATU;
}
/* A volatile parameter read, then the register. */
void read_param(volatile unsigned char copy)
{
    PCLATU = 5;
    sink = copy;
    if (PCL & 1) { }
    sink = 3;
    v_param = PCLATU;
}

/* Statements that only read. */
void stmt_reads(void)
{
    volatile unsigned char *p = &PCL;
    struct pcl_view *view = (struct pcl_view *)&PCL;
    volatile unsigned long *q = (volatile unsigned long *)&TBLPTRL;
    volatile unsigned int *r = (volatile unsigned int *)&TBLPTRU - 1;
    PCLATU = 5; PCL; s_plain = PCLATU;
    PCLATU = 5; (void)PCL; s_void = PCLATU;
    PCLATU = 5; *p; s_pointer = PCLATU;
    PCLATU = 5; view->b; s_member = PCLATU;
    PCLATU = 5; PCL, sink = 4; s_comma = PCLATU;
    PCLATU = 5; *(volatile unsigned int *)&PCL; s_first2 = PCLATU;
    PCLATU = 5; (void)*(volatile unsigned int *)&TBLPTRU; s_last2 = PCLATU;
    PCLATU = 5; *(volatile unsigned short long *)&TBLPTRH; s_last3 = PCLATU;
    PCLATU = 5; *(volatile unsigned long *)&TBLPTRL; s_last4 = PCLATU;
    PCLATU = 5; *q; s_through4 = PCLATU;
    /* The address is stepped once, past TBLPTRU and PCL that it reads. */
    PCLATU = 5; *++r; s_increment = PCLATU;
    s_stepped = (unsigned char)(r - (volatile unsigned int *)&TBLPTRU) + 2;
}

void main(void)
{
    f(9);
    g(4, 9);
    h(77);
    r = k(5);
    read_dead();
    read_bit();
    read_bit_else();
    read_test();
    read_twice();
    read_pointer();
    read_member();
    read_param(7);
    stmt_reads();
}
