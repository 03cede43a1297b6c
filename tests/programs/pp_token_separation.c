/* Macro replacements in expressions: an expansion never joins the token
   written next to it (nor does an argument's), a function-like macro's name
   without "(" leaves the next line a directive, and stringized arguments are
   spelled as C spells them, a comment in them as one blank. In a macro
   without parameters "#" is a token and "##" joins. A constant that no long
   holds is unsigned long, in #if as in the code. */
#define NEG(x) -x
#define MINUS -
#define EMPTY
#define M1 -1
#define ID(x) x
#define str(s) # s
#define xstr(s) str(s)
#define MAJOR 3
#define MINOR 4
#define STR(a) #a
#define max(a,b) ((a)>(b)?(a):(b))
#define hash_hash # ## #
#define mkstr(a) # a
#define in_between(a) mkstr(a)
#define join(c, d) in_between(c hash_hash d)
#define IMM #
#define CAT x ## y
#define VSTR(p, ...) #__VA_ARGS__

int a = 3, b[4], c[3];
unsigned char n[3];
char v[] = xstr(MAJOR.MINOR);
char w[] = STR(one
               two);
char j[] = join(x, y);
char k[] = xstr(IMM CAT);
char q[] = VSTR(, c /* two
                  lines */ d);
#if 4294967295 == -1 && 2147483648 / 2 == 1073741824 && 2147483648L > 0 && -1 > 2147483648
unsigned char wide = 1;
#else
unsigned char wide = 2;
#endif
unsigned char t[4];

int (max)(int x, int y) { return x > y ? x : y; }
int (*fp)(int, int) = max
#define LIMIT 10
;
int g = LIMIT;

void main(void)
{
    b[0] = -NEG(a);          /* expect: b[0] == 3 */
    b[1] = -MINUS a;         /* expect: b[1] == 3 */
    b[2] = a+EMPTY+1;        /* expect: b[2] == 4 */
    b[3] = a-M1;             /* expect: b[3] == 4 */
    c[0] = -ID(-a);          /* expect: c[0] == 3 */
    c[1] = ID(a)-ID(-1);     /* expect: c[1] == 4 */
    c[2] = fp(g, 7);         /* expect: c[2] == 10 */
    n[0] = sizeof xstr(MAJOR.MINOR);   /* expect: n[0] == 4 */
    n[1] = sizeof v;                   /* expect: n[1] == 4 */
    n[2] = sizeof w;                   /* expect: n[2] == 8 */
    t[0] = 2147483648L > 0;            /* expect: t[0] == 0 */
    t[1] = -1L < 4294967295L;          /* expect: t[1] == 0 */
    t[2] = 4294967295 == -1;           /* expect: t[2] == 1 */
    t[3] = 0x80000000L / 2 == -0x40000000L; /* expect: t[3] == 1 */
}
/* expect: wide == 1 */ /* expect: j[2] == 35 */ /* expect: j[3] == 35 */ /* expect: j[6] == 0 */
/* expect: k[0] == 35 */ /* expect: k[1] == 32 */ /* expect: k[2] == 120 */ /* expect: k[4] == 0 */
/* expect: q[1] == 32 */ /* expect: q[2] == 100 */ /* expect: q[3] == 0 */
/* expect: a == 3 */ /* expect: v[1] == 46 */ /* expect: v[2] == 52 */
/* expect: w[3] == 32 */ /* expect: w[4] == 116 */
