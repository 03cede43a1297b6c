/* Constants carried through locals into a product and a quotient. */
unsigned long r;

void main(void)
{
    unsigned long k, x;
    k = 0x20;
    x = 0xFFFFFFF0;
    x += k;
    x *= 0x10001;
    x /= 12345;
    r = x;
}
