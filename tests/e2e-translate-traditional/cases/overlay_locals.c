// options: -sco -Oc-
void f(int p, overlay char q)
{
    int x;
    x = p + q;
}
