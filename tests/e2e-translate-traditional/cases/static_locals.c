// options: -scs
void g(int a, auto char b);
void f(void)
{
    int x;
    x = 1;
    g(5, 6);
}
