/* The second unit of units_struct_call_members.c. */
struct s { long i; };
struct ii { int a; int b; };
struct cc { char a, b, c, d; };

extern int n;
extern long r_long;
extern int r_b;
extern char r_d;
void fail(const rom char *what, int line);
void prints(const rom char *text);

/* p is a copy, so the caller sees the increment only in the returned structure. */
struct s f(struct s p) { p.i++; return (p); }
struct ii g(void) { struct ii r; r.a = 0x1234; r.b = 0x5678; return r; }
struct cc h(void) { struct cc r; r.a = 1; r.b = 2; r.c = 3; r.d = 4; return r; }

void t(void)
{
    struct s s;
    s.i = 0;
    (++n, (f(s).i == 1) ? (void)0 : fail("f(s).i == 1", __LINE__));
    /* Adding 1 carries out of the low word and gives 0x11230000, so r_long depends on the upper
       bytes being read too. */
    s.i = 0x1122FFFF;
    r_long = f(s).i;
    r_b = g().b;
    r_d = h().d;
}

void run(void)
{
    prints("Running");
    t();
}
