// options: -ml -Oa+
int counter;
void f(void)
{
    const rom char *p;
    int *q;
    p = "ab";
    q = &counter;
}
