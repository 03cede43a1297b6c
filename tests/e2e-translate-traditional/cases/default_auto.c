/* Passes q to g through automatic x, while static s keeps p between calls. */
void g(int a);
void f(char p, int q)
{
    int x;
    static int s;
    x = q;
    s = p;
    g(x);
}
