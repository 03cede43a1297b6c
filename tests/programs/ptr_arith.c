/* Pointer arithmetic on computed pointers: steps forward and back, indexing
   by constants, comparison, byte views of wider objects, and program-memory pointer
   steps. */

int table[5] = { 10, 20, 30, 40, 50 };
long l32 = 0x12345678;
rom int ni[4] = { 0x0A0B, 0x0C0D, 0x0E0F, 0x1011 };
far rom long fl[3] = { 1, 0x22222222, 0x33333333 };

int stepped, stepped_back, indexed, last, near_stepped, same;
long far_stepped;
char byte_of_long;

void main(void)
{
    int *lp;
    char *bytes;
    rom int *np;
    far rom long *fp;
    lp = table;
    lp = lp + 3;
    stepped = *lp;            /* expect: stepped == 40 */
    lp = lp - 2;
    stepped_back = *lp;       /* expect: stepped_back == 20 */
    indexed = lp[2];          /* expect: indexed == 40 */
    lp[3] = 99;
    last = table[4];          /* expect: last == 99 */
    same = lp + 2 == &table[3];  /* expect: same == 1 */
    bytes = (char *)&l32;
    byte_of_long = bytes[2];  /* expect: byte_of_long == 0x34 */
    np = ni;
    np = np + 2;
    near_stepped = np[1];     /* expect: near_stepped == 0x1011 */
    fp = fl;
    fp = fp + 1;
    far_stepped = fp[1];      /* expect: far_stepped == 0x33333333 */
}
