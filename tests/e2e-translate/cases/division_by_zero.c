/* Puts zero divisors in evaluated, unevaluated and constant-only places, from array sizes to case
   labels. */
#define SAFEDIV(a, b) ((b) ? (a) / (b) : 0)
int x, y;
/* The && stops at its 0, so the division is not evaluated and the bound is 2. */
int kept[0 && (1 / 0) ? 1 : 2];
int chosen = 1 ? 2 : 1 / 0;
int measured = sizeof(1 / 0);
int size[1 / 0];
int remainder = 5 % 0;
struct bits { unsigned char f : 8 / 0; };
enum numbers { E1 = 2 / 0, E2 };
void f(void)
{
    static int once = 3 / (2 - 2);
    x = SAFEDIV(5, 0);
    x = 0 && (1 / 0);
    y = 5 / 0 + 1 % 0;
    switch (x) {
    case 1 / 0: break;
    case 1 ? 3 : 1 / 0: break;
    }
}
