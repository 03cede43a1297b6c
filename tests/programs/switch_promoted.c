/* With integer promotion a char selector switches as an int: case 257 is a
   case of its own that no char reaches, next to case 1. */
/* options: -Oi */
unsigned char in[4] = {1, 0, 0xFF, 2};
signed char sc = -1;
unsigned char r[4];
unsigned char r_neg;

/* expect: r[0] == 1 */
/* expect: r[1] == 0 */
/* expect: r[2] == 3 */
/* expect: r[3] == 0 */
/* expect: r_neg == 4 */
void main(void) {
    unsigned char i;
    for (i = 0; i < 4; i++) {
        switch (in[i]) {
        case 1: r[i] = 1; break;
        case 257: r[i] = 2; break;
        case 255: r[i] = 3; break;
        case -1: r[i] = 5; break;
        default: r[i] = 0;
        }
    }
    switch (sc) {
    case 255: r_neg = 3; break;
    case -1: r_neg = 4; break;
    }
}
