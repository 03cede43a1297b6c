/* Data-memory pointers of every width, read and written: pointer variables
   global and local, pointers read and written through pointers, and
   structure copies through pointers. */

struct triple { char a; int b; long c; };

char c8 = -5;
int i16 = 0x1234;
short long s24 = 0x123456;
long l32 = 0x12345678;
struct triple t = { 1, 0x0203, 0x04050607 };
int table[5] = { 10, 20, 30, 40, 50 };

char *pc;
int *pi;
short long *ps;
long *pl;
struct triple *pt;
int **ppi;

char r8;
int widened;
int r16;
short long r24;
long r32;
struct triple rt;
char w8;
int w16;
short long w24;
long w32;
struct triple wt;
int via_pp, via_pp_local, via_store, last;

void main(void)
{
    int *lp;
    int **lpp;
    pc = &c8;
    pi = &i16;
    ps = &s24;
    pl = &l32;
    pt = &t;
    r8 = *pc;                 /* expect: r8 == -5 */
    widened = *pc;            /* expect: widened == -5 */
    r16 = *pi;                /* expect: r16 == 0x1234 */
    r24 = *ps;                /* expect: r24:24 == 0x123456 */
    r32 = *pl;                /* expect: r32 == 0x12345678 */
    rt = *pt;                 /* expect: rt+0:8 == 1 */
                              /* expect: rt+1:16 == 0x0203 */
                              /* expect: rt+3:32 == 0x04050607 */
    pc = &w8;
    pi = &w16;
    ps = &w24;
    pl = &w32;
    pt = &wt;
    *pc = 0x11;               /* expect: w8 == 0x11 */
    *pi = 0x2233;             /* expect: w16 == 0x2233 */
    *ps = 0x445566;           /* expect: w24:24 == 0x445566 */
    *pl = 0x778899AA;         /* expect: w32 == 0x778899AA */
    *pt = t;                  /* expect: wt+3:32 == 0x04050607 */
    ppi = &pi;
    pi = &i16;
    via_pp = **ppi;           /* expect: via_pp == 0x1234 */
    lpp = &pi;
    via_pp_local = **lpp;     /* expect: via_pp_local == 0x1234 */
    *lpp = &table[1];
    via_store = *pi;          /* expect: via_store == 20 */
    lp = &table[4];
    *lp = 99;
    last = table[4];          /* expect: last == 99 */
}
