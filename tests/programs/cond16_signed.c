/* Signed 16-bit < and > of two ints, for each pair of places the operands
   can be in (the frame, banked globals, data pointers, program memory, call
   results), against constants of both signs and 0, and against bytes
   zero-extended or summed into W. The pair results are masks: bit 0 a < b,
   bit 1 a > b, bit 2 b < a, bit 3 b > a. The cases cross the sign boundary
   both ways (decided by the signs alone) and stay on one side (decided by
   the subtraction, with the low byte deciding or not). */

#define ORDER(a, b) r = 0; \
    if (a < b) r = r + 1; \
    if (a > b) r = r + 2; \
    if (b < a) r = r + 4; \
    if (b > a) r = r + 8

int ga, gb;
rom int ra[11] = { -32768, 32767, -1, 0, -32768, 1, 5, 4660, -2, 255, -256 };
rom int rb[11] = { 32767, -32768, 0, -1, -1, 2, 5, 4661, -1, 256, -255 };
unsigned char r_param[11];
unsigned char r_global[11];
unsigned char r_frame_global[11];
unsigned char r_global_frame[11];
unsigned char r_pointer_frame[11];
unsigned char r_frame_pointer[11];
unsigned char r_rom_frame[11];
unsigned char r_frame_rom[11];
unsigned char r_call_frame[11];
unsigned char r_frame_call[11];
unsigned char r_calls[11];
unsigned char r_value[11], r_below[11], r_above[11], r_greater[11], r_less[11], r_gbelow[11], r_gabove[11];
unsigned char r_zero[11], r_wbyte[11], r_wsum[11];
unsigned char r_addr;

int same(int x)
{
    return x;
}

/* Both in the frame. */
unsigned char order_param(int a, int b)
{
    unsigned char r;
    ORDER(a, b);
    return r;
}

/* Both banked globals. */
unsigned char order_global(void)
{
    unsigned char r;
    ORDER(ga, gb);
    return r;
}

/* A frame int and a banked one. */
unsigned char order_frame_global(int a)
{
    unsigned char r;
    ORDER(a, gb);
    return r;
}

/* A banked int and a frame one. */
unsigned char order_global_frame(int b)
{
    unsigned char r;
    ORDER(ga, b);
    return r;
}

/* An int through a data pointer and a frame one. */
unsigned char order_pointer_frame(int *pa, int b)
{
    unsigned char r;
    ORDER(*pa, b);
    return r;
}

/* A frame int and one through a data pointer. */
unsigned char order_frame_pointer(int a, int *pb)
{
    unsigned char r;
    ORDER(a, *pb);
    return r;
}

/* An int in program memory and a frame one. */
unsigned char order_rom_frame(unsigned char i, int b)
{
    unsigned char r;
    ORDER(ra[i], b);
    return r;
}

/* A frame int and one in program memory. */
unsigned char order_frame_rom(unsigned char i, int a)
{
    unsigned char r;
    ORDER(a, rb[i]);
    return r;
}

/* A call's result and a frame int. */
unsigned char order_call_frame(int a, int b)
{
    unsigned char r;
    ORDER(same(a), b);
    return r;
}

/* A frame int and a call's result. */
unsigned char order_frame_call(int a, int b)
{
    unsigned char r;
    ORDER(a, same(b));
    return r;
}

/* Two calls' results. */
unsigned char order_calls(int a, int b)
{
    unsigned char r;
    ORDER(same(a), same(b));
    return r;
}

/* The comparisons as values. */
unsigned char order_value(int a, int b)
{
    unsigned char lt, gt, blt, bgt;
    lt = a < b;
    gt = a > b;
    blt = b < a;
    bgt = b > a;
    return lt + (gt << 1) + (blt << 2) + (bgt << 3);
}

/* Against constants of both signs: bit i is the comparison with c[i] =
   -32768, -1, 0, 1, 256, 32767, x in the frame or a banked global. */
unsigned char below_const(int x)
{
    unsigned char r = 0;
    if (x < -32768) r = r + 1;
    if (x < -1) r = r + 2;
    if (x < 0) r = r + 4;
    if (x < 1) r = r + 8;
    if (x < 256) r = r + 16;
    if (x < 32767) r = r + 32;
    return r;
}

unsigned char above_const(int x)
{
    unsigned char r = 0;
    if (-32768 < x) r = r + 1;
    if (-1 < x) r = r + 2;
    if (0 < x) r = r + 4;
    if (1 < x) r = r + 8;
    if (256 < x) r = r + 16;
    if (32767 < x) r = r + 32;
    return r;
}

unsigned char greater_const(int x)
{
    unsigned char r = 0;
    if (x > -32768) r = r + 1;
    if (x > -1) r = r + 2;
    if (x > 0) r = r + 4;
    if (x > 1) r = r + 8;
    if (x > 256) r = r + 16;
    if (x > 32767) r = r + 32;
    return r;
}

unsigned char less_const(int x)
{
    unsigned char r = 0;
    if (-32768 > x) r = r + 1;
    if (-1 > x) r = r + 2;
    if (0 > x) r = r + 4;
    if (1 > x) r = r + 8;
    if (256 > x) r = r + 16;
    if (32767 > x) r = r + 32;
    return r;
}

unsigned char gbelow_const(void)
{
    unsigned char r = 0;
    if (ga < -32768) r = r + 1;
    if (ga < -1) r = r + 2;
    if (ga < 0) r = r + 4;
    if (ga < 1) r = r + 8;
    if (ga < 256) r = r + 16;
    if (ga < 32767) r = r + 32;
    return r;
}

unsigned char gabove_const(void)
{
    unsigned char r = 0;
    if (-32768 < ga) r = r + 1;
    if (-1 < ga) r = r + 2;
    if (0 < ga) r = r + 4;
    if (1 < ga) r = r + 8;
    if (256 < ga) r = r + 16;
    if (32767 < ga) r = r + 32;
    return r;
}

/* Against 0: the sign alone. */
unsigned char sign_of(int x)
{
    unsigned char r = 0;
    if (x < 0) r = r + 1;
    if (0 > x) r = r + 2;
    if (ga < 0) r = r + 4;
    if (0 < x) r = r + 8;
    if (x > 0) r = r + 16;
    return r;
}

/* A byte zero-extended in W (u & v of two bytes) against the frame and a
   banked global, and the 9-bit sum of two bytes against the frame. */
unsigned char order_wbyte(int x, unsigned char u, unsigned char v)
{
    unsigned char r = 0;
    if (x < (u & v)) r = r + 1;
    if ((u & v) < x) r = r + 2;
    if (x > (u & v)) r = r + 4;
    if ((u & v) > x) r = r + 8;
    if (ga < (u & v)) r = r + 16;
    if ((u & v) > ga) r = r + 32;
    return r;
}

unsigned char order_wsum(int x, unsigned char u, unsigned char v)
{
    unsigned char r = 0;
    if (x < (int)u + v) r = r + 1;
    if ((int)u + v < x) r = r + 2;
    if (x > (int)u + v) r = r + 4;
    if ((int)u + v > x) r = r + 8;
    return r;
}

/* Against the address of a variable, whose sign is known only once linked. */
unsigned char order_address(int x)
{
    unsigned char r = 0;
    if (x < (int)&ga) r = r + 1;
    if ((int)&ga < x) r = r + 2;
    if (ga > (int)&gb) r = r + 4;
    if ((int)&gb > ga) r = r + 8;
    return r;
}

void main(void)
{
    int a, b;

    a = -32768; b = 32767;
    ga = a; gb = b;
    r_param[0] = order_param(a, b);  /* expect: r_param[0] == 9 */
    r_global[0] = order_global();  /* expect: r_global[0] == 9 */
    r_frame_global[0] = order_frame_global(a);  /* expect: r_frame_global[0] == 9 */
    r_global_frame[0] = order_global_frame(b);  /* expect: r_global_frame[0] == 9 */
    r_pointer_frame[0] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[0] == 9 */
    r_frame_pointer[0] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[0] == 9 */
    r_rom_frame[0] = order_rom_frame(0, b);  /* expect: r_rom_frame[0] == 9 */
    r_frame_rom[0] = order_frame_rom(0, a);  /* expect: r_frame_rom[0] == 9 */
    r_call_frame[0] = order_call_frame(a, b);  /* expect: r_call_frame[0] == 9 */
    r_frame_call[0] = order_frame_call(a, b);  /* expect: r_frame_call[0] == 9 */
    r_calls[0] = order_calls(a, b);  /* expect: r_calls[0] == 9 */
    r_value[0] = order_value(a, b);  /* expect: r_value[0] == 9 */
    r_below[0] = below_const(a);  /* expect: r_below[0] == 62 */
    r_above[0] = above_const(a);  /* expect: r_above[0] == 0 */
    r_greater[0] = greater_const(a);  /* expect: r_greater[0] == 0 */
    r_less[0] = less_const(a);  /* expect: r_less[0] == 62 */
    r_gbelow[0] = gbelow_const();  /* expect: r_gbelow[0] == 62 */
    r_gabove[0] = gabove_const();  /* expect: r_gabove[0] == 0 */
    r_zero[0] = sign_of(b);  /* expect: r_zero[0] == 28 */
    r_wbyte[0] = order_wbyte(-1, 0xF0, 0x0F);  /* expect: r_wbyte[0] == 57 */
    r_wsum[0] = order_wsum(-1, 0xF0, 0x0F);  /* expect: r_wsum[0] == 9 */
    a = 32767; b = -32768;
    ga = a; gb = b;
    r_param[1] = order_param(a, b);  /* expect: r_param[1] == 6 */
    r_global[1] = order_global();  /* expect: r_global[1] == 6 */
    r_frame_global[1] = order_frame_global(a);  /* expect: r_frame_global[1] == 6 */
    r_global_frame[1] = order_global_frame(b);  /* expect: r_global_frame[1] == 6 */
    r_pointer_frame[1] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[1] == 6 */
    r_frame_pointer[1] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[1] == 6 */
    r_rom_frame[1] = order_rom_frame(1, b);  /* expect: r_rom_frame[1] == 6 */
    r_frame_rom[1] = order_frame_rom(1, a);  /* expect: r_frame_rom[1] == 6 */
    r_call_frame[1] = order_call_frame(a, b);  /* expect: r_call_frame[1] == 6 */
    r_frame_call[1] = order_frame_call(a, b);  /* expect: r_frame_call[1] == 6 */
    r_calls[1] = order_calls(a, b);  /* expect: r_calls[1] == 6 */
    r_value[1] = order_value(a, b);  /* expect: r_value[1] == 6 */
    r_below[1] = below_const(a);  /* expect: r_below[1] == 0 */
    r_above[1] = above_const(a);  /* expect: r_above[1] == 31 */
    r_greater[1] = greater_const(a);  /* expect: r_greater[1] == 31 */
    r_less[1] = less_const(a);  /* expect: r_less[1] == 0 */
    r_gbelow[1] = gbelow_const();  /* expect: r_gbelow[1] == 0 */
    r_gabove[1] = gabove_const();  /* expect: r_gabove[1] == 31 */
    r_zero[1] = sign_of(b);  /* expect: r_zero[1] == 3 */
    r_wbyte[1] = order_wbyte(0, 0x00, 0xFF);  /* expect: r_wbyte[1] == 0 */
    r_wsum[1] = order_wsum(0, 0x00, 0xFF);  /* expect: r_wsum[1] == 9 */
    a = -1; b = 0;
    ga = a; gb = b;
    r_param[2] = order_param(a, b);  /* expect: r_param[2] == 9 */
    r_global[2] = order_global();  /* expect: r_global[2] == 9 */
    r_frame_global[2] = order_frame_global(a);  /* expect: r_frame_global[2] == 9 */
    r_global_frame[2] = order_global_frame(b);  /* expect: r_global_frame[2] == 9 */
    r_pointer_frame[2] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[2] == 9 */
    r_frame_pointer[2] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[2] == 9 */
    r_rom_frame[2] = order_rom_frame(2, b);  /* expect: r_rom_frame[2] == 9 */
    r_frame_rom[2] = order_frame_rom(2, a);  /* expect: r_frame_rom[2] == 9 */
    r_call_frame[2] = order_call_frame(a, b);  /* expect: r_call_frame[2] == 9 */
    r_frame_call[2] = order_frame_call(a, b);  /* expect: r_frame_call[2] == 9 */
    r_calls[2] = order_calls(a, b);  /* expect: r_calls[2] == 9 */
    r_value[2] = order_value(a, b);  /* expect: r_value[2] == 9 */
    r_below[2] = below_const(a);  /* expect: r_below[2] == 60 */
    r_above[2] = above_const(a);  /* expect: r_above[2] == 1 */
    r_greater[2] = greater_const(a);  /* expect: r_greater[2] == 1 */
    r_less[2] = less_const(a);  /* expect: r_less[2] == 60 */
    r_gbelow[2] = gbelow_const();  /* expect: r_gbelow[2] == 60 */
    r_gabove[2] = gabove_const();  /* expect: r_gabove[2] == 1 */
    r_zero[2] = sign_of(b);  /* expect: r_zero[2] == 4 */
    r_wbyte[2] = order_wbyte(255, 0xFF, 0xFF);  /* expect: r_wbyte[2] == 48 */
    r_wsum[2] = order_wsum(255, 0xFF, 0xFF);  /* expect: r_wsum[2] == 9 */
    a = 0; b = -1;
    ga = a; gb = b;
    r_param[3] = order_param(a, b);  /* expect: r_param[3] == 6 */
    r_global[3] = order_global();  /* expect: r_global[3] == 6 */
    r_frame_global[3] = order_frame_global(a);  /* expect: r_frame_global[3] == 6 */
    r_global_frame[3] = order_global_frame(b);  /* expect: r_global_frame[3] == 6 */
    r_pointer_frame[3] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[3] == 6 */
    r_frame_pointer[3] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[3] == 6 */
    r_rom_frame[3] = order_rom_frame(3, b);  /* expect: r_rom_frame[3] == 6 */
    r_frame_rom[3] = order_frame_rom(3, a);  /* expect: r_frame_rom[3] == 6 */
    r_call_frame[3] = order_call_frame(a, b);  /* expect: r_call_frame[3] == 6 */
    r_frame_call[3] = order_frame_call(a, b);  /* expect: r_frame_call[3] == 6 */
    r_calls[3] = order_calls(a, b);  /* expect: r_calls[3] == 6 */
    r_value[3] = order_value(a, b);  /* expect: r_value[3] == 6 */
    r_below[3] = below_const(a);  /* expect: r_below[3] == 56 */
    r_above[3] = above_const(a);  /* expect: r_above[3] == 3 */
    r_greater[3] = greater_const(a);  /* expect: r_greater[3] == 3 */
    r_less[3] = less_const(a);  /* expect: r_less[3] == 56 */
    r_gbelow[3] = gbelow_const();  /* expect: r_gbelow[3] == 56 */
    r_gabove[3] = gabove_const();  /* expect: r_gabove[3] == 3 */
    r_zero[3] = sign_of(b);  /* expect: r_zero[3] == 3 */
    r_wbyte[3] = order_wbyte(256, 0xFF, 0xFF);  /* expect: r_wbyte[3] == 54 */
    r_wsum[3] = order_wsum(256, 0xFF, 0xFF);  /* expect: r_wsum[3] == 9 */
    a = -32768; b = -1;
    ga = a; gb = b;
    r_param[4] = order_param(a, b);  /* expect: r_param[4] == 9 */
    r_global[4] = order_global();  /* expect: r_global[4] == 9 */
    r_frame_global[4] = order_frame_global(a);  /* expect: r_frame_global[4] == 9 */
    r_global_frame[4] = order_global_frame(b);  /* expect: r_global_frame[4] == 9 */
    r_pointer_frame[4] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[4] == 9 */
    r_frame_pointer[4] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[4] == 9 */
    r_rom_frame[4] = order_rom_frame(4, b);  /* expect: r_rom_frame[4] == 9 */
    r_frame_rom[4] = order_frame_rom(4, a);  /* expect: r_frame_rom[4] == 9 */
    r_call_frame[4] = order_call_frame(a, b);  /* expect: r_call_frame[4] == 9 */
    r_frame_call[4] = order_frame_call(a, b);  /* expect: r_frame_call[4] == 9 */
    r_calls[4] = order_calls(a, b);  /* expect: r_calls[4] == 9 */
    r_value[4] = order_value(a, b);  /* expect: r_value[4] == 9 */
    r_below[4] = below_const(a);  /* expect: r_below[4] == 62 */
    r_above[4] = above_const(a);  /* expect: r_above[4] == 0 */
    r_greater[4] = greater_const(a);  /* expect: r_greater[4] == 0 */
    r_less[4] = less_const(a);  /* expect: r_less[4] == 62 */
    r_gbelow[4] = gbelow_const();  /* expect: r_gbelow[4] == 62 */
    r_gabove[4] = gabove_const();  /* expect: r_gabove[4] == 0 */
    r_zero[4] = sign_of(b);  /* expect: r_zero[4] == 7 */
    r_wbyte[4] = order_wbyte(-32768, 0x80, 0x80);  /* expect: r_wbyte[4] == 57 */
    r_wsum[4] = order_wsum(-32768, 0x80, 0x80);  /* expect: r_wsum[4] == 9 */
    a = 1; b = 2;
    ga = a; gb = b;
    r_param[5] = order_param(a, b);  /* expect: r_param[5] == 9 */
    r_global[5] = order_global();  /* expect: r_global[5] == 9 */
    r_frame_global[5] = order_frame_global(a);  /* expect: r_frame_global[5] == 9 */
    r_global_frame[5] = order_global_frame(b);  /* expect: r_global_frame[5] == 9 */
    r_pointer_frame[5] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[5] == 9 */
    r_frame_pointer[5] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[5] == 9 */
    r_rom_frame[5] = order_rom_frame(5, b);  /* expect: r_rom_frame[5] == 9 */
    r_frame_rom[5] = order_frame_rom(5, a);  /* expect: r_frame_rom[5] == 9 */
    r_call_frame[5] = order_call_frame(a, b);  /* expect: r_call_frame[5] == 9 */
    r_frame_call[5] = order_frame_call(a, b);  /* expect: r_frame_call[5] == 9 */
    r_calls[5] = order_calls(a, b);  /* expect: r_calls[5] == 9 */
    r_value[5] = order_value(a, b);  /* expect: r_value[5] == 9 */
    r_below[5] = below_const(a);  /* expect: r_below[5] == 48 */
    r_above[5] = above_const(a);  /* expect: r_above[5] == 7 */
    r_greater[5] = greater_const(a);  /* expect: r_greater[5] == 7 */
    r_less[5] = less_const(a);  /* expect: r_less[5] == 48 */
    r_gbelow[5] = gbelow_const();  /* expect: r_gbelow[5] == 48 */
    r_gabove[5] = gabove_const();  /* expect: r_gabove[5] == 7 */
    r_zero[5] = sign_of(b);  /* expect: r_zero[5] == 24 */
    r_wbyte[5] = order_wbyte(510, 0xFF, 0xFF);  /* expect: r_wbyte[5] == 54 */
    r_wsum[5] = order_wsum(510, 0xFF, 0xFF);  /* expect: r_wsum[5] == 0 */
    a = 5; b = 5;
    ga = a; gb = b;
    r_param[6] = order_param(a, b);  /* expect: r_param[6] == 0 */
    r_global[6] = order_global();  /* expect: r_global[6] == 0 */
    r_frame_global[6] = order_frame_global(a);  /* expect: r_frame_global[6] == 0 */
    r_global_frame[6] = order_global_frame(b);  /* expect: r_global_frame[6] == 0 */
    r_pointer_frame[6] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[6] == 0 */
    r_frame_pointer[6] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[6] == 0 */
    r_rom_frame[6] = order_rom_frame(6, b);  /* expect: r_rom_frame[6] == 0 */
    r_frame_rom[6] = order_frame_rom(6, a);  /* expect: r_frame_rom[6] == 0 */
    r_call_frame[6] = order_call_frame(a, b);  /* expect: r_call_frame[6] == 0 */
    r_frame_call[6] = order_frame_call(a, b);  /* expect: r_frame_call[6] == 0 */
    r_calls[6] = order_calls(a, b);  /* expect: r_calls[6] == 0 */
    r_value[6] = order_value(a, b);  /* expect: r_value[6] == 0 */
    r_below[6] = below_const(a);  /* expect: r_below[6] == 48 */
    r_above[6] = above_const(a);  /* expect: r_above[6] == 15 */
    r_greater[6] = greater_const(a);  /* expect: r_greater[6] == 15 */
    r_less[6] = less_const(a);  /* expect: r_less[6] == 48 */
    r_gbelow[6] = gbelow_const();  /* expect: r_gbelow[6] == 48 */
    r_gabove[6] = gabove_const();  /* expect: r_gabove[6] == 15 */
    r_zero[6] = sign_of(b);  /* expect: r_zero[6] == 24 */
    r_wbyte[6] = order_wbyte(511, 0xFF, 0xFF);  /* expect: r_wbyte[6] == 54 */
    r_wsum[6] = order_wsum(511, 0xFF, 0xFF);  /* expect: r_wsum[6] == 6 */
    a = 4660; b = 4661;
    ga = a; gb = b;
    r_param[7] = order_param(a, b);  /* expect: r_param[7] == 9 */
    r_global[7] = order_global();  /* expect: r_global[7] == 9 */
    r_frame_global[7] = order_frame_global(a);  /* expect: r_frame_global[7] == 9 */
    r_global_frame[7] = order_global_frame(b);  /* expect: r_global_frame[7] == 9 */
    r_pointer_frame[7] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[7] == 9 */
    r_frame_pointer[7] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[7] == 9 */
    r_rom_frame[7] = order_rom_frame(7, b);  /* expect: r_rom_frame[7] == 9 */
    r_frame_rom[7] = order_frame_rom(7, a);  /* expect: r_frame_rom[7] == 9 */
    r_call_frame[7] = order_call_frame(a, b);  /* expect: r_call_frame[7] == 9 */
    r_frame_call[7] = order_frame_call(a, b);  /* expect: r_frame_call[7] == 9 */
    r_calls[7] = order_calls(a, b);  /* expect: r_calls[7] == 9 */
    r_value[7] = order_value(a, b);  /* expect: r_value[7] == 9 */
    r_below[7] = below_const(a);  /* expect: r_below[7] == 32 */
    r_above[7] = above_const(a);  /* expect: r_above[7] == 31 */
    r_greater[7] = greater_const(a);  /* expect: r_greater[7] == 31 */
    r_less[7] = less_const(a);  /* expect: r_less[7] == 32 */
    r_gbelow[7] = gbelow_const();  /* expect: r_gbelow[7] == 32 */
    r_gabove[7] = gabove_const();  /* expect: r_gabove[7] == 31 */
    r_zero[7] = sign_of(b);  /* expect: r_zero[7] == 24 */
    r_wbyte[7] = order_wbyte(512, 0xFF, 0xFF);  /* expect: r_wbyte[7] == 6 */
    r_wsum[7] = order_wsum(512, 0xFF, 0xFF);  /* expect: r_wsum[7] == 6 */
    a = -2; b = -1;
    ga = a; gb = b;
    r_param[8] = order_param(a, b);  /* expect: r_param[8] == 9 */
    r_global[8] = order_global();  /* expect: r_global[8] == 9 */
    r_frame_global[8] = order_frame_global(a);  /* expect: r_frame_global[8] == 9 */
    r_global_frame[8] = order_global_frame(b);  /* expect: r_global_frame[8] == 9 */
    r_pointer_frame[8] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[8] == 9 */
    r_frame_pointer[8] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[8] == 9 */
    r_rom_frame[8] = order_rom_frame(8, b);  /* expect: r_rom_frame[8] == 9 */
    r_frame_rom[8] = order_frame_rom(8, a);  /* expect: r_frame_rom[8] == 9 */
    r_call_frame[8] = order_call_frame(a, b);  /* expect: r_call_frame[8] == 9 */
    r_frame_call[8] = order_frame_call(a, b);  /* expect: r_frame_call[8] == 9 */
    r_calls[8] = order_calls(a, b);  /* expect: r_calls[8] == 9 */
    r_value[8] = order_value(a, b);  /* expect: r_value[8] == 9 */
    r_below[8] = below_const(a);  /* expect: r_below[8] == 62 */
    r_above[8] = above_const(a);  /* expect: r_above[8] == 1 */
    r_greater[8] = greater_const(a);  /* expect: r_greater[8] == 1 */
    r_less[8] = less_const(a);  /* expect: r_less[8] == 62 */
    r_gbelow[8] = gbelow_const();  /* expect: r_gbelow[8] == 62 */
    r_gabove[8] = gabove_const();  /* expect: r_gabove[8] == 1 */
    r_zero[8] = sign_of(b);  /* expect: r_zero[8] == 7 */
    r_wbyte[8] = order_wbyte(32767, 0x01, 0x01);  /* expect: r_wbyte[8] == 54 */
    r_wsum[8] = order_wsum(32767, 0x01, 0x01);  /* expect: r_wsum[8] == 6 */
    a = 255; b = 256;
    ga = a; gb = b;
    r_param[9] = order_param(a, b);  /* expect: r_param[9] == 9 */
    r_global[9] = order_global();  /* expect: r_global[9] == 9 */
    r_frame_global[9] = order_frame_global(a);  /* expect: r_frame_global[9] == 9 */
    r_global_frame[9] = order_global_frame(b);  /* expect: r_global_frame[9] == 9 */
    r_pointer_frame[9] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[9] == 9 */
    r_frame_pointer[9] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[9] == 9 */
    r_rom_frame[9] = order_rom_frame(9, b);  /* expect: r_rom_frame[9] == 9 */
    r_frame_rom[9] = order_frame_rom(9, a);  /* expect: r_frame_rom[9] == 9 */
    r_call_frame[9] = order_call_frame(a, b);  /* expect: r_call_frame[9] == 9 */
    r_frame_call[9] = order_frame_call(a, b);  /* expect: r_frame_call[9] == 9 */
    r_calls[9] = order_calls(a, b);  /* expect: r_calls[9] == 9 */
    r_value[9] = order_value(a, b);  /* expect: r_value[9] == 9 */
    r_below[9] = below_const(a);  /* expect: r_below[9] == 48 */
    r_above[9] = above_const(a);  /* expect: r_above[9] == 15 */
    r_greater[9] = greater_const(a);  /* expect: r_greater[9] == 15 */
    r_less[9] = less_const(a);  /* expect: r_less[9] == 48 */
    r_gbelow[9] = gbelow_const();  /* expect: r_gbelow[9] == 48 */
    r_gabove[9] = gabove_const();  /* expect: r_gabove[9] == 15 */
    r_zero[9] = sign_of(b);  /* expect: r_zero[9] == 24 */
    r_wbyte[9] = order_wbyte(5, 0x05, 0x0F);  /* expect: r_wbyte[9] == 0 */
    r_wsum[9] = order_wsum(5, 0x05, 0x0F);  /* expect: r_wsum[9] == 9 */
    a = -256; b = -255;
    ga = a; gb = b;
    r_param[10] = order_param(a, b);  /* expect: r_param[10] == 9 */
    r_global[10] = order_global();  /* expect: r_global[10] == 9 */
    r_frame_global[10] = order_frame_global(a);  /* expect: r_frame_global[10] == 9 */
    r_global_frame[10] = order_global_frame(b);  /* expect: r_global_frame[10] == 9 */
    r_pointer_frame[10] = order_pointer_frame(&ga, b);  /* expect: r_pointer_frame[10] == 9 */
    r_frame_pointer[10] = order_frame_pointer(a, &gb);  /* expect: r_frame_pointer[10] == 9 */
    r_rom_frame[10] = order_rom_frame(10, b);  /* expect: r_rom_frame[10] == 9 */
    r_frame_rom[10] = order_frame_rom(10, a);  /* expect: r_frame_rom[10] == 9 */
    r_call_frame[10] = order_call_frame(a, b);  /* expect: r_call_frame[10] == 9 */
    r_frame_call[10] = order_frame_call(a, b);  /* expect: r_frame_call[10] == 9 */
    r_calls[10] = order_calls(a, b);  /* expect: r_calls[10] == 9 */
    r_value[10] = order_value(a, b);  /* expect: r_value[10] == 9 */
    r_below[10] = below_const(a);  /* expect: r_below[10] == 62 */
    r_above[10] = above_const(a);  /* expect: r_above[10] == 1 */
    r_greater[10] = greater_const(a);  /* expect: r_greater[10] == 1 */
    r_less[10] = less_const(a);  /* expect: r_less[10] == 62 */
    r_gbelow[10] = gbelow_const();  /* expect: r_gbelow[10] == 62 */
    r_gabove[10] = gabove_const();  /* expect: r_gabove[10] == 1 */
    r_zero[10] = sign_of(b);  /* expect: r_zero[10] == 7 */
    r_wbyte[10] = order_wbyte(128, 0x80, 0xFF);  /* expect: r_wbyte[10] == 48 */
    r_wsum[10] = order_wsum(128, 0x80, 0xFF);  /* expect: r_wsum[10] == 9 */
    ga = 0;
    /* data addresses are positive and below 32767 */
    r_addr = order_address(-1) + (order_address(32767) << 4);  /* expect: r_addr == 169 */
}
