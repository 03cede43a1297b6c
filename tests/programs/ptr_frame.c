/* Addresses of frame objects stored into pointers and used: locals of every
   width, an element of a local array, members of a local structure, and an
   address below a local. */

struct pair { int x; int y; char tag; };
struct four { char a; char b; char c; char d; };

char *pc;
int *pi;
long *pl;
struct pair *pp;
struct four *below;
struct pair pair_copy;
char got_char, got_back;
int got_int, got_element, got_swapped, got_pair_y, got_via_local;
long got_long;

void main(void)
{
    char first;
    int local;
    long wide;
    int arr[3];
    struct pair pr;
    pc = &first;
    *pc = 0x5A;
    got_char = first;         /* expect: got_char == 0x5A */
    pi = &local;
    *pi = 1234;
    got_int = local;          /* expect: got_int == 1234 */
    pl = &wide;
    *pl = 0x0BADCAFE;
    got_long = wide;          /* expect: got_long == 0x0BADCAFE */
    arr[2] = 3;
    pi = &arr[2];
    got_element = *pi;        /* expect: got_element == 3 */
    arr[1] = 4;
    got_swapped = *(1 + arr); /* expect: got_swapped == 4 */
    pp = &pr;
    pp->y = -9;
    got_pair_y = pr.y;        /* expect: got_pair_y == -9 */
    pair_copy = pr;           /* expect: pair_copy+2:16 == -9 */
    pi = &pr.x;
    *pi = 77;
    got_via_local = pr.x;     /* expect: got_via_local == 77 */
    /* An address below the object: a negative frame offset once the
       constant folds in, whose high byte takes the borrow. */
    below = (struct four *)(&first + -3);
    got_back = below->d;      /* expect: got_back == 0x5A */
}
