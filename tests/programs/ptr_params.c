/* Pointers passed as arguments: to data of every width, to a pointer, to
   program memory (near and far), to structures and to their members, and to
   locals. */

struct inner { char lo; int mid; };
struct outer { int head; struct inner in; };

char w8;
int w16;
short long w24;
long w32;
int i16 = 0x1234;
int *pi = &i16;
rom int ni[3] = { 0x0A0B, 0x0C0D, 0x0E0F };
far rom long fl[2] = { 0x11223344, 0x55667788 };
struct outer o = { 1, { 2, 3 } };
rom struct outer ro = { 4, { 5, 0x0606 } };

int via_pp, near_read, mid_read, first, got_local, got_sum;
long got_long;
long far_read;

static void fill(char *a, int *b, short long *c, long *d)
{
    *a = 7;
    *b = -300;
    *c = 0x654321;
    *d = -100000;
}

static int twice_through(int **q) { return **q; }
static int read_near(rom int *p) { return *p; }
static long read_far(far rom long *p) { return *p; }
static void set_mid(struct inner *p, int v) { p->mid = v; }
static int get_mid_near(rom struct outer *p) { return p->in.mid; }
static int first_of(int *p) { return *p; }
static void set_long(long *where) { *where = 0x0BADCAFE; }
static int sum3(int *v) { return v[0] + v[1] + v[2]; }

void main(void)
{
    int local;
    long wide;
    int arr[3];
    fill(&w8, &w16, &w24, &w32);  /* expect: w8 == 7 */
                                  /* expect: w16 == -300 */
                                  /* expect: w24:24 == 0x654321 */
                                  /* expect: w32 == -100000 */
    via_pp = twice_through(&pi);  /* expect: via_pp == 0x1234 */
    near_read = read_near(&ni[1]);  /* expect: near_read == 0x0C0D */
    far_read = read_far(&fl[1]);    /* expect: far_read == 0x55667788 */
    set_mid(&o.in, -1);           /* expect: o+3:16 == -1 */
    mid_read = get_mid_near(&ro); /* expect: mid_read == 0x0606 */
    first = first_of(&w16);       /* expect: first == -300 */
    local = 1234;
    got_local = first_of(&local); /* expect: got_local == 1234 */
    set_long(&wide);
    got_long = wide;              /* expect: got_long == 0x0BADCAFE */
    arr[0] = 1;
    arr[1] = 2;
    arr[2] = 3;
    got_sum = sum3(arr);          /* expect: got_sum == 6 */
}
