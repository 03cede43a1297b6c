/* Stores through pointers to data memory (the destination addressed by
   FSR0): constants of every shape, variables and locals of 8, 16, 24 and 32
   bits, and members of structures reached through pointers kept in globals
   and in locals. (A value computed in W and stored through a pointer is in
   assign_chain.c.) */

struct item { char tag; int count; long total; char flag; };

char b_zero, b_ones, b_const, b_var, b_local, b_member;
int w_zero, w_low, w_high, w_ones, w_small, w_const, w_var, w_local, w_zext, w_member;
int w_from_frame_ptr, w_read_frame_ptr;
short long t_var, t_local, t_const, t_neg;
long q_var, q_local, q_const, q_float;
char src8 = 0x3C;
unsigned char usrc8 = 0x9A;
int src16 = 0x5AA5;
short long src24 = 0x13579B;
long src32 = 0x2468ACE0;
struct item items[2];
struct item *item_ptr;
char read_member;

void main(void)
{
    char *p8;
    int *p16;
    short long *p24;
    long *p32;
    float *pf;
    char c = -9;
    int i = -300;
    short long s = 0x7F0102;
    long l = -100000;
    unsigned char u = 0xF1;
    struct item *local_item;

    p8 = &b_zero;   *p8 = 0;           /* expect: b_zero == 0 */
    p8 = &b_ones;   *p8 = 0xFF;        /* expect: b_ones == -1 */
    p8 = &b_const;  *p8 = 0x42;        /* expect: b_const == 0x42 */
    p8 = &b_var;    *p8 = src8;        /* expect: b_var == 0x3C */
    p8 = &b_local;  *p8 = c;           /* expect: b_local == -9 */

    p16 = &w_zero;  *p16 = 0;          /* expect: w_zero == 0 */
    p16 = &w_low;   *p16 = 0x00FF;     /* expect: w_low == 0x00FF */
    p16 = &w_high;  *p16 = 0xFF00;     /* expect: w_high == 0xFF00 */
    p16 = &w_ones;  *p16 = 0xFFFF;     /* expect: w_ones == 0xFFFF */
    p16 = &w_small; *p16 = 0x0012;     /* expect: w_small == 0x0012 */
    p16 = &w_const; *p16 = 0x1234;     /* expect: w_const == 0x1234 */
    p16 = &w_var;   *p16 = src16;      /* expect: w_var == 0x5AA5 */
    p16 = &w_local; *p16 = i;          /* expect: w_local == -300 */
    p16 = &w_zext;  *p16 = u;          /* expect: w_zext == 0x00F1 */

    p24 = &t_var;   *p24 = src24;      /* expect: t_var:24 == 0x13579B */
    p24 = &t_local; *p24 = s;          /* expect: t_local:24 == 0x7F0102 */
    p24 = &t_const; *p24 = 0x00FF80;   /* expect: t_const:24 == 0x00FF80 */
    p24 = &t_neg;   *p24 = -1;         /* expect: t_neg:24 == 0xFFFFFF */

    p32 = &q_var;   *p32 = src32;      /* expect: q_var == 0x2468ACE0 */
    p32 = &q_local; *p32 = l;          /* expect: q_local == -100000 */
    p32 = &q_const; *p32 = 0xFF0000FF; /* expect: q_const == 0xFF0000FF */
    pf = (float *)&q_float;
    *pf = -2.0;                        /* expect: q_float == 0xC0000000 */

    item_ptr = &items[1];
    item_ptr->tag = usrc8;             /* expect: items+8:8 == 0x9A */
    item_ptr->total = src32;           /* expect: items+11:32 == 0x2468ACE0 */
    item_ptr->flag = 1;
    b_member = items[1].flag;          /* expect: b_member == 1 */
    items[0].count = 0x7777;
    item_ptr = &items[0];
    item_ptr->count = 0;
    w_member = items[0].count;         /* expect: w_member == 0 */
    item_ptr->count = src16;           /* expect: items+1:16 == 0x5AA5 */
    item_ptr->tag = src8;              /* expect: items+0:8 == 0x3C */
    read_member = item_ptr->tag;       /* expect: read_member == 0x3C */
    local_item = &items[1];
    items[1].count = 0x6666;
    local_item->count = 0;
    w_from_frame_ptr = items[1].count; /* expect: w_from_frame_ptr == 0 */
    local_item->flag = c;              /* expect: items+15:8 == -9 */
    local_item->count = 0x0101;        /* expect: items+9:16 == 0x0101 */
    w_read_frame_ptr = local_item->count; /* expect: w_read_frame_ptr == 0x0101 */
}
