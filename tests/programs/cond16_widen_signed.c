/* Signed comparisons of a byte widened to 16 bits with a 16-bit value, for
   each pair of places the byte and the word can be in (the frame, banked
   globals, data pointers, program memory, W, call results). Each result is
   a mask: bit 0 byte < word, bit 1 byte > word, bit 2 word < byte, bit 3
   word > byte; the cases are the boundaries of the widening (equal values,
   a low byte that decides or not, the sign of the byte against the sign of the word). */

#define ORDER(b, w) r = 0; \
    if (b < w) r = r + 1; \
    if (b > w) r = r + 2; \
    if (w < b) r = r + 4; \
    if (w > b) r = r + 8

char gb;
int gw;
rom char rb[10] = { -128, -128, -128, -1, -1, 127, -128, 5, 1, 127 };
rom int rw[10] = { 128, -128, -129, 255, -1, 32767, -32768, 5, -1, 128 };
unsigned char r_param[10];
unsigned char r_global[10];
unsigned char r_byte_global[10];
unsigned char r_word_global[10];
unsigned char r_byte_pointer[10];
unsigned char r_word_pointer[10];
unsigned char r_byte_rom[10];
unsigned char r_word_rom[10];
unsigned char r_byte_w[10];
unsigned char r_byte_product[10];
unsigned char r_byte_call[10];
unsigned char r_word_call[10];
unsigned char r_both_calls[10];
unsigned char r_value[10];

char byte_of(char b)
{
    return b;
}

int word_of(int w)
{
    return w;
}

/* Both in the frame. */
unsigned char order_param(char b, int w)
{
    unsigned char r;
    ORDER(b, w);
    return r;
}

/* Both banked globals. */
unsigned char order_global(char b, int w)
{
    unsigned char r;
    ORDER(gb, gw);
    return r;
}

/* A frame byte and a banked word. */
unsigned char order_byte_global(char b, int w)
{
    unsigned char r;
    ORDER(b, gw);
    return r;
}

/* A banked byte and a frame word. */
unsigned char order_word_global(char b, int w)
{
    unsigned char r;
    ORDER(gb, w);
    return r;
}

/* A byte through a data pointer and a frame word. */
unsigned char order_byte_pointer(char *pb, char b, int w)
{
    unsigned char r;
    ORDER(*pb, w);
    return r;
}

/* A frame byte and a word through a data pointer. */
unsigned char order_word_pointer(int *pw, char b, int w)
{
    unsigned char r;
    ORDER(b, *pw);
    return r;
}

/* A byte in program memory and a frame word. */
unsigned char order_byte_rom(unsigned char i, char b, int w)
{
    unsigned char r;
    ORDER(rb[i], w);
    return r;
}

/* A frame byte and a word in program memory. */
unsigned char order_word_rom(unsigned char i, char b, int w)
{
    unsigned char r;
    ORDER(b, rw[i]);
    return r;
}

/* A byte computed in W (b + zero is done in 8 bits) and a frame word. */
unsigned char order_byte_w(char b, char zero, int w)
{
    unsigned char r;
    ORDER((char)(b + zero), w);
    return r;
}

/* A byte left in PRODL by a multiplication and a frame word. */
unsigned char order_byte_product(char b, char one, int w)
{
    unsigned char r;
    ORDER((char)(b * one), w);
    return r;
}

/* A byte returned by a call and a frame word. */
unsigned char order_byte_call(char b, int w)
{
    unsigned char r;
    ORDER(byte_of(b), w);
    return r;
}

/* A frame byte and a word returned by a call. */
unsigned char order_word_call(char b, int w)
{
    unsigned char r;
    ORDER(b, word_of(w));
    return r;
}

/* Both returned by calls. */
unsigned char order_both_calls(char b, int w)
{
    unsigned char r;
    ORDER(byte_of(b), word_of(w));
    return r;
}

/* The comparisons as values. */
unsigned char order_value(char b, int w)
{
    unsigned char lt, gt, wlt, wgt;
    lt = b < w;
    gt = b > w;
    wlt = w < b;
    wgt = w > b;
    return lt + (gt << 1) + (wlt << 2) + (wgt << 3);
}

void main(void)
{
    char b;
    int w;

    b = -128; w = 128;
    gb = b; gw = w;
    r_param[0] = order_param(b, w);  /* expect: r_param[0] == 9 */
    r_global[0] = order_global(b, w);  /* expect: r_global[0] == 9 */
    r_byte_global[0] = order_byte_global(b, w);  /* expect: r_byte_global[0] == 9 */
    r_word_global[0] = order_word_global(b, w);  /* expect: r_word_global[0] == 9 */
    r_byte_pointer[0] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[0] == 9 */
    r_word_pointer[0] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[0] == 9 */
    r_byte_rom[0] = order_byte_rom(0, b, w);  /* expect: r_byte_rom[0] == 9 */
    r_word_rom[0] = order_word_rom(0, b, w);  /* expect: r_word_rom[0] == 9 */
    r_byte_w[0] = order_byte_w(b, 0, w);  /* expect: r_byte_w[0] == 9 */
    r_byte_product[0] = order_byte_product(b, 1, w);  /* expect: r_byte_product[0] == 9 */
    r_byte_call[0] = order_byte_call(b, w);  /* expect: r_byte_call[0] == 9 */
    r_word_call[0] = order_word_call(b, w);  /* expect: r_word_call[0] == 9 */
    r_both_calls[0] = order_both_calls(b, w);  /* expect: r_both_calls[0] == 9 */
    r_value[0] = order_value(b, w);  /* expect: r_value[0] == 9 */
    b = -128; w = -128;
    gb = b; gw = w;
    r_param[1] = order_param(b, w);  /* expect: r_param[1] == 0 */
    r_global[1] = order_global(b, w);  /* expect: r_global[1] == 0 */
    r_byte_global[1] = order_byte_global(b, w);  /* expect: r_byte_global[1] == 0 */
    r_word_global[1] = order_word_global(b, w);  /* expect: r_word_global[1] == 0 */
    r_byte_pointer[1] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[1] == 0 */
    r_word_pointer[1] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[1] == 0 */
    r_byte_rom[1] = order_byte_rom(1, b, w);  /* expect: r_byte_rom[1] == 0 */
    r_word_rom[1] = order_word_rom(1, b, w);  /* expect: r_word_rom[1] == 0 */
    r_byte_w[1] = order_byte_w(b, 0, w);  /* expect: r_byte_w[1] == 0 */
    r_byte_product[1] = order_byte_product(b, 1, w);  /* expect: r_byte_product[1] == 0 */
    r_byte_call[1] = order_byte_call(b, w);  /* expect: r_byte_call[1] == 0 */
    r_word_call[1] = order_word_call(b, w);  /* expect: r_word_call[1] == 0 */
    r_both_calls[1] = order_both_calls(b, w);  /* expect: r_both_calls[1] == 0 */
    r_value[1] = order_value(b, w);  /* expect: r_value[1] == 0 */
    b = -128; w = -129;
    gb = b; gw = w;
    r_param[2] = order_param(b, w);  /* expect: r_param[2] == 6 */
    r_global[2] = order_global(b, w);  /* expect: r_global[2] == 6 */
    r_byte_global[2] = order_byte_global(b, w);  /* expect: r_byte_global[2] == 6 */
    r_word_global[2] = order_word_global(b, w);  /* expect: r_word_global[2] == 6 */
    r_byte_pointer[2] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[2] == 6 */
    r_word_pointer[2] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[2] == 6 */
    r_byte_rom[2] = order_byte_rom(2, b, w);  /* expect: r_byte_rom[2] == 6 */
    r_word_rom[2] = order_word_rom(2, b, w);  /* expect: r_word_rom[2] == 6 */
    r_byte_w[2] = order_byte_w(b, 0, w);  /* expect: r_byte_w[2] == 6 */
    r_byte_product[2] = order_byte_product(b, 1, w);  /* expect: r_byte_product[2] == 6 */
    r_byte_call[2] = order_byte_call(b, w);  /* expect: r_byte_call[2] == 6 */
    r_word_call[2] = order_word_call(b, w);  /* expect: r_word_call[2] == 6 */
    r_both_calls[2] = order_both_calls(b, w);  /* expect: r_both_calls[2] == 6 */
    r_value[2] = order_value(b, w);  /* expect: r_value[2] == 6 */
    b = -1; w = 255;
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
    b = -1; w = -1;
    gb = b; gw = w;
    r_param[4] = order_param(b, w);  /* expect: r_param[4] == 0 */
    r_global[4] = order_global(b, w);  /* expect: r_global[4] == 0 */
    r_byte_global[4] = order_byte_global(b, w);  /* expect: r_byte_global[4] == 0 */
    r_word_global[4] = order_word_global(b, w);  /* expect: r_word_global[4] == 0 */
    r_byte_pointer[4] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[4] == 0 */
    r_word_pointer[4] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[4] == 0 */
    r_byte_rom[4] = order_byte_rom(4, b, w);  /* expect: r_byte_rom[4] == 0 */
    r_word_rom[4] = order_word_rom(4, b, w);  /* expect: r_word_rom[4] == 0 */
    r_byte_w[4] = order_byte_w(b, 0, w);  /* expect: r_byte_w[4] == 0 */
    r_byte_product[4] = order_byte_product(b, 1, w);  /* expect: r_byte_product[4] == 0 */
    r_byte_call[4] = order_byte_call(b, w);  /* expect: r_byte_call[4] == 0 */
    r_word_call[4] = order_word_call(b, w);  /* expect: r_word_call[4] == 0 */
    r_both_calls[4] = order_both_calls(b, w);  /* expect: r_both_calls[4] == 0 */
    r_value[4] = order_value(b, w);  /* expect: r_value[4] == 0 */
    b = 127; w = 32767;
    gb = b; gw = w;
    r_param[5] = order_param(b, w);  /* expect: r_param[5] == 9 */
    r_global[5] = order_global(b, w);  /* expect: r_global[5] == 9 */
    r_byte_global[5] = order_byte_global(b, w);  /* expect: r_byte_global[5] == 9 */
    r_word_global[5] = order_word_global(b, w);  /* expect: r_word_global[5] == 9 */
    r_byte_pointer[5] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[5] == 9 */
    r_word_pointer[5] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[5] == 9 */
    r_byte_rom[5] = order_byte_rom(5, b, w);  /* expect: r_byte_rom[5] == 9 */
    r_word_rom[5] = order_word_rom(5, b, w);  /* expect: r_word_rom[5] == 9 */
    r_byte_w[5] = order_byte_w(b, 0, w);  /* expect: r_byte_w[5] == 9 */
    r_byte_product[5] = order_byte_product(b, 1, w);  /* expect: r_byte_product[5] == 9 */
    r_byte_call[5] = order_byte_call(b, w);  /* expect: r_byte_call[5] == 9 */
    r_word_call[5] = order_word_call(b, w);  /* expect: r_word_call[5] == 9 */
    r_both_calls[5] = order_both_calls(b, w);  /* expect: r_both_calls[5] == 9 */
    r_value[5] = order_value(b, w);  /* expect: r_value[5] == 9 */
    b = -128; w = -32768;
    gb = b; gw = w;
    r_param[6] = order_param(b, w);  /* expect: r_param[6] == 6 */
    r_global[6] = order_global(b, w);  /* expect: r_global[6] == 6 */
    r_byte_global[6] = order_byte_global(b, w);  /* expect: r_byte_global[6] == 6 */
    r_word_global[6] = order_word_global(b, w);  /* expect: r_word_global[6] == 6 */
    r_byte_pointer[6] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[6] == 6 */
    r_word_pointer[6] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[6] == 6 */
    r_byte_rom[6] = order_byte_rom(6, b, w);  /* expect: r_byte_rom[6] == 6 */
    r_word_rom[6] = order_word_rom(6, b, w);  /* expect: r_word_rom[6] == 6 */
    r_byte_w[6] = order_byte_w(b, 0, w);  /* expect: r_byte_w[6] == 6 */
    r_byte_product[6] = order_byte_product(b, 1, w);  /* expect: r_byte_product[6] == 6 */
    r_byte_call[6] = order_byte_call(b, w);  /* expect: r_byte_call[6] == 6 */
    r_word_call[6] = order_word_call(b, w);  /* expect: r_word_call[6] == 6 */
    r_both_calls[6] = order_both_calls(b, w);  /* expect: r_both_calls[6] == 6 */
    r_value[6] = order_value(b, w);  /* expect: r_value[6] == 6 */
    b = 5; w = 5;
    gb = b; gw = w;
    r_param[7] = order_param(b, w);  /* expect: r_param[7] == 0 */
    r_global[7] = order_global(b, w);  /* expect: r_global[7] == 0 */
    r_byte_global[7] = order_byte_global(b, w);  /* expect: r_byte_global[7] == 0 */
    r_word_global[7] = order_word_global(b, w);  /* expect: r_word_global[7] == 0 */
    r_byte_pointer[7] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[7] == 0 */
    r_word_pointer[7] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[7] == 0 */
    r_byte_rom[7] = order_byte_rom(7, b, w);  /* expect: r_byte_rom[7] == 0 */
    r_word_rom[7] = order_word_rom(7, b, w);  /* expect: r_word_rom[7] == 0 */
    r_byte_w[7] = order_byte_w(b, 0, w);  /* expect: r_byte_w[7] == 0 */
    r_byte_product[7] = order_byte_product(b, 1, w);  /* expect: r_byte_product[7] == 0 */
    r_byte_call[7] = order_byte_call(b, w);  /* expect: r_byte_call[7] == 0 */
    r_word_call[7] = order_word_call(b, w);  /* expect: r_word_call[7] == 0 */
    r_both_calls[7] = order_both_calls(b, w);  /* expect: r_both_calls[7] == 0 */
    r_value[7] = order_value(b, w);  /* expect: r_value[7] == 0 */
    b = 1; w = -1;
    gb = b; gw = w;
    r_param[8] = order_param(b, w);  /* expect: r_param[8] == 6 */
    r_global[8] = order_global(b, w);  /* expect: r_global[8] == 6 */
    r_byte_global[8] = order_byte_global(b, w);  /* expect: r_byte_global[8] == 6 */
    r_word_global[8] = order_word_global(b, w);  /* expect: r_word_global[8] == 6 */
    r_byte_pointer[8] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[8] == 6 */
    r_word_pointer[8] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[8] == 6 */
    r_byte_rom[8] = order_byte_rom(8, b, w);  /* expect: r_byte_rom[8] == 6 */
    r_word_rom[8] = order_word_rom(8, b, w);  /* expect: r_word_rom[8] == 6 */
    r_byte_w[8] = order_byte_w(b, 0, w);  /* expect: r_byte_w[8] == 6 */
    r_byte_product[8] = order_byte_product(b, 1, w);  /* expect: r_byte_product[8] == 6 */
    r_byte_call[8] = order_byte_call(b, w);  /* expect: r_byte_call[8] == 6 */
    r_word_call[8] = order_word_call(b, w);  /* expect: r_word_call[8] == 6 */
    r_both_calls[8] = order_both_calls(b, w);  /* expect: r_both_calls[8] == 6 */
    r_value[8] = order_value(b, w);  /* expect: r_value[8] == 6 */
    b = 127; w = 128;
    gb = b; gw = w;
    r_param[9] = order_param(b, w);  /* expect: r_param[9] == 9 */
    r_global[9] = order_global(b, w);  /* expect: r_global[9] == 9 */
    r_byte_global[9] = order_byte_global(b, w);  /* expect: r_byte_global[9] == 9 */
    r_word_global[9] = order_word_global(b, w);  /* expect: r_word_global[9] == 9 */
    r_byte_pointer[9] = order_byte_pointer(&gb, b, w);  /* expect: r_byte_pointer[9] == 9 */
    r_word_pointer[9] = order_word_pointer(&gw, b, w);  /* expect: r_word_pointer[9] == 9 */
    r_byte_rom[9] = order_byte_rom(9, b, w);  /* expect: r_byte_rom[9] == 9 */
    r_word_rom[9] = order_word_rom(9, b, w);  /* expect: r_word_rom[9] == 9 */
    r_byte_w[9] = order_byte_w(b, 0, w);  /* expect: r_byte_w[9] == 9 */
    r_byte_product[9] = order_byte_product(b, 1, w);  /* expect: r_byte_product[9] == 9 */
    r_byte_call[9] = order_byte_call(b, w);  /* expect: r_byte_call[9] == 9 */
    r_word_call[9] = order_word_call(b, w);  /* expect: r_word_call[9] == 9 */
    r_both_calls[9] = order_both_calls(b, w);  /* expect: r_both_calls[9] == 9 */
    r_value[9] = order_value(b, w);  /* expect: r_value[9] == 9 */
}
