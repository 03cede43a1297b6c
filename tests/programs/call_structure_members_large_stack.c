/* options: -ls */
/* Members of structures returned by calls while the software stack may span
   banks: the release of the argument area then steps over a bank change with
   a branch, and the temporary that holds the result is still written by the
   copy after the call, not saved and restored over it. */

struct four { int a; int b; };
struct six { int x; int y; int z; };
struct eight { long first; long second; };

static struct four get_four(void) { struct four r; r.a = 0x101; r.b = 0x202; return r; }
static struct six get_six(char k) { struct six r; r.x = k; r.y = k + 1; r.z = k + 2; return r; }
static struct eight get_eight(void) { struct eight r; r.first = 0x10203040; r.second = 0x50607080; return r; }

int r_six_y, r_six_sum, r_four;
long r_eight_second;

void main(void)
{
    r_six_y = get_six(1).y;                   /* expect: r_six_y == 2 */
    r_six_sum = get_six(1).z + get_six(4).x;  /* expect: r_six_sum == 7 */
    r_eight_second = get_eight().second;      /* expect: r_eight_second == 0x50607080 */
    r_four = get_four().a + get_four().b;     /* expect: r_four == 0x303 */
}
