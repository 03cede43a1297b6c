/* A device header's declarations of the core's registers: the compilers
   declare most of them without volatile, the header with it. A function
   that reads PRODL before the header declares it, writes and reads of the
   registers that a program may change, reads of the others (the stack
   ports in pairs that put FSR1 and FSR2 back), and a product and a
   program-memory read that use PROD and TBLPTR after the program did. */
static unsigned char early(void) { return PRODL; }

#include "device_registers.h"

unsigned char r[20];
unsigned int w[4];
unsigned short long t[2];
volatile unsigned char sink;
unsigned char buf[4] = { 0x11, 0x22, 0x33, 0x44 };
rom unsigned char table[2] = { 9, 8 };

static void stack_ports(void)
{
    sink = POSTINC1; sink = POSTDEC1;
    sink = PREINC1; sink = POSTDEC1;
    sink = PLUSW1; sink = INDF1;
    INDF1 = 0;
    sink = POSTINC2; sink = POSTDEC2;
    sink = PREINC2; sink = POSTDEC2;
    sink = PLUSW2; sink = INDF2;
}

void main(void)
{
    PRODL = 0x12; PRODH = 0x34;
    w[0] = PROD;                          /* expect: w[0] == 0x3412 */
    PRODL = 0x5A;
    r[0] = early();                       /* expect: r[0] == 0x5A */
    PROD = 0x5678;
    r[1] = PRODL; r[2] = PRODH;           /* expect: r[1] == 0x78 */ /* expect: r[2] == 0x56 */
    w[1] = w[0] * r[1];                   /* expect: w[1] == 0x6870 */

    TBLPTR = 0x012345;
    r[3] = TBLPTRL; r[4] = TBLPTRH; r[5] = TBLPTRU;
                                          /* expect: r[3] == 0x45 */ /* expect: r[4] == 0x23 */
                                          /* expect: r[5] == 0x01 */
    TBLPTRU = 0; TBLPTRH = 0x10; TBLPTRL = 0x20;
    t[0] = TBLPTR;                        /* expect: t[0]:24 == 0x001020 */
    TABLAT = 0xA5;
    r[6] = TABLAT;                        /* expect: r[6] == 0xA5 */
    r[7] = table[1];                      /* expect: r[7] == 8 */

    FSR0 = (unsigned) buf;
    r[8] = POSTINC0;                      /* expect: r[8] == 0x11 */
    r[9] = INDF0;                         /* expect: r[9] == 0x22 */
    r[10] = PREINC0;                      /* expect: r[10] == 0x33 */
    r[11] = POSTDEC0;                     /* expect: r[11] == 0x33 */
    POSTINC0 = 0x66;                      /* expect: buf[1] == 0x66 */
    sink = PLUSW0;
    r[12] = FSR0L - (unsigned char) (unsigned) buf;  /* expect: r[12] == 2 */
    FSR0H = 0; FSR0L = 0x40;
    w[2] = FSR0;                          /* expect: w[2] == 0x0040 */

    PCLATH = 0x12; PCLATU = 0x01;
    r[13] = PCLATH; r[14] = PCLATU;       /* expect: r[13] == 0x12 */ /* expect: r[14] == 0x01 */
    PCLATH = 0; PCLATU = 0;
    WREG = 0x3C;
    r[15] = WREG;                         /* expect: r[15] == 0x3C */

    w[3] = FSR2;
    r[16] = (FSR2L == (unsigned char) w[3]) + (FSR2H == (unsigned char) (w[3] >> 8));
                                          /* expect: r[16] == 2 */
    r[17] = (FSR1L == (unsigned char) FSR1) + (FSR1H == (unsigned char) (FSR1 >> 8));
                                          /* expect: r[17] == 2 */
    sink = BSR; sink = STATUS; sink = PCL; sink = STKPTR;
    t[1] = TOS;
    stack_ports();
    PORTB = 0x81;
    r[18] = PORTB;                        /* expect: r[18] == 0x81 */
}
