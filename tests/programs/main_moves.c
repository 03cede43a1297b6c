/* Values moved between banked variables and frame slots, every width and
   both directions, a structure through the frame, and a program-memory byte
   read through TABLAT. */

unsigned char g8 = 0x81, r8;
int g16 = -2, r16;
short long g24 = 0x123456, r24;
long g32 = 0x89ABCDEF, r32;
struct rec { unsigned char a; int b; long c; } grec = {1, 2, 3}, rrec;
unsigned char table_byte;
far rom const unsigned char rtable[] = {5, 6, 7};

void main(void)
{
    unsigned char l8;
    int l16, l16b;
    short long l24;
    long l32;
    struct rec lrec;

    l8 = g8;
    r8 = l8;                 /* expect: r8 == 0x81 */
    l16 = g16;
    l16b = l16;
    r16 = l16b;              /* expect: r16 == -2 */
    l24 = g24;
    r24 = l24;               /* expect: r24:24 == 0x123456 */
    l32 = g32;
    r32 = l32;               /* expect: r32 == 0x89ABCDEF */
    lrec = grec;
    rrec = lrec;             /* expect: rrec+1:16 == 2 */
    table_byte = rtable[2];  /* expect: table_byte == 7 */
}
/* expect: rrec:8 == 1 */
/* expect: rrec+3:32 == 3 */
