/* Assigns to an enum constant, which is no lvalue, and passes one argument where two are declared. */
enum e { E };
void two(int a, int b);
void f(void)
{
    E = 1;
    two(1);
}
