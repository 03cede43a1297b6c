/* A 32-bit product of a loop's counter by a constant on every turn. */
long acc;

void main(void)
{
    long s;
    for (s = 0; s < 10; s++)
        acc = acc + s * 100000;
}
