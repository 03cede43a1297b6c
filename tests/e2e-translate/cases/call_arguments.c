/* Passes two int globals as the arguments of a prototyped function. */
void two(int a, int b);
int x, y;
void f(void)
{
    two(x, y);
}
