/* Mixes break, continue and goto in one loop; break and goto both arrive at out. */
unsigned char a, b;
void f(void)
{
    for (a = 0; a < 8; a++) {
        if (b)
            break;
        if (a)
            continue;
        goto out;
    }
out:
    b = 0;
}
