/* One-bit fields written with a constant operand through addresses computed
   at run time: a pointer parameter, an indexed array element, a pointer read
   from memory, a volatile cast of a constant address. Each store must reach
   the structure, not a copy of its byte. The other fields must keep their
   values. */

typedef struct { unsigned char b0 : 1; unsigned char m : 3; unsigned char rest : 4; } S8;
typedef struct { unsigned int b0 : 1; unsigned int m : 3; unsigned int rest : 4; unsigned int b8 : 1; unsigned int hi : 7; } S16;

S8 arr[3] = {{0, 1, 2}, {0, 5, 9}, {1, 2, 3}};
S8 g = {1, 3, 4}, h = {0, 6, 7}, k = {0, 2, 5};
S8 *gp = &g, **gpp = &gp;
unsigned char i = 1, j = 2;

S16 w16[2] = {{0, 1, 10, 1, 100}, {0, 5, 9, 0, 90}};
S16 gw = {1, 3, 4, 1, 40}, hw = {0, 6, 7, 0, 70};
S16 *gwp = &gw, **gwpp = &gwp;

unsigned char r_arr1, r_arr2, r_g, r_h, r_k, r_vol;
unsigned int r_w1, r_gw, r_hw;

#define VS (*(volatile S8 *)0xE80)

static unsigned char pack8(S8 *s) { return s->b0 + 2 * s->m + 16 * s->rest; }
static unsigned int pack16(S16 *s) { return s->b0 + 2u * s->m + 16u * s->rest + 256u * s->b8 + 512u * s->hi; }

void t(S8 *q) {
    q->b0 ^= 1;
    arr[i].b0 ^= 1;
    (*gpp)->b0 ^= 1;
    arr[j].b0 ^= 0;
}

void u(S8 *q) {
    gp->b0 &= 0;
    q->b0 |= 1;
}

void v(S8 *q) { q->b0 += 1; }

void w(S8 *q) { q->b0 -= 1; }

void t16(S16 *q) {
    q->b0 ^= 1;
    w16[i].b0 ^= 1;
    (*gwpp)->b0 ^= 1;
    q->b0 |= 1;
    q->b0 &= 1;
    q->b8 ^= 1;
    w16[i].b8 |= 1;
    (*gwpp)->b8 &= 0;
}

void main(void) {
    t(&k);      /* k.b0 1, arr[1].b0 1, g.b0 0 */
    u(&h);      /* g.b0 0, h.b0 1 */
    v(&k);      /* k.b0 0 */
    w(&h);      /* h.b0 0 */
    r_arr1 = pack8(&arr[1]); /* expect: r_arr1 == 155 */
    r_arr2 = pack8(&arr[2]); /* expect: r_arr2 == 53 */
    r_g = pack8(&g);         /* expect: r_g == 70 */
    r_h = pack8(&h);         /* expect: r_h == 124 */
    r_k = pack8(&k);         /* expect: r_k == 84 */

    t16(&hw);
    r_w1 = pack16(&w16[1]);  /* expect: r_w1 == 46491 */
    r_gw = pack16(&gw);      /* expect: r_gw == 20550 */
    r_hw = pack16(&hw);      /* expect: r_hw == 36221 */

    VS.b0 = 0;
    VS.m = 4;
    VS.rest = 10;
    VS.b0 ^= 1;
    VS.b0 |= 0;
    r_vol = VS.b0 + 2 * VS.m + 16 * VS.rest; /* expect: r_vol == 169 */
}
