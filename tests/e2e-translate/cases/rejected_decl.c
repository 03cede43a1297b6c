/* Redeclares names with conflicting linkage or in one block, and gives a local an incomplete type. */
struct undefined;
extern int linked;
static int linked;
void f(void)
{
    int x;
    int x;
    struct undefined u;
    x = 1;
}
