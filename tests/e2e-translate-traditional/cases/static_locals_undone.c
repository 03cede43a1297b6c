// options: -scs -Ol-
void f(char p)
{
    char x;
    x = p;
}
