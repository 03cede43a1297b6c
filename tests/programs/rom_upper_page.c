/* Program memory above 64 KB on a 128 KB device: a far access leaves
   TBLPTRU set, and every near access after it must read the lower page,
   whether its address is known, computed or read from program memory. */
/* device: 8F8828 */

#pragma romdata upper_page=0x10000
far rom char hi_tab[4] = { 0x11, 0x22, 0x33, 0x44 };
far rom int hi_word = 0x5A6B;
#pragma romdata

rom char lo_tab[4] = { 0x55, 0x66, 0x77, 0x88 };
rom int lo_word = 0x1234;
rom char *rom lo_ptr = lo_tab + 3;
far rom char *fp;
rom char *np;
unsigned char i = 1;

char a, b, c, d, e, f, g, h;
int w0, w1, w2;

void main(void) {
    fp = hi_tab + 1;
    np = lo_tab + 2;
    a = *fp;          /* far: 0x22 */
    b = *np;          /* near through a pointer: 0x77 */
    c = fp[1];        /* far: 0x33 */
    d = lo_tab[i];    /* near, indexed: 0x66 */
    w0 = hi_word;     /* far: 0x5A6B */
    w1 = lo_word;     /* near, known address: 0x1234 */
    e = *fp;          /* 0x22 */
    f = *lo_ptr;      /* near pointer read from program memory: 0x88 */
    g = hi_tab[i + 2];/* 0x44 */
    h = *np;          /* 0x77 */
    w2 = hi_word + lo_word;  /* both in one expression: 0x6C9F */
}

/* expect: a == 0x22 */
/* expect: b == 0x77 */
/* expect: c == 0x33 */
/* expect: d == 0x66 */
/* expect: w0 == 0x5A6B */
/* expect: w1 == 0x1234 */
/* expect: e == 0x22 */
/* expect: f == 0x88 */
/* expect: g == 0x44 */
/* expect: h == 0x77 */
/* expect: w2 == 0x6C9F */
