/* Macro replacements in expressions: an expansion never joins the token
   written next to it (nor does an argument's), a function-like macro's name
   without "(" leaves the next line a directive, and stringized arguments are
   spelled as C spells them. */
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

int a = 3, b[4], c[3];
unsigned char n[3];
char v[] = xstr(MAJOR.MINOR);
char w[] = STR(one
               two);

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
}
/* expect: a == 3 */ /* expect: v[1] == 46 */ /* expect: v[2] == 52 */
/* expect: w[3] == 32 */ /* expect: w[4] == 116 */
