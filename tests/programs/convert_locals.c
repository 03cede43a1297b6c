/* Conversions with locals and parameters: frame slots as sources and as
   destinations, and bytes computed in W (sums of chars, done in 8 bits)
   widened into globals and into the frame. */

char ca = 0x40, cb = 0x41;          /* their sum is 0x81: negative as a char */
char cc = 0x10, cd = 0x20;          /* 0x30: positive */
unsigned char ua = 0xF0, ub = 0x0F; /* 0xFF */

int w_neg, w_pos, w_frame_neg, w_frame_pos, w_frame_u, w_param;
short long s_w_neg, s_w_pos, s_frame;
long l_w_neg, l_w_pos, l_frame_c, l_frame_i, l_frame_s, l_param;
unsigned long ul_w;
char c_frame_from_long;
int i_frame_from_long;
short long s_frame_from_long;
int w_byte_kept;

static long widen_char(char c) { return c; }
static long widen_int(int i) { return i; }
static int widen_uchar(unsigned char u) { return u; }
static char narrow_long(long l) { return l; }

void main(void)
{
    char c;
    unsigned char u;
    int i;
    short long s;
    long l;

    /* Sign extension of a byte in W into memory. */
    w_neg = (char)(ca + cb);          /* expect: w_neg == 0xFF81 */
    w_pos = (char)(cc + cd);          /* expect: w_pos == 0x0030 */
    s_w_neg = (char)(ca + cb);        /* expect: s_w_neg:24 == 0xFFFF81 */
    s_w_pos = (char)(cc + cd);        /* expect: s_w_pos:24 == 0x000030 */
    l_w_neg = (char)(ca + cb);        /* expect: l_w_neg == 0xFFFFFF81 */
    l_w_pos = (char)(cc + cd);        /* expect: l_w_pos == 0x00000030 */
    ul_w = (unsigned char)(ua + ub);  /* expect: ul_w == 0x000000FF */

    /* The same into frame slots, copied out afterwards. */
    i = (char)(ca + cb);
    w_frame_neg = i;                  /* expect: w_frame_neg == 0xFF81 */
    i = (char)(cc + cd);
    w_frame_pos = i;                  /* expect: w_frame_pos == 0x0030 */
    i = (unsigned char)(ua + ub);
    w_frame_u = i;                    /* expect: w_frame_u == 0x00FF */
    /* W still holds the sum after the frame store: it is stored again. */
    c = ca + cb;
    i = c;
    w_byte_kept = i + c;              /* expect: w_byte_kept == 0xFF02 */

    /* Frame sources widened into frame destinations. */
    c = -2;
    l = c;
    l_frame_c = l;                    /* expect: l_frame_c == -2 */
    i = -32768;
    l = i;
    l_frame_i = l;                    /* expect: l_frame_i == 0xFFFF8000 */
    s = 0x800001;
    l = s;
    l_frame_s = l;                    /* expect: l_frame_s == 0xFF800001 */
    u = 0x80;
    s = u;
    s_frame = s;                      /* expect: s_frame:24 == 0x000080 */

    /* Frame sources narrowed. */
    l = 0x12345678;
    c = l;
    c_frame_from_long = c;            /* expect: c_frame_from_long == 0x78 */
    i = l;
    i_frame_from_long = i;            /* expect: i_frame_from_long == 0x5678 */
    s = l;
    s_frame_from_long = s;            /* expect: s_frame_from_long:24 == 0x345678 */

    /* Parameters and return values converted. */
    l_param = widen_char(-128) + widen_int(-1);  /* expect: l_param == -129 */
    w_param = widen_uchar(0xFF) + narrow_long(0x01FF0080);  /* expect: w_param == 0x007F */
}
