#line 1 "/tmp/store/sub/bitmask_tests.c"

#line 4 "/tmp/store/sub/bitmask_tests.c"
 

unsigned char flags[4] = {0x04, 0x00, 0x80, 0x7B};
signed char sflags = -128;
struct bits { unsigned a : 1; unsigned b : 1; unsigned rest : 5; unsigned top : 1; };
struct bits bf[2] = {{1, 0, 0, 1}, {0, 1, 31, 0}};

unsigned char r_bit2[4];
unsigned char r_not7[4];
unsigned char r_twice[4];
unsigned char r_local[4];
unsigned char r_param[4];
unsigned char r_multi[4];
unsigned char r_bf[2];
unsigned char r_sign;
unsigned char r_loop;
unsigned char g = 0x24;
struct bits gbf = {0, 1, 0, 1};
unsigned char r_global;
unsigned char r_gbf;

 
unsigned char from_param(unsigned char x) {
    unsigned char r = 0;
    if (x & 0x04) r |= 1;
    if (!(x & 0x01)) r |= 2;
    return r;
}

 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
 
void main(void) {
    unsigned char i;
    for (i = 0; i < 4; i++) {
        unsigned char local = flags[i];
        if (flags[i] & 0x04) r_bit2[i] = 1; else r_bit2[i] = 2;
        r_not7[i] = !(flags[i] & 0x80) ? 1 : 0;
        if (!!(flags[i] & 0x01)) r_twice[i] = 1;
        if (!!!(local & 0x40)) r_local[i] |= 2;
        if (local & 0x04) r_local[i] |= 1;
        if (local & 0x02) r_local[i] |= 1;
        r_param[i] = from_param(flags[i]);
         
        if (flags[i] & 0x06) r_multi[i] |= 1;
        if (flags[i] & 0x00) r_multi[i] |= 4;
        if ((flags[i] & 0x03) == 0x03) r_multi[i] |= 2;
    }
    for (i = 0; i < 2; i++) {
        unsigned char r = 0;
        if (bf[i].a) r |= 1;
        if (!bf[i].b) r |= 8;
        if (bf[i].b) r |= 2;
        if (!bf[i].a) r |= 4;
        if (bf[i].top) r &= 0xFD;
        r_bf[i] = r;
    }
    if (sflags & 0x80) r_sign = 1;
     
    if (g & 0x04) r_global |= 1;
    if (!(g & 0x04)) r_global |= 2;
    if (!(g & 0x08)) r_global |= 4;
    if (!!(g & 0x20)) r_global |= 0x10;
    if (!!(g & 0x01)) r_global |= 0x40;
    if (!!!(g & 0x01)) r_global |= 0x20;
    if (gbf.a) r_gbf |= 1;
    if (gbf.b) r_gbf |= 2;
    if (!gbf.a) r_gbf |= 8;
    if (!gbf.top) r_gbf |= 4;
    if (!!gbf.top) r_gbf |= 0x10;
     
    i = 0x20;
    while (!(i & 0x80)) { i <<= 1; r_loop++; }
}
