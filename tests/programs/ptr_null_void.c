/* Pointers to void: (void *)0 as the null pointer of a pointer to const,
   to program memory and to a function (assigned, compared either way,
   passed, returned, in a conditional); a conditional of a pointer and a
   pointer to void; and the size of a parameter as the array size of a
   later parameter. */

int arr[2] = { 0x1234, 0x5678 };
char buf[2] = { 7, 8 };
void *vp;
char *cp;
const char *ccp = "x";
far rom char *rp = "y";
void (*fp)(void);
unsigned char hits;

/* expect: from_void == 7 */
/* expect: from_arr == 0x34 */
/* expect: ccp_null == 1 */
/* expect: rp_null == 1 */
/* expect: fp_was_null == 1 */
/* expect: fp_set == 1 */
/* expect: hits == 1 */
/* expect: passed_null == 1 */
/* expect: returned_null == 1 */
/* expect: chosen_fp == 1 */
/* expect: chosen_null == 1 */
/* expect: d_written == 0x1C */
/* expect: d_size == 2 */
char from_void, from_arr;
unsigned char ccp_null, rp_null, fp_was_null, fp_set, passed_null, returned_null;
unsigned char chosen_fp, chosen_null, d_written, d_size;

static void hit(void) { hits++; }

static char pick(int c)
{
    cp = c ? arr : vp;
    return *cp;
}

static unsigned char is_null(const char *s) { return s == (void *)0; }

static const char *nothing(void) { return (void *)0; }

static void (*choose(int c))(void) { return c ? fp : (void *)0; }

static void fill(unsigned int j, unsigned char d[sizeof(j)])
{
    d[0] = j;
    d[1] = sizeof(j);
}

void main(void)
{
    unsigned char pair[2];
    vp = buf;
    from_void = pick(0);
    from_arr = pick(1);
    ccp = (void *)0;
    ccp_null = ccp == 0;
    rp = (void *)0;
    rp_null = (void *)0 == rp;
    fp_was_null = fp == (void *)0;
    fp = hit;
    fp_set = (void *)0 != fp;
    if (fp != (void *)0)
        fp();
    passed_null = is_null((void *)0);
    returned_null = nothing() == 0;
    chosen_fp = choose(1) == hit;
    chosen_null = choose(0) == 0;
    fill(0x31C, pair);
    d_written = pair[0];
    d_size = pair[1];
}
