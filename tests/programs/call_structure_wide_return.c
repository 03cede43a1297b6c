/* A structure of 200 bytes returned by value: its return area is larger
   than korvash-traditional's 120-byte parameter and local frames, and the
   caller's parameter and locals survive the call and the copy. */

struct wide { char c[200]; };

struct wide src, got;

struct wide fill(char seed, int k)
{
    int i;
    for (i = 0; i < 200; i++)
        src.c[i] = (char)(seed + i + k);
    return src;
}

char first, middle, last, kept_a, kept_p;
int kept_b;

void take(char p, int q)
{
    char a = 0x5A;
    int b = 0x1234;
    got = fill(p, q);
    kept_a = a;
    kept_b = b;
    kept_p = p;
}

void main(void)
{
    take(3, 1);
    first = got.c[0];
    middle = got.c[100];
    last = got.c[199];
}
/* expect: first == 4 */
/* expect: middle == 104 */
/* expect: last == 203 */
/* expect: kept_a == 0x5A */
/* expect: kept_b == 0x1234 */
/* expect: kept_p == 3 */
