/* Uses members of struct values as if they were lvalues, then reads such members as plain values,
   with bit-fields and near or rom operands mixed in. */
struct big { char a; int b; long c; char last; unsigned one : 1; char arr[2]; };
struct big get_big(void);
struct big s, t;
struct four { char a; unsigned one : 1; int b; };
extern near struct four n4;
rom struct four r4, *rp;
struct four t4;
int i;
void f(void)
{
    (i ? s : t).b = 1;
    &(i ? get_big() : s).c;
    (i, get_big()).last++;
    (i ? (i, get_big()) : t).one = 1;
    i = (i ? s : t).arr[1];
    /* Only the first get_big() here can run: sizeof does not evaluate its operand and yields 2 for
       arr. */
    i = (i ? s : t).b + (i, get_big()).one + sizeof (i, get_big()).arr;
    (i ? n4 : t4).b = 1;
    (i, i ? r4 : t4).one = 1;
    (*rp = t4).one++;
    i = (i ? n4 : t4).b + (i ? r4 : t4).one + (*rp = t4).one + sizeof (i ? n4 : t4).b;
}
