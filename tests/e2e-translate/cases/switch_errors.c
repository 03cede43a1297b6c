/* Misuses switch: a second default, a non-constant case, a float selector and labels outside a
   switch. */
unsigned char a;
float fl;
void f(void)
{
    switch (a) {
    case 1:
        a = 2;
    /* 257 does not fit the byte a; its low 8 bits equal case 1. */
    case 257:
        a = 3;
    default:
        a = 4;
    default:
        break;
    }
    switch (fl) {
    case a:
        break;
    }
    case 3:
        a = 5;
    default:
        a = 6;
}
