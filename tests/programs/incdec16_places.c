/* 16-bit increments and decrements by place: frame words at offset 0 and
   above it (locals, members of a local structure, parameters), as
   statements and as values, across the byte boundary and around 0xFFFF;
   pointers stepped by their object's size in the frame, in RAM and through
   a pointer to them, with the old or new pointer used at once to read
   through it (the result lands in the pointer register itself). */

struct pair { int a; int b; };
struct three { char x[3]; };
struct big { char x[258]; };
struct holder { int count; int *ptr; };

int f0[6];
int f1[8];
int f2[8];
int fp[4];
int fm[6];
int st[4];
int arr[6] = { 100, 200, 300, 400, 500, 600 };
int *ip = &arr[1];
int **ipp = &ip;
struct big *bigp = (struct big *)0x1234;
struct big **bigpp = &bigp;
struct three *tp = (struct three *)0x0100;
int rd[8];
int pv[8];
struct holder h = { 0x00FF, &arr[0] };
struct holder *hp = &h;
int hv[4];

/* the only local: at the frame base */
static void only_local(void)
{
    int a = 0x00FF;

    a++;             /* 0x0100 */
    f0[0] = a;       /* expect: f0[0] == 0x0100 */
    --a;             /* 0x00FF */
    a--;             /* 0x00FE */
    f0[1] = a;       /* expect: f0[1] == 0x00FE */
    f0[2] = a++;     /* expect: f0[2] == 0x00FE */
    f0[3] = ++a;     /* expect: f0[3] == 0x0100 */
    f0[4] = a--;     /* expect: f0[4] == 0x0100 */
    f0[5] = --a;     /* expect: f0[5] == 0x00FE */
}

/* the stepped word above the frame base */
static void second_local(void)
{
    int keep = 0x5A5A, b = 0xFFFF;

    b++;                 /* 0x0000 */
    f1[0] = b;           /* expect: f1[0] == 0 */
    b--;                 /* 0xFFFF */
    f1[1] = b;           /* expect: f1[1] == -1 */
    ++b; ++b;            /* 0x0001 */
    --b; --b; --b;       /* 0xFFFE */
    f1[2] = b;           /* expect: f1[2] == -2 */
    f1[3] = b++ + 5;     /* expect: f1[3] == 3 */
    f1[4] = ++b;         /* expect: f1[4] == 0 */
    f1[5] = b--;         /* expect: f1[5] == 0 */
    f1[6] = --b;         /* expect: f1[6] == -2 */
    f1[7] = keep;        /* expect: f1[7] == 0x5A5A */
}

/* no carry into the high byte, and a carry in the middle of a count */
static void counting(void)
{
    unsigned int n = 0x12F0, m = 0x1300, i;

    for (i = 0; i < 0x20; i++)
        n++;
    for (i = 0x20; i != 0; --i)
        --m;
    f2[0] = n;           /* expect: f2[0] == 0x1310 */
    f2[1] = m;           /* expect: f2[1] == 0x12E0 */
    f2[2] = i;           /* expect: f2[2] == 0 */
    f2[3] = n--;         /* expect: f2[3] == 0x1310 */
    f2[4] = m++;         /* expect: f2[4] == 0x12E0 */
    f2[5] = n;           /* expect: f2[5] == 0x130F */
    f2[6] = m;           /* expect: f2[6] == 0x12E1 */
    f2[7] = --n + ++m;   /* expect: f2[7] == 0x25F0 */
}

static int param_step(int x, int y)
{
    x++;
    y--;
    fp[0] = x;           /* expect: fp[0] == 0x0100 */
    fp[1] = y;           /* expect: fp[1] == 0x00FF */
    fp[2] = ++y;         /* expect: fp[2] == 0x0100 */
    return x-- + y++;
}

/* members of a local structure: one at the frame base, one above it */
static void members(void)
{
    struct pair s;

    s.a = 0x01FF;
    s.b = 0x0200;
    s.a++;
    s.b--;
    fm[0] = s.a;         /* expect: fm[0] == 0x0200 */
    fm[1] = s.b;         /* expect: fm[1] == 0x01FF */
    fm[2] = --s.a;       /* expect: fm[2] == 0x01FF */
    fm[3] = s.b++;       /* expect: fm[3] == 0x01FF */
    fm[4] = s.b;         /* expect: fm[4] == 0x0200 */
    fm[5] = s.a--;       /* expect: fm[5] == 0x01FF */
}

/* pointers in the frame step by their object's size */
static void frame_pointers(void)
{
    int *p = &arr[0];
    struct three *q = (struct three *)0x01FE;

    p++;
    st[0] = *p;          /* expect: st[0] == 200 */
    st[1] = *++p;        /* expect: st[1] == 300 */
    q++;                 /* 0x0201 */
    --q; --q;            /* 0x01FB */
    st[2] = (int)q;      /* expect: st[2] == 0x01FB */
    p--;
    st[3] = *p--;        /* expect: st[3] == 200 */
}

void main(void)
{
    only_local();
    second_local();
    counting();
    fp[3] = param_step(0x00FF, 0x0100);  /* expect: fp[3] == 0x0200 */
    members();
    frame_pointers();

    /* a pointer reached through a pointer: stepped by 2, by 0x0102 */
    (*ipp)++;                    /* &arr[2] */
    rd[0] = *ip;                 /* expect: rd[0] == 300 */
    rd[1] = *(*ipp)++;           /* expect: rd[1] == 300 */
    rd[2] = *++(*ipp);           /* expect: rd[2] == 500 */
    rd[3] = *(*ipp)--;           /* expect: rd[3] == 500 */
    rd[4] = *--(*ipp);           /* expect: rd[4] == 300 */
    --(*ipp);
    rd[5] = *ip;                 /* expect: rd[5] == 200 */
    (*bigpp)++;
    pv[0] = (int)bigp;           /* expect: pv[0] == 0x1336 */
    pv[1] = (int)(*bigpp)--;     /* expect: pv[1] == 0x1336 */
    pv[2] = (int)--(*bigpp);     /* expect: pv[2] == 0x1132 */
    pv[3] = (int)++(*bigpp);     /* expect: pv[3] == 0x1234 */
    pv[4] = (int)(*bigpp)++;     /* expect: pv[4] == 0x1234 */
    pv[5] = (int)bigp;           /* expect: pv[5] == 0x1336 */

    /* pointers in RAM by 3 and by 0x0102 */
    tp++; ++tp;                  /* 0x0106 */
    tp--;                        /* 0x0103 */
    pv[6] = (int)tp;             /* expect: pv[6] == 0x0103 */
    bigp--; --bigp;
    pv[7] = (int)bigp;           /* expect: pv[7] == 0x1132 */

    /* members through a pointer */
    hp->count++;                 /* 0x0100 */
    hv[0] = hp->count--;         /* expect: hv[0] == 0x0100 */
    hp->ptr++; ++hp->ptr;
    hv[1] = *hp->ptr++;          /* expect: hv[1] == 300 */
    hv[2] = *--hp->ptr;          /* expect: hv[2] == 300 */
    hv[3] = --hp->count;         /* expect: hv[3] == 0x00FE */
}
