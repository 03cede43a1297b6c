/* Structure copies between every pair of places: globals, locals, objects
   reached through pointers, program memory and values returned by calls;
   a structure copied onto itself, and sizes of one and of odd numbers of
   bytes. */

struct five { char a; int b; unsigned char c; char d; };
struct one { char only; };

struct five g_src = { 1, 0x0203, 0x04, 0x05 };
struct five g_dst, g_from_local, g_from_ptr, g_from_call, g_through_ptr, g_via_local_ptr;
struct five g_local_from_ptr, g_local_from_rom, g_local_from_call, g_self;
struct five g_ptr_from_call;
struct one g_one_src = { 0x66 }, g_one_dst;
rom struct five r_src = { 0x11, 0x2233, 0x44, 0x55 };
rom struct five r_dst;
rom struct five r_from_local;

char next_tag;

static struct five make(void)
{
    struct five f;
    f.a = next_tag;
    f.b = 0x0A0B;
    f.c = 0x0C;
    f.d = 0x0D;
    return f;
}

void main(void)
{
    struct five l, m;
    struct five *p;
    rom struct five *rp;
    struct one o;

    g_dst = g_src;                 /* expect: g_dst:8 == 1 */
                                   /* expect: g_dst+1:16 == 0x0203 */
                                   /* expect: g_dst+3:8 == 4 */
                                   /* expect: g_dst+4:8 == 5 */
    l = g_src;
    l.d = 0x77;
    g_from_local = l;              /* expect: g_from_local+4:8 == 0x77 */
                                   /* expect: g_from_local+1:16 == 0x0203 */
    m = l;
    m = m;
    g_self = m;                    /* expect: g_self+4:8 == 0x77 */
                                   /* expect: g_self:8 == 1 */
    p = &g_src;
    m = *p;
    g_local_from_ptr = m;          /* expect: g_local_from_ptr+1:16 == 0x0203 */
    g_from_ptr = *p;               /* expect: g_from_ptr+3:8 == 4 */
    p = &g_through_ptr;
    *p = g_src;                    /* expect: g_through_ptr+4:8 == 5 */
    p = &g_via_local_ptr;
    *p = l;                        /* expect: g_via_local_ptr+4:8 == 0x77 */
    p = &g_ptr_from_call;
    next_tag = 0x31;
    *p = make();               /* expect: g_ptr_from_call:8 == 0x31 */
                                   /* expect: g_ptr_from_call+1:16 == 0x0A0B */
    m = r_src;
    g_local_from_rom = m;          /* expect: g_local_from_rom+1:16 == 0x2233 */
                                   /* expect: g_local_from_rom+4:8 == 0x55 */
    next_tag = 0x32;
    m = make();
    g_local_from_call = m;         /* expect: g_local_from_call:8 == 0x32 */
                                   /* expect: g_local_from_call+4:8 == 0x0D */
    next_tag = 0x33;
    g_from_call = make();      /* expect: g_from_call:8 == 0x33 */
                                   /* expect: g_from_call+3:8 == 0x0C */
    o = g_one_src;
    g_one_dst = o;                 /* expect: g_one_dst:8 == 0x66 */
    rp = &r_dst;
    *rp = g_src;                   /* expect: r_dst+1:16 == 0x0203 */
                                   /* expect: r_dst+4:8 == 5 */
    rp = &r_from_local;
    *rp = l;                       /* expect: r_from_local+4:8 == 0x77 */
                                   /* expect: r_from_local:8 == 1 */
}
