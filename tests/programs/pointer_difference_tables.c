/* Differences of pointers into tables and null-pointer arithmetic: a pointer
   object minus the table it points into (data memory, near and far program
   memory, pointers stored in data memory, in program memory and in the
   frame, elements of one and of two bytes), both orders, and addresses made
   from a null pointer constant by addition, subtraction and indexing. */

unsigned char buf[8] = { 10, 11, 12, 13, 14, 15, 16, 17 };
int ibuf[6];
rom char table[] = "abcdefgh";
rom int itable[] = { 1, 2, 3, 4, 5, 6 };
far rom char ftable[] = "ABCDEFGH";
far rom int fitable[] = { 7, 8, 9, 10 };

unsigned char *dp = &buf[5];
int *ip = &ibuf[4];
rom char *rp = &table[6];
rom int *rip = &itable[5];
far rom char *frp = &ftable[3];
far rom int *frip = &fitable[2];
unsigned char *rom dpr = &buf[2];
rom char *rom rpr = &table[7];
far rom char *rom frpr = &ftable[1];

int n[16];
short long fn[3];
unsigned char x, y, w, same;
unsigned int a[5];
char *np;
int *nip;

static int rom_index(rom char *p) { return p - table; }

void main(void)
{
    rom char *lp = &table[4];
    far rom int *lfp = &fitable[3];
    unsigned char *q = (unsigned char *)1;

    n[0] = dp - buf;                 /* expect: n[0] == 5 */
    n[1] = buf - dp;                 /* expect: n[1] == -5 */
    n[2] = ip - ibuf;                /* expect: n[2] == 4 */
    n[3] = rp - table;               /* expect: n[3] == 6 */
    n[4] = table - rp;               /* expect: n[4] == -6 */
    n[5] = rip - itable;             /* expect: n[5] == 5 */
    n[6] = dpr - buf;                /* expect: n[6] == 2 */
    n[7] = rpr - table;              /* expect: n[7] == 7 */
    n[8] = lp - table;               /* expect: n[8] == 4 */
    n[9] = rp - lp;                  /* expect: n[9] == 2 */
    n[10] = rom_index(&table[3]);    /* expect: n[10] == 3 */
    n[11] = rp - rpr;                /* expect: n[11] == -1 */
    n[12] = &table[2] - table;       /* expect: n[12] == 2 */
    n[13] = dpr - dp;                /* expect: n[13] == -3 */
    fn[0] = frp - ftable;            /* expect: fn[0]:24 == 3 */
    fn[1] = frip - fitable;          /* expect: fn[1]:24 == 2 */
    fn[2] = lfp - frip + (frpr - ftable) * 16; /* expect: fn[2]:24 == 17 */

    np = (char *)0 + 1;              /* expect: np:16 == 1 */
    nip = (int *)0 + 3;              /* expect: nip:16 == 6 */
    a[0] = (unsigned int)((char *)0 + 7);    /* expect: a[0] == 7 */
    a[1] = (unsigned int)&((int *)0)[3];     /* expect: a[1] == 6 */
    a[2] = (unsigned int)((char *)0 - -2);   /* expect: a[2] == 2 */
    a[3] = (unsigned int)(2 + (char *)0);    /* expect: a[3] == 2 */
    a[4] = (unsigned int)((long *)0 + 1);    /* expect: a[4] == 4 */
    n[14] = (char *)0 - np;          /* expect: n[14] == -1 */
    n[15] = nip - (int *)0;          /* expect: n[15] == 3 */

    /* The data byte at address 1, read and written through the null
       pointer's element and through a pointer variable. */
    y = *q;
    x = ((unsigned char *)0)[1];
    same = x == y;                   /* expect: same == 1 */
    ((unsigned char *)0)[1] = 0xC3;
    w = *q;                          /* expect: w == 0xC3 */
    *q = y;
}
