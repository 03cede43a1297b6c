/* Structure copies between globals, locals, parameters and return values,
   and members read and written by name. */

struct point { char x; int y; long z; };
struct record { unsigned char tag; struct point at; short long wide; };

struct point origin = { 1, 0x0203, 0x04050607 };
struct point copy, from_local, from_param, returned;
struct record rec_source = { 0xAA, { -1, -2, -3 }, 0x123456 };
struct record rec_copy;
int member_y;
long member_z;

static void store_param(struct point p) { from_param = p; }

static struct point make_point(char x, int y, long z)
{
    struct point p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

void main(void)
{
    struct point local;
    copy = origin;               /* expect: copy+0:8 == 1 */
                                 /* expect: copy+1:16 == 0x0203 */
                                 /* expect: copy+3:32 == 0x04050607 */
    local = origin;
    local.y = 0x7777;
    from_local = local;          /* expect: from_local+1:16 == 0x7777 */
                                 /* expect: from_local+3:32 == 0x04050607 */
    store_param(origin);         /* expect: from_param+3:32 == 0x04050607 */
    returned = make_point(9, 10, 11);  /* expect: returned+0:8 == 9 */
                                       /* expect: returned+1:16 == 10 */
                                       /* expect: returned+3:32 == 11 */
    rec_copy = rec_source;       /* expect: rec_copy+0:8 == 0xAA */
                                 /* expect: rec_copy+1:8 == -1 */
                                 /* expect: rec_copy+2:16 == -2 */
                                 /* expect: rec_copy+4:32 == -3 */
                                 /* expect: rec_copy+8:24 == 0x123456 */
    member_y = rec_source.at.y;  /* expect: member_y == -2 */
    member_z = origin.z;         /* expect: member_z == 0x04050607 */
}
