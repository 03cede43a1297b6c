/* A loop whose test fails on entry with the counter's constant. */
int g;

void main(void)
{
    int i;
    for (i = 0; i < 0; i++)
        g++;
}
