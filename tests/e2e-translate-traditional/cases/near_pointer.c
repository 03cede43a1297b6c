/* Passes a near object's address through a near-qualified pointer into an unqualified one. */
near int counter;
int *far_target;
void f(void)
{
    near int *q;
    q = &counter;
    far_target = q;
}
