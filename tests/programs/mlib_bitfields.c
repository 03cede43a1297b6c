/* Compound division and remainder on bit-fields through the library: the
   field is extracted (sign-extended when signed), divided, cut to its width
   and merged back without touching the other bits of its byte; in a global,
   through a pointer and in program memory, at bit 0 and higher, 1 to 8 bits wide. */

struct fields {
    signed int s3 : 3;      /* bits 0-2 */
    unsigned int u4 : 4;    /* bits 3-6 */
    unsigned int top : 1;   /* bit 7 */
    signed int s5 : 5;      /* next byte, bits 0-4 */
    unsigned int u3 : 3;    /* bits 5-7 */
    unsigned int all : 8;   /* a whole byte */
    signed int sall : 8;
};

struct fields g = {-3, 13, 1, -13, 7, 200, -100};
struct fields h = {-3, 13, 1, -13, 7, 200, -100};
struct fields *hp = &h;
rom struct fields rg = {-3, 13, 1, -13, 7, 200, -100};
signed char d2 = 2;
signed char dm3 = -3;
unsigned char u3 = 3;

struct fields r;
signed char v_s3, v_s5, v_sall;
unsigned char v_u4, v_u3, v_all;
unsigned char raw[4];

/* expect: r:8 == 0x07 */
/* expect: v_s3 == -1 */
/* expect: v_u4 == 4 */
/* expect: v_s5 == 4 */
/* expect: v_u3 == 1 */
/* expect: v_all == 66 */
/* expect: v_sall == -1 */
/* expect: raw[0] == 0xA7 */
/* expect: raw[1] == 0x24 */
/* expect: raw[2] == 66 */
/* expect: raw[3] == 0xFF */
/* expect: g:32 == 0xFF4224A7 */
/* expect: h:32 == 0xFF4224A7 */
/* expect: rg:32 == 0xFF4224A7 */
void main(void) {
    unsigned char *bytes = (unsigned char *)&g;
    g.s3 /= d2;        /* -3 / 2 = -1 (truncated toward zero): bits 111 */
    g.u4 /= u3;        /* 13 / 3 = 4 */
    g.s5 %= dm3;       /* -13 % -3 = -1 */
    g.s5 /= dm3;       /* -1 / -3 = 0 ... then */
    g.s5 += 4;         /* 4 */
    g.u3 %= d2;        /* 7 % 2 = 1 */
    g.all /= u3;       /* 200 / 3 = 66 */
    g.sall %= dm3;     /* -100 % -3 = -1 */
    v_s3 = g.s3;
    v_u4 = g.u4;
    v_s5 = g.s5;
    v_u3 = g.u3;
    v_all = g.all;
    v_sall = g.sall;
    raw[0] = bytes[0]; /* 111 | 0100 << 3 | top 1 << 7 = 0xA7 */
    raw[1] = bytes[1]; /* 00100 | 001 << 5 = 0x24 */
    raw[2] = bytes[2];
    raw[3] = bytes[3];
    r.s3 = v_s3;
    /* the same through a pointer */
    hp->s3 /= d2;
    hp->u4 /= u3;
    hp->s5 %= dm3;
    hp->s5 /= dm3;
    hp->s5 += 4;
    hp->u3 %= d2;
    hp->all /= u3;
    hp->sall %= dm3;
    /* and in program memory */
    rg.s3 /= d2;
    rg.u4 /= u3;
    rg.s5 %= dm3;
    rg.s5 /= dm3;
    rg.s5 += 4;
    rg.u3 %= d2;
    rg.all /= u3;
    rg.sall %= dm3;
}
