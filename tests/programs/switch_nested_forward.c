/* Nested switches whose case values repeat the outer ones, a call of a
   function defined further down, and equal string literals that share one
   copy while a longer one keeps its own. */
const rom char *p1, *p2, *p3;
unsigned char same, differ;
int outer_r, inner_r, later_r;

int later(int v);

int pick(int a, int b) {
    int r = 0;
    switch (a) {
    case 1: r = 10; break;
    case 2:
        switch (b) {
        case 1: r = 21; break;
        case 2: r = 22; break;
        default: r = 29; break;
        }
        break;
    case 3: r = 30; break;
    }
    return r + later(b);
}

int later(int v) { return v * 100; }

void main(void) {
    outer_r = pick(1, 2);
    inner_r = pick(2, 2);
    later_r = pick(2, 7) + pick(3, 1);
    p1 = "merge";
    p2 = "merge";
    p3 = "merged";
    same = p1 == p2;
    differ = p1 != p3;
}
/* expect: outer_r == 210 */
/* expect: inner_r == 222 */
/* expect: later_r == 859 */
/* expect: same == 1 */
/* expect: differ == 1 */
