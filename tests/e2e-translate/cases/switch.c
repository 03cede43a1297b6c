/* Dispatches on a byte; case 2 falls through to default, so b ends as 5. */
unsigned char a, b;
void f(void)
{
    switch (a) {
    case 1:
        b = 3;
        break;
    case 2:
        b = 4;
    default:
        b = 5;
    }
}
