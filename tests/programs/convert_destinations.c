/* Widened and narrowed values stored into every kind of destination:
   through pointers, into structure members and array elements; sources in
   program memory; constants converted by a cast. */

struct record {
    char tag;
    long total;
    int word;
    short long mid;
};

char sc = -100;                      /* 0x9C */
unsigned char uc = 0x9C;
int si = -1000;                      /* 0xFC18 */
unsigned int ui = 0xFC18;
short long ssl = -100000;            /* 0xFE7960 */
rom char rom_c = -2;
rom unsigned int rom_u = 0x8001;
far rom short long far_rom_s = 0x800000;

long l_target, l_via_pointer_u;
int i_target;
short long s_target;
struct record rec;
long longs[3];
int ints[2];
long l_rom_c, l_rom_u, l_far_rom_s;
int i_rom_c;
int k_narrowed, k_signed, k_unsigned;
long k_long;
unsigned char k_byte;

void main(void)
{
    long *lp = &l_target;
    int *ip = &i_target;
    short long *sp = &s_target;

    *lp = sc;                  /* expect: l_target == -100 */
    *ip = uc;                  /* expect: i_target == 0x009C */
    *sp = si;                  /* expect: s_target:24 == 0xFFFC18 */
    lp = &l_via_pointer_u;
    *lp = ui;                  /* expect: l_via_pointer_u == 0x0000FC18 */

    rec.tag = ssl;             /* expect: rec:8 == 0x60 */
    rec.total = sc;            /* expect: rec+1:32 == 0xFFFFFF9C */
    rec.word = ssl;            /* expect: rec+5:16 == 0x7960 */
    rec.mid = uc;              /* expect: rec+7:24 == 0x00009C */

    longs[0] = si;             /* expect: longs[0] == -1000 */
    longs[1] = ui;             /* expect: longs[1] == 0xFC18 */
    longs[2] = ssl;            /* expect: longs[2] == -100000 */
    ints[0] = sc;              /* expect: ints[0] == -100 */
    ints[1] = uc;              /* expect: ints[1] == 0x9C */

    l_rom_c = rom_c;           /* expect: l_rom_c == -2 */
    i_rom_c = rom_c;           /* expect: i_rom_c == -2 */
    l_rom_u = rom_u;           /* expect: l_rom_u == 0x00008001 */
    l_far_rom_s = far_rom_s;   /* expect: l_far_rom_s == 0xFF800000 */

    k_narrowed = (char)0x1280;           /* expect: k_narrowed == 0xFF80 */
    k_signed = (signed char)0xFF;        /* expect: k_signed == -1 */
    k_unsigned = (unsigned char)-1;      /* expect: k_unsigned == 0x00FF */
    k_long = (int)0x89ABCDEF;            /* expect: k_long == 0xFFFFCDEF */
    k_byte = 0x1234;                     /* expect: k_byte == 0x34 */
}
