/* Converts (void *)0 to data, rom and function pointers, then tries ordinary void pointers and a
   nonzero constant in the same places. */
void (*fp)(void);
void *vp;
char *p;
const char *cp;
far rom char *rp;
int arr[2];
void take(const char *s);
const char *given(void) { return (void *)0; }
void (*chosen(int c))(void) { return c ? (void *)0 : fp; }
void accepted(int c)
{
    const char *local = (void *)0;
    cp = (void *)0;
    rp = (void *)0;
    fp = (void *)0;
    take((void *)0);
    c = fp == (void *)0 || (void *)0 != rp || cp == (void *)0;
    p = c ? arr : vp;
    vp = c ? (void *)0 : p;
    cp = vp;
}
void refused(int c)
{
    if (fp == vp)
        c = 1;
    if (fp == (void *)1)
        c = 2;
    fp = vp;
    /* The cast to const void * makes this no null pointer constant, so its const qualifier counts
       against p. */
    p = (const void *)0;
    rp = vp;
    p = c ? cp : vp;
}
