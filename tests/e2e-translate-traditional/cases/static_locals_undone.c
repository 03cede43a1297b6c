// options: -scs -Ol- -Oc-
void f(char p)
{
    char x;
    x = p;
}
