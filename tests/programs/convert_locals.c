/* Conversions with locals and parameters: frame slots as sources and as
   destinations, bytes read through pointers (they pass through W) widened
   into globals and into the frame, and arguments and results converted. */

char c_neg = -127, c_pos = 0x7F;        /* 0x81 and 0x7F */
unsigned char u_max = 0xFF;
char *p_neg = &c_neg, *p_pos = &c_pos;
unsigned char *p_umax = &u_max;

int w_neg, w_pos, w_frame_neg, w_frame_pos, w_frame_u;
short long s_w_neg, s_w_pos, s_frame;
long l_w_neg, l_w_pos, l_frame_c, l_frame_i, l_frame_s, l_param_c, l_param_i;
unsigned long ul_w;
char c_frame_from_long;
int i_frame_from_long, i_param_u, i_result_narrow, i_frame_result;
short long s_frame_from_long, s_result_narrow;
long l_result_narrow;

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

    /* A byte in W widened into memory. */
    w_neg = *p_neg;                   /* expect: w_neg == 0xFF81 */
    w_pos = *p_pos;                   /* expect: w_pos == 0x007F */
    s_w_neg = *p_neg;                 /* expect: s_w_neg:24 == 0xFFFF81 */
    s_w_pos = *p_pos;                 /* expect: s_w_pos:24 == 0x00007F */
    l_w_neg = *p_neg;                 /* expect: l_w_neg == 0xFFFFFF81 */
    l_w_pos = *p_pos;                 /* expect: l_w_pos == 0x0000007F */
    ul_w = *p_umax;                   /* expect: ul_w == 0x000000FF */

    /* The same into frame slots, copied out afterwards. */
    i = *p_neg;
    w_frame_neg = i;                  /* expect: w_frame_neg == 0xFF81 */
    i = *p_pos;
    w_frame_pos = i;                  /* expect: w_frame_pos == 0x007F */
    i = *p_umax;
    w_frame_u = i;                    /* expect: w_frame_u == 0x00FF */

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
    l_param_c = widen_char(-128);     /* expect: l_param_c == -128 */
    l_param_i = widen_int(-1);        /* expect: l_param_i == -1 */
    i_param_u = widen_uchar(0xFF);    /* expect: i_param_u == 0x00FF */
    /* A char result arrives in W. */
    i_result_narrow = narrow_long(0x01FF0080);  /* expect: i_result_narrow == -128 */
    s_result_narrow = narrow_long(0x7F);        /* expect: s_result_narrow:24 == 0x00007F */
    l_result_narrow = narrow_long(-1);          /* expect: l_result_narrow == -1 */
    i = narrow_long(0x180);
    i_frame_result = i;                         /* expect: i_frame_result == 0xFF80 */
}
