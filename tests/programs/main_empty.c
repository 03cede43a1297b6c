/* Empty function bodies: only the begin and end records and the frame code.
   Functions that are never called, one with empty statements only, and an
   empty main; the initialised data must be untouched when main returns. */

int marker = 0x1234;
unsigned char flag = 0xA5;

static void nothing(void) {}

void only_empty_statements(void) { ; ; ; }

void with_empty_block(void) { { } ; { ; } }

void main(void)
{
}
/* expect: marker == 0x1234 */
/* expect: flag == 0xA5 */
