/* Stores the constant 5 in a global int from main. */
int g;
void main(void)
{
    g = 5;
}
