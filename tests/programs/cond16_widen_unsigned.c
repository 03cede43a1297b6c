/* Unsigned comparisons of a byte widened to 16 bits with a 16-bit value, for
   each pair of places the byte and the word can be in (the frame, banked
   globals, data pointers, program memory, W, call results). Each result is
   a mask: bit 0 byte < word, bit 1 byte > word, bit 2 word < byte, bit 3
   word > byte; the cases are the boundaries of the widening (equal values,
   a low byte that decides or not, a word above every byte). */

#define ORDER(b, w) r = 0; \
    if (b < w) r = r + 1; \
    if (b > w) r = r + 2; \
    if (w < b) r = r + 4; \
    if (w > b) r = r + 8

unsigned char gb;
unsigned int gw;
rom unsigned char rb[8] = { 0x05, 0xFF, 0xFF, 0x00, 0xFF, 0x80, 0x00, 0x01 };
rom unsigned int rw[8] = { 0x0005, 0x0100, 0x00FF, 0xFFFF, 0xFFFF, 0x007F, 0x0000, 0x0000 };
unsigned char r_param[8];
unsigned char r_global[8];
unsigned char r_byte_global[8];
unsigned char r_word_global[8];
unsigned char r_byte_pointer[8];
unsigned char r_word_pointer[8];
unsigned char r_byte_rom[8];
unsigned char r_word_rom[8];
unsigned char r_byte_w[8];
unsigned char r_byte_product[8];
unsigned char r_byte_call[8];
unsigned char r_word_call[8];
unsigned char r_both_calls[8];
unsigned char r_value[8];

unsigned char byte_of(unsigned char b)
{
    return b;
}

unsigned int word_of(unsigned int w)
{
    return w;
}

/* Both in the frame. */
unsigned char order_param(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(b, w);
    return r;
}

/* Both banked globals. */
unsigned char order_global(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(gb, gw);
    return r;
}

/* A frame byte and a banked word. */
unsigned char order_byte_global(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(b, gw);
    return r;
}

/* A banked byte and a frame word. */
unsigned char order_word_global(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(gb, w);
    return r;
}

/* A byte through a data pointer and a frame word. */
unsigned char order_byte_pointer(unsigned char *pb, unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(*pb, w);
    return r;
}

/* A frame byte and a word through a data pointer. */
unsigned char order_word_pointer(unsigned int *pw, unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(b, *pw);
    return r;
}

/* A byte in program memory and a frame word. */
unsigned char order_byte_rom(unsigned char i, unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(rb[i], w);
    return r;
}

/* A frame byte and a word in program memory. */
unsigned char order_word_rom(unsigned char i, unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(b, rw[i]);
    return r;
}

/* A byte computed in W (b + zero is done in 8 bits) and a frame word. */
unsigned char order_byte_w(unsigned char b, unsigned char zero, unsigned int w)
{
    unsigned char r;
    ORDER((unsigned char)(b + zero), w);
    return r;
}

/* A byte left in PRODL by a multiplication and a frame word. */
unsigned char order_byte_product(unsigned char b, unsigned char one, unsigned int w)
{
    unsigned char r;
    ORDER((unsigned char)(b * one), w);
    return r;
}

/* A byte returned by a call and a frame word. */
unsigned char order_byte_call(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(byte_of(b), w);
    return r;
}

/* A frame byte and a word returned by a call. */
unsigned char order_word_call(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(b, word_of(w));
    return r;
}

/* Both returned by calls. */
unsigned char order_both_calls(unsigned char b, unsigned int w)
{
    unsigned char r;
    ORDER(byte_of(b), word_of(w));
    return r;
}

/* The comparisons as values. */
unsigned char order_value(unsigned char b, unsigned int w)
{
    unsigned char lt, gt, wlt, wgt;
    lt = b < w;
    gt = b > w;
    wlt = w < b;
    wgt = w > b;
    return lt + (gt << 1) + (wlt << 2) + (wgt << 3);
}

/* The word against 0: below it never, above it when not 0. */
unsigned char order_zero(unsigned int w)
{
    unsigned char r = 0;
    if (w < 0) r = r + 1;
    if (0 > w) r = r + 2;
    if (0 < w) r = r + 4;
    if (w > 0) r = r + 8;
    return r;
}

/* The word against the 9-bit sum of two bytes, done in 16 bits. */
unsigned char order_sum(unsigned char u, unsigned char v, unsigned int w)
{
    unsigned char r;
    ORDER((unsigned int)u + v, w);
    return r;
}

unsigned char r_zero[8], r_sum[8];

void main(void)
{
    unsigned char b;
    unsigned int w;

    b = 0x05; w = 0x0005;
    gb = b; gw = w;
    r_param[0] = order_param(b, w);  /* expect: r_param[0] == 0 */
    r_global[0] = order_global(b, w);  /* expect: r_global[0] == 0 */
    r_byte_global[0] = order_byte_global(b, w);  /* expect: r_byte_global[0] == 0 */
    r_word_global[0] = order_word_global(b, w);  /* expect: r_word_global[0] == 0 */
    r_byte_pointer[0] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[0] == 0 */
    r_word_pointer[0] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[0] == 0 */
    r_byte_rom[0] = order_byte_rom(0, b, w);  /* expect: r_byte_rom[0] == 0 */
    r_word_rom[0] = order_word_rom(0, b, w);  /* expect: r_word_rom[0] == 0 */
    r_byte_w[0] = order_byte_w(b, 0, w);  /* expect: r_byte_w[0] == 0 */
    r_byte_product[0] = order_byte_product(b, 1, w);  /* expect: r_byte_product[0] == 0 */
    r_byte_call[0] = order_byte_call(b, w);  /* expect: r_byte_call[0] == 0 */
    r_word_call[0] = order_word_call(b, w);  /* expect: r_word_call[0] == 0 */
    r_both_calls[0] = order_both_calls(b, w);  /* expect: r_both_calls[0] == 0 */
    r_value[0] = order_value(b, w);  /* expect: r_value[0] == 0 */
    r_zero[0] = order_zero(w);  /* expect: r_zero[0] == 12 */
    r_sum[0] = order_sum(0x05, 0x00, w);  /* expect: r_sum[0] == 0 */
    b = 0xFF; w = 0x0100;
    gb = b; gw = w;
    r_param[1] = order_param(b, w);  /* expect: r_param[1] == 9 */
    r_global[1] = order_global(b, w);  /* expect: r_global[1] == 9 */
    r_byte_global[1] = order_byte_global(b, w);  /* expect: r_byte_global[1] == 9 */
    r_word_global[1] = order_word_global(b, w);  /* expect: r_word_global[1] == 9 */
    r_byte_pointer[1] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[1] == 9 */
    r_word_pointer[1] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[1] == 9 */
    r_byte_rom[1] = order_byte_rom(1, b, w);  /* expect: r_byte_rom[1] == 9 */
    r_word_rom[1] = order_word_rom(1, b, w);  /* expect: r_word_rom[1] == 9 */
    r_byte_w[1] = order_byte_w(b, 0, w);  /* expect: r_byte_w[1] == 9 */
    r_byte_product[1] = order_byte_product(b, 1, w);  /* expect: r_byte_product[1] == 9 */
    r_byte_call[1] = order_byte_call(b, w);  /* expect: r_byte_call[1] == 9 */
    r_word_call[1] = order_word_call(b, w);  /* expect: r_word_call[1] == 9 */
    r_both_calls[1] = order_both_calls(b, w);  /* expect: r_both_calls[1] == 9 */
    r_value[1] = order_value(b, w);  /* expect: r_value[1] == 9 */
    r_zero[1] = order_zero(w);  /* expect: r_zero[1] == 12 */
    r_sum[1] = order_sum(0x80, 0x80, w);  /* expect: r_sum[1] == 0 */
    b = 0xFF; w = 0x00FF;
    gb = b; gw = w;
    r_param[2] = order_param(b, w);  /* expect: r_param[2] == 0 */
    r_global[2] = order_global(b, w);  /* expect: r_global[2] == 0 */
    r_byte_global[2] = order_byte_global(b, w);  /* expect: r_byte_global[2] == 0 */
    r_word_global[2] = order_word_global(b, w);  /* expect: r_word_global[2] == 0 */
    r_byte_pointer[2] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[2] == 0 */
    r_word_pointer[2] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[2] == 0 */
    r_byte_rom[2] = order_byte_rom(2, b, w);  /* expect: r_byte_rom[2] == 0 */
    r_word_rom[2] = order_word_rom(2, b, w);  /* expect: r_word_rom[2] == 0 */
    r_byte_w[2] = order_byte_w(b, 0, w);  /* expect: r_byte_w[2] == 0 */
    r_byte_product[2] = order_byte_product(b, 1, w);  /* expect: r_byte_product[2] == 0 */
    r_byte_call[2] = order_byte_call(b, w);  /* expect: r_byte_call[2] == 0 */
    r_word_call[2] = order_word_call(b, w);  /* expect: r_word_call[2] == 0 */
    r_both_calls[2] = order_both_calls(b, w);  /* expect: r_both_calls[2] == 0 */
    r_value[2] = order_value(b, w);  /* expect: r_value[2] == 0 */
    r_zero[2] = order_zero(w);  /* expect: r_zero[2] == 12 */
    r_sum[2] = order_sum(0xFF, 0x00, w);  /* expect: r_sum[2] == 0 */
    b = 0x00; w = 0xFFFF;
    gb = b; gw = w;
    r_param[3] = order_param(b, w);  /* expect: r_param[3] == 9 */
    r_global[3] = order_global(b, w);  /* expect: r_global[3] == 9 */
    r_byte_global[3] = order_byte_global(b, w);  /* expect: r_byte_global[3] == 9 */
    r_word_global[3] = order_word_global(b, w);  /* expect: r_word_global[3] == 9 */
    r_byte_pointer[3] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[3] == 9 */
    r_word_pointer[3] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[3] == 9 */
    r_byte_rom[3] = order_byte_rom(3, b, w);  /* expect: r_byte_rom[3] == 9 */
    r_word_rom[3] = order_word_rom(3, b, w);  /* expect: r_word_rom[3] == 9 */
    r_byte_w[3] = order_byte_w(b, 0, w);  /* expect: r_byte_w[3] == 9 */
    r_byte_product[3] = order_byte_product(b, 1, w);  /* expect: r_byte_product[3] == 9 */
    r_byte_call[3] = order_byte_call(b, w);  /* expect: r_byte_call[3] == 9 */
    r_word_call[3] = order_word_call(b, w);  /* expect: r_word_call[3] == 9 */
    r_both_calls[3] = order_both_calls(b, w);  /* expect: r_both_calls[3] == 9 */
    r_value[3] = order_value(b, w);  /* expect: r_value[3] == 9 */
    r_zero[3] = order_zero(w);  /* expect: r_zero[3] == 12 */
    r_sum[3] = order_sum(0xFF, 0xFF, w);  /* expect: r_sum[3] == 9 */
    b = 0xFF; w = 0xFFFF;
    gb = b; gw = w;
    r_param[4] = order_param(b, w);  /* expect: r_param[4] == 9 */
    r_global[4] = order_global(b, w);  /* expect: r_global[4] == 9 */
    r_byte_global[4] = order_byte_global(b, w);  /* expect: r_byte_global[4] == 9 */
    r_word_global[4] = order_word_global(b, w);  /* expect: r_word_global[4] == 9 */
    r_byte_pointer[4] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[4] == 9 */
    r_word_pointer[4] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[4] == 9 */
    r_byte_rom[4] = order_byte_rom(4, b, w);  /* expect: r_byte_rom[4] == 9 */
    r_word_rom[4] = order_word_rom(4, b, w);  /* expect: r_word_rom[4] == 9 */
    r_byte_w[4] = order_byte_w(b, 0, w);  /* expect: r_byte_w[4] == 9 */
    r_byte_product[4] = order_byte_product(b, 1, w);  /* expect: r_byte_product[4] == 9 */
    r_byte_call[4] = order_byte_call(b, w);  /* expect: r_byte_call[4] == 9 */
    r_word_call[4] = order_word_call(b, w);  /* expect: r_word_call[4] == 9 */
    r_both_calls[4] = order_both_calls(b, w);  /* expect: r_both_calls[4] == 9 */
    r_value[4] = order_value(b, w);  /* expect: r_value[4] == 9 */
    r_zero[4] = order_zero(w);  /* expect: r_zero[4] == 12 */
    r_sum[4] = order_sum(0xFF, 0xFF, w);  /* expect: r_sum[4] == 9 */
    b = 0x80; w = 0x007F;
    gb = b; gw = w;
    r_param[5] = order_param(b, w);  /* expect: r_param[5] == 6 */
    r_global[5] = order_global(b, w);  /* expect: r_global[5] == 6 */
    r_byte_global[5] = order_byte_global(b, w);  /* expect: r_byte_global[5] == 6 */
    r_word_global[5] = order_word_global(b, w);  /* expect: r_word_global[5] == 6 */
    r_byte_pointer[5] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[5] == 6 */
    r_word_pointer[5] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[5] == 6 */
    r_byte_rom[5] = order_byte_rom(5, b, w);  /* expect: r_byte_rom[5] == 6 */
    r_word_rom[5] = order_word_rom(5, b, w);  /* expect: r_word_rom[5] == 6 */
    r_byte_w[5] = order_byte_w(b, 0, w);  /* expect: r_byte_w[5] == 6 */
    r_byte_product[5] = order_byte_product(b, 1, w);  /* expect: r_byte_product[5] == 6 */
    r_byte_call[5] = order_byte_call(b, w);  /* expect: r_byte_call[5] == 6 */
    r_word_call[5] = order_word_call(b, w);  /* expect: r_word_call[5] == 6 */
    r_both_calls[5] = order_both_calls(b, w);  /* expect: r_both_calls[5] == 6 */
    r_value[5] = order_value(b, w);  /* expect: r_value[5] == 6 */
    r_zero[5] = order_zero(w);  /* expect: r_zero[5] == 12 */
    r_sum[5] = order_sum(0x40, 0x3F, w);  /* expect: r_sum[5] == 0 */
    b = 0x00; w = 0x0000;
    gb = b; gw = w;
    r_param[6] = order_param(b, w);  /* expect: r_param[6] == 0 */
    r_global[6] = order_global(b, w);  /* expect: r_global[6] == 0 */
    r_byte_global[6] = order_byte_global(b, w);  /* expect: r_byte_global[6] == 0 */
    r_word_global[6] = order_word_global(b, w);  /* expect: r_word_global[6] == 0 */
    r_byte_pointer[6] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[6] == 0 */
    r_word_pointer[6] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[6] == 0 */
    r_byte_rom[6] = order_byte_rom(6, b, w);  /* expect: r_byte_rom[6] == 0 */
    r_word_rom[6] = order_word_rom(6, b, w);  /* expect: r_word_rom[6] == 0 */
    r_byte_w[6] = order_byte_w(b, 0, w);  /* expect: r_byte_w[6] == 0 */
    r_byte_product[6] = order_byte_product(b, 1, w);  /* expect: r_byte_product[6] == 0 */
    r_byte_call[6] = order_byte_call(b, w);  /* expect: r_byte_call[6] == 0 */
    r_word_call[6] = order_word_call(b, w);  /* expect: r_word_call[6] == 0 */
    r_both_calls[6] = order_both_calls(b, w);  /* expect: r_both_calls[6] == 0 */
    r_value[6] = order_value(b, w);  /* expect: r_value[6] == 0 */
    r_zero[6] = order_zero(w);  /* expect: r_zero[6] == 0 */
    r_sum[6] = order_sum(0x00, 0x00, w);  /* expect: r_sum[6] == 0 */
    b = 0x01; w = 0x0000;
    gb = b; gw = w;
    r_param[7] = order_param(b, w);  /* expect: r_param[7] == 6 */
    r_global[7] = order_global(b, w);  /* expect: r_global[7] == 6 */
    r_byte_global[7] = order_byte_global(b, w);  /* expect: r_byte_global[7] == 6 */
    r_word_global[7] = order_word_global(b, w);  /* expect: r_word_global[7] == 6 */
    r_byte_pointer[7] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[7] == 6 */
    r_word_pointer[7] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[7] == 6 */
    r_byte_rom[7] = order_byte_rom(7, b, w);  /* expect: r_byte_rom[7] == 6 */
    r_word_rom[7] = order_word_rom(7, b, w);  /* expect: r_word_rom[7] == 6 */
    r_byte_w[7] = order_byte_w(b, 0, w);  /* expect: r_byte_w[7] == 6 */
    r_byte_product[7] = order_byte_product(b, 1, w);  /* expect: r_byte_product[7] == 6 */
    r_byte_call[7] = order_byte_call(b, w);  /* expect: r_byte_call[7] == 6 */
    r_word_call[7] = order_word_call(b, w);  /* expect: r_word_call[7] == 6 */
    r_both_calls[7] = order_both_calls(b, w);  /* expect: r_both_calls[7] == 6 */
    r_value[7] = order_value(b, w);  /* expect: r_value[7] == 6 */
    r_zero[7] = order_zero(w);  /* expect: r_zero[7] == 0 */
    r_sum[7] = order_sum(0x00, 0x01, w);  /* expect: r_sum[7] == 6 */
}
