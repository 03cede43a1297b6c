/* The core's special function registers declared the way device headers
   declare them: every one volatile, in the access bank; the pairs as
   unsigned (int), the three-byte ones as unsigned short long. */
extern volatile near unsigned char BSR;
extern volatile near unsigned char STATUS;
extern volatile near unsigned char WREG;
extern volatile near unsigned FSR0;
extern volatile near unsigned char FSR0L;
extern volatile near unsigned char FSR0H;
extern volatile near unsigned char INDF0;
extern volatile near unsigned char PREINC0;
extern volatile near unsigned char POSTINC0;
extern volatile near unsigned char POSTDEC0;
extern volatile near unsigned char PLUSW0;
extern volatile near unsigned FSR1;
extern volatile near unsigned char FSR1L;
extern volatile near unsigned char FSR1H;
extern volatile near unsigned char INDF1;
extern volatile near unsigned char PREINC1;
extern volatile near unsigned char POSTINC1;
extern volatile near unsigned char POSTDEC1;
extern volatile near unsigned char PLUSW1;
extern volatile near unsigned FSR2;
extern volatile near unsigned char FSR2L;
extern volatile near unsigned char FSR2H;
extern volatile near unsigned char INDF2;
extern volatile near unsigned char PREINC2;
extern volatile near unsigned char POSTINC2;
extern volatile near unsigned char POSTDEC2;
extern volatile near unsigned char PLUSW2;
extern volatile near unsigned PROD;
extern volatile near unsigned char PRODL;
extern volatile near unsigned char PRODH;
extern volatile near unsigned short long TBLPTR;
extern volatile near unsigned char TBLPTRL;
extern volatile near unsigned char TBLPTRH;
extern volatile near unsigned char TBLPTRU;
extern volatile near unsigned char TABLAT;
extern volatile near unsigned char PCL;
extern volatile near unsigned char PCLATH;
extern volatile near unsigned char PCLATU;
extern volatile near unsigned short long TOS;
extern volatile near unsigned char STKPTR;
/* A peripheral register the compilers do not declare themselves. */
extern volatile near unsigned char PORTB;
