struct big { char a; int b; long c; char last; unsigned one : 1; char arr[2]; };
struct big get_big(void);
struct big s, t;
int i;
void f(void)
{
    (i ? s : t).b = 1;
    &(i ? get_big() : s).c;
    (i, get_big()).last++;
    (i ? (i, get_big()) : t).one = 1;
    i = (i ? s : t).arr[1];
    i = (i ? s : t).b + (i, get_big()).one + sizeof (i, get_big()).arr;
}
