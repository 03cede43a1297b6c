/* Unnamed bit-fields in initialized structures and unions: an empty one
   ends the byte of the bit-fields before it and takes no value, a sized one
   only holds its bits, and a union takes the value into its first named
   member. Members of unknown size (a last array without size, an array
   typedef without size in a union) hold one element: their size is the
   element's, and they are initialized as one element; read through a
   pointer, such a member reaches the elements that a larger structure put
   after it. */

struct lead { char :0; char b; };
struct trail { char a; char :0; };
struct between { char a; char :0; char b; };
struct closes { char a:3; char :0; char b:3; };
struct ints { int :0; int b:4; };
struct gap { unsigned char a:2; unsigned char :3; unsigned char b:2; };
union skips { char :3; char b; };
union first { char z; int a; };
union wide_first { int z; char a; };
struct flex { unsigned char len; unsigned int s[]; };
struct flex3 { unsigned char len; unsigned int s[3]; };
typedef unsigned char NB[];
union nodes { NB nodevars; unsigned int word; };

struct lead s_lead = { 2 };              /* expect: s_lead:8 == 2 */
struct trail s_trail = { 5 };            /* expect: s_trail:8 == 5 */
struct between s_between = { 2, 3 };     /* expect: s_between:16 == 0x0302 */
struct closes s_closes = { 2, 3 };       /* expect: s_closes:16 == 0x0302 */
struct ints s_ints = { 6 };              /* expect: s_ints:8 == 6 */
struct gap s_gap = { 1, 2 };             /* expect: s_gap:8 == 0x41 */
union skips u_skips = { 9 };             /* expect: u_skips:8 == 9 */
union first u_first = { 0x1234 };        /* expect: u_first:16 == 0x0034 */
struct flex s_flex = { 7, { 0x4455 } };  /* expect: s_flex:24 == 0x445507 */
union nodes u_nodes = { { 0x66 } };      /* expect: u_nodes:16 == 0x0066 */
union nodes u_run;
extern rom struct flex r_flex;
rom struct flex r_flex = { 2, { 0x7788 } };  /* expect: r_flex:24 == 0x778802 */
rom struct flex3 r_flex3 = { 3, { 0x1111, 0x2222, 0x3333 } };

int sizes;
char a_lead, a_trail, a_between_b, a_closes_b, a_ints_b, a_gap_b, a_skips_b;
int a_wide;
int flex_sizes;
unsigned int a_flex_s0, a_flex_s2, a_nodes_word;
unsigned char a_flex_len, a_nodevars_1;

void main(void)
{
    struct lead lead = { 2 };
    struct trail trail = { 5 };
    struct between between = { 2, 3 };
    struct closes closes = { 2, 3 };
    struct ints ints = { 6 };
    struct gap gap = { 1, 2 };
    union skips skips = { 9 };
    union wide_first wide = { 0x1234 };

    sizes = sizeof(struct lead) + 0x10 * sizeof(struct trail)
          + 0x100 * sizeof(struct between) + 0x1000 * sizeof(struct closes);
                                         /* expect: sizes == 0x2211 */
    a_lead = lead.b;                     /* expect: a_lead == 2 */
    a_trail = trail.a;                   /* expect: a_trail == 5 */
    a_between_b = between.b;             /* expect: a_between_b == 3 */
    a_closes_b = closes.b;               /* expect: a_closes_b == 3 */
    a_ints_b = ints.b;                   /* expect: a_ints_b == 6 */
    a_gap_b = gap.b;                     /* expect: a_gap_b == 2 */
    a_skips_b = skips.b;                 /* expect: a_skips_b == 9 */
    a_wide = wide.z;                     /* expect: a_wide == 0x1234 */

    {
        rom struct flex *rp = (rom struct flex *) &r_flex3;
        struct flex local = { 5 };
        flex_sizes = sizeof(struct flex) + 0x10 * sizeof(union nodes) + 0x100 * sizeof(NB)
                   + 0x1000 * sizeof local;  /* expect: flex_sizes == 0x3123 */
        a_flex_len = rp->len + local.len;    /* expect: a_flex_len == 8 */
        a_flex_s2 = rp->s[2] + local.s[0];   /* expect: a_flex_s2 == 0x3333 */
        a_flex_s0 = r_flex.s[0];             /* expect: a_flex_s0 == 0x7788 */
        u_run.word = 0x1234;
        a_nodevars_1 = u_run.nodevars[1];  /* expect: a_nodevars_1 == 0x12 */
    }
}
