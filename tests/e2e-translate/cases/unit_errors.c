/*
 * Names as interrupt routines an undefined name, functions with a result or a parameter, and an
 * object; also leaves statics undefined or unused.
 */
#pragma interrupt missing
int value(void);
#pragma interrupt value
void param(int x);
#pragma interrupt param
unsigned char object;
#pragma interrupt object
static void never(void);
static void unused(void) { }
static void used(void);
void main(void)
{
    used();
}
