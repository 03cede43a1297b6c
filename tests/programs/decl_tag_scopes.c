/* A tag declared alone in a block (`struct t;`) is a new type there that
   hides the tag of the file, and a definition later in the block completes
   it; outside the block the file's tag holds. */

struct t { int a; } g = { 0x1234 };

int inner_size, outer_size;
char via_pointer;

static void blocks(void)
{
    struct t;
    struct s { struct t *p; } x;
    struct t { char c; } y;
    x.p = &y;
    x.p->c = 5;
    via_pointer = y.c;             /* expect: via_pointer == 5 */
    inner_size = sizeof *x.p;      /* expect: inner_size == 1 */
}

void main(void)
{
    blocks();
    outer_size = sizeof(struct t); /* expect: outer_size == 2 */
    g.a += 1;                      /* expect: g:16 == 0x1235 */
}
