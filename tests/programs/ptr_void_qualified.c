/* A pointer to void converts to a pointer to a qualified object type, and
   a pointer to an object to a pointer to qualified void, in assignments,
   arguments, returns and conditionals: the conversion may add const and
   volatile to what is pointed to. */

char buf[3] = { 1, 2, 3 };
void *vp;
const void *cvp;
const char *cp;
volatile char *wp;
const volatile char *cwp;
const char *init_p = (void *)buf;

/* expect: r_assign == 2 */
/* expect: r_arg == 2 */
/* expect: r_ret == 3 */
/* expect: r_cond == 2 */
/* expect: r_vol == 2 */
/* expect: r_cv == 1 */
/* expect: r_cvp == 1 */
/* expect: r_init == 1 */
char r_assign, r_arg, r_ret, r_cond, r_vol, r_cv, r_cvp, r_init;

static char first(const char *q) { return q[0]; }

static const char *as_const(void) { return vp; }

void main(void)
{
    vp = buf + 1;
    cp = vp;
    r_assign = *cp;
    r_arg = first(vp);
    r_ret = as_const()[1];
    cp = r_assign == 2 ? vp : buf;
    r_cond = *cp;
    wp = vp;
    r_vol = *wp;
    cwp = vp;
    r_cv = cwp[-1];
    cvp = buf;
    cp = cvp;
    r_cvp = *cp;
    r_init = *init_p;
}
