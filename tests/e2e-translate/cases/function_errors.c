/* Breaks rules checked per function: mismatched returns, stray jumps, a repeated label and an
   undefined one. */
void f(void)
{
    unsigned char x;
    return 1;
    break;
    continue;
again:
again:
    goto nowhere;
}
int g(void)
{
    return;
}
