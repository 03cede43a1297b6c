/* Differences of data pointers whose types differ in range only: a near
   array in access memory against far-range pointers and near-target
   pointers into it, both orders, with char and int elements (the int
   difference is divided by the element size), and against the address of
   an element. The bench keeps the extended mode's access window for the
   frame, so near data runs in the traditional mode only. */
/* modes: traditional */

#pragma udata access near_vars
near char na[6];
near int ni[5];
#pragma udata

char *p;
near char *q;
int *ip;
int after, before, near_target, ints, ints_back, address, offset;

void main(void)
{
    unsigned char i = 4;
    p = &na[3];
    q = &na[5];
    ip = &ni[i];
    after = p - na;            /* expect: after == 3 */
    before = na - p;           /* expect: before == -3 */
    near_target = q - na;      /* expect: near_target == 5 */
    ints = ip - ni;            /* expect: ints == 4 */
    ints_back = ni - ip;       /* expect: ints_back == -4 */
    address = &ni[1] - ip;     /* expect: address == -3 */
    offset = q - p;            /* expect: offset == 2 */
}
