/* Reads array members out of struct values that are not lvalues: call results, conditionals,
   assignments and comma expressions. */
struct wide { char c[6]; int a; };
struct wide get_wide(void);
struct narrow { char c[3]; };
struct narrow get_narrow(void);
struct narrow s, t;
char x, *p;
int i;
unsigned n;
void f(void)
{
    x = get_wide().c[3];
    x = get_narrow().c[i];
    x = *get_narrow().c;
    p = get_wide().c + 1;
    x = (i ? s : t).c[1];
    x = (s = t).c[0];
    x = (i, s).c[2];
    /* sizeof leaves its operand unevaluated, so get_wide is not called; the size is 6. */
    n = sizeof get_wide().c;
    n = sizeof (i ? s : t).c;
    x = s.c[1];
    x = get_wide().a;
}
