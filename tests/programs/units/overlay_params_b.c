/* The second unit of units_overlay_params.c. */
int step(int x);
int bias(int v, char shift);
unsigned char scale_calls;

int scale(int v, char by)
{
    static unsigned char calls;
    int product;
    calls++;
    scale_calls = calls;
    product = v * by;
    return product + step(by);
}

long mix(long a, int b)
{
    long kept;
    int s;
    kept = a + b;
    /* With b at 7, scale gives 14 + step(2) = 19 and bias gives 56 - 7 = 49, so 100007 becomes
       100075. */
    s = scale(b, 2) + bias(b, 3);
    return kept + s;
}
