/* Members through pointers to data and program memory (near and far):
   offsets 0, 1, 256, 257, 300 and 303, nested members, member addresses, and
   aggregate members copied out. */

struct inner { char lo; int mid; };
struct big {
    char first;
    char second;
    char pad[254];
    char at256;
    char at257;
    char pad2[42];
    int at300;
    struct inner in;
};

struct big b;
rom struct big rb = { 1, 2, { 0 }, 0x10, 3, { 0 }, 0x012C, { 4, 0x0505 } };
far rom struct big frb = { 6, 7, { 0 }, 0x60, 8, { 0 }, 0x062C, { 9, 0x0A0A } };

char r_first, r_second, rr_second, fr_second;
int r_300, r_mid, rr_300, rr_mid, fr_300, fr_mid, via_addr;
char r_256, r_257, rr_257, fr_256;
struct inner r_in, rr_in, fr_in;
int *member_addr;

void main(void)
{
    struct big *p;
    rom struct big *rp;
    far rom struct big *frp;
    p = &b;
    p->first = 0x10;
    p->second = 0x20;
    p->at256 = 0x30;
    p->at257 = 0x40;
    p->at300 = 0x5050;
    p->in.lo = 0x60;
    p->in.mid = 0x7070;
    r_first = p->first;       /* expect: r_first == 0x10 */
    r_second = p->second;     /* expect: r_second == 0x20 */
    r_256 = p->at256;         /* expect: r_256 == 0x30 */
    r_257 = p->at257;         /* expect: r_257 == 0x40 */
    r_300 = p->at300;         /* expect: r_300 == 0x5050 */
    r_mid = p->in.mid;        /* expect: r_mid == 0x7070 */
    r_in = p->in;             /* expect: r_in+0:8 == 0x60 */
                              /* expect: r_in+1:16 == 0x7070 */
    member_addr = &p->at300;
    via_addr = *member_addr;  /* expect: via_addr == 0x5050 */
    p->in.mid = -1;           /* expect: b+303:16 == -1 */
    rp = &rb;
    rr_second = rp->second;   /* expect: rr_second == 2 */
    rr_257 = rp->at257;       /* expect: rr_257 == 3 */
    rr_300 = rp->at300;       /* expect: rr_300 == 0x012C */
    rr_mid = rp->in.mid;      /* expect: rr_mid == 0x0505 */
    rr_in = rp->in;           /* expect: rr_in+0:8 == 4 */
    frp = &frb;
    fr_second = frp->second;  /* expect: fr_second == 7 */
    fr_256 = frp->at256;      /* expect: fr_256 == 0x60 */
    fr_300 = frp->at300;      /* expect: fr_300 == 0x062C */
    fr_mid = frp->in.mid;     /* expect: fr_mid == 0x0A0A */
    fr_in = frp->in;          /* expect: fr_in+1:16 == 0x0A0A */
}
