/* Members of structures at known places: globals, locals and parameters,
   nested members, aggregate members (arrays and structures inside a
   structure) and members of program-memory structures. */

struct inner { char lo; int mid; };
struct outer { int head; struct inner in; long tail; char arr[3]; };

struct outer g = { 0x1111, { 0x22, 0x3333 }, 0x44444444, { 5, 6, 7 } };
rom struct outer rg = { 0x0101, { 0x02, 0x0303 }, 0x04040404, { 8, 9, 10 } };
far rom struct outer frg = { 0x0A0A, { 0x0B, 0x0C0C }, 0x0D0D0D0D, { 11, 12, 13 } };

int g_head, g_mid, l_mid, p_mid, r_mid, fr_mid;
long g_tail, l_tail;
char g_arr1, l_arr2, r_arr0, fr_arr2, g_lo;
struct inner g_in_copy, l_in_copy;

static int mid_of(struct outer o) { return o.in.mid; }

void main(void)
{
    struct outer l;
    g_head = g.head;          /* expect: g_head == 0x1111 */
    g_mid = g.in.mid;         /* expect: g_mid == 0x3333 */
    g_lo = g.in.lo;           /* expect: g_lo == 0x22 */
    g_tail = g.tail;          /* expect: g_tail == 0x44444444 */
    g_arr1 = g.arr[1];        /* expect: g_arr1 == 6 */
    g_in_copy = g.in;         /* expect: g_in_copy+0:8 == 0x22 */
                              /* expect: g_in_copy+1:16 == 0x3333 */
    g.in.mid = 0x5555;        /* expect: g+3:16 == 0x5555 */
    l = g;
    l.in.mid = 0x6666;
    l.tail = -2;
    l.arr[2] = 77;
    l_mid = l.in.mid;         /* expect: l_mid == 0x6666 */
    l_tail = l.tail;          /* expect: l_tail == -2 */
    l_arr2 = l.arr[2];        /* expect: l_arr2 == 77 */
    l_in_copy = l.in;         /* expect: l_in_copy+1:16 == 0x6666 */
    p_mid = mid_of(l);        /* expect: p_mid == 0x6666 */
    r_mid = rg.in.mid;        /* expect: r_mid == 0x0303 */
    r_arr0 = rg.arr[0];       /* expect: r_arr0 == 8 */
    fr_mid = frg.in.mid;      /* expect: fr_mid == 0x0C0C */
    fr_arr2 = frg.arr[2];     /* expect: fr_arr2 == 13 */
}
