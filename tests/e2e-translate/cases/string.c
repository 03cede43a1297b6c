/* Assigns a string literal to a pointer to const rom char. */
const rom char *p;
void f(void)
{
    p = "hi";
}
