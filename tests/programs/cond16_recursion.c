/* Recursion through the software stack: factorial in 16 and 32 bits (its
   products by repeated addition),
   Fibonacci with two recursive calls per level, a mutual recursion that
   decides evenness, and a recursive sum of bytes with a signed 8-bit
   parameter counting down past 0. Each depth has its own frame, so a value
   a caller keeps across its call must come back intact. */

unsigned int fact7, fact8, fact0;
unsigned long fact12;
unsigned int fib10, fib15, fib1;
unsigned char even10, even7;
int down_sum;

/* a * n by repeated addition */
unsigned int times16(unsigned int a, unsigned char n)
{
    unsigned int r = 0;
    while (n > 0) {
        r = r + a;
        n = n - 1;
    }
    return r;
}

unsigned long times32(unsigned long a, unsigned char n)
{
    unsigned long r = 0;
    while (n > 0) {
        r = r + a;
        n = n - 1;
    }
    return r;
}

unsigned int factorial(unsigned char n)
{
    if (n < 2)
        return 1;
    return times16(factorial(n - 1), n);
}

unsigned long factorial32(unsigned char n)
{
    unsigned long below;
    if (n < 2)
        return 1;
    below = factorial32(n - 1);
    return times32(below, n);
}

unsigned int fibonacci(unsigned char n)
{
    if (n < 2)
        return n;
    return fibonacci(n - 1) + fibonacci(n - 2);
}

unsigned char is_odd(unsigned char n);

unsigned char is_even(unsigned char n)
{
    if (n == 0)
        return 1;
    return is_odd(n - 1);
}

unsigned char is_odd(unsigned char n)
{
    if (n == 0)
        return 0;
    return is_even(n - 1);
}

/* n + (n - 1) + ... down to -2 */
int sum_down(char n)
{
    if (n < -2)
        return 0;
    return n + sum_down(n - 1);
}

void main(void)
{
    fact0 = factorial(0);     /* expect: fact0 == 1 */
    fact7 = factorial(7);     /* expect: fact7 == 5040 */
    fact8 = factorial(8);     /* expect: fact8 == 40320 */
    fact12 = factorial32(12); /* expect: fact12 == 479001600 */
    fib1 = fibonacci(1);      /* expect: fib1 == 1 */
    fib10 = fibonacci(10);    /* expect: fib10 == 55 */
    fib15 = fibonacci(15);    /* expect: fib15 == 610 */
    even10 = is_even(10);     /* expect: even10 == 1 */
    even7 = is_even(7);       /* expect: even7 == 0 */
    down_sum = sum_down(5);   /* expect: down_sum == 12 */
}
