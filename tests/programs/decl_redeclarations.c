/* Objects declared again after their definition keep the type of both
   declarations together: an array's size from whichever declaration
   gave it, a function's prototype from the one that had it. */

int foo[] = { 42, 43 };
extern int foo[];
extern int later[];
int later[3];
int once[] = { 5 };
int once[];
extern int given[2];
int given[];
int rows[][2] = { 1, 2, 3, 4 };
extern int rows[][2];
int guard = 0x1111;

long widen(long x);
long widen();

int size_foo, size_later, size_once, size_given, size_rows;
long widened;

void main(void)
{
    size_foo = sizeof foo;       /* expect: size_foo == 4 */
    size_later = sizeof later;   /* expect: size_later == 6 */
    size_once = sizeof once;     /* expect: size_once == 2 */
    size_given = sizeof given;   /* expect: size_given == 4 */
    size_rows = sizeof rows;     /* expect: size_rows == 8 */
    foo[1] += 1;                 /* expect: foo[0] == 42 */
                                 /* expect: foo[1] == 44 */
    later[2] = -3;               /* expect: later[2] == -3 */
    given[1] = 9;                /* expect: given[1] == 9 */
    rows[1][1] += 10;            /* expect: rows+6:16 == 14 */
                                 /* expect: once[0] == 5 */
                                 /* expect: guard == 0x1111 */
    /* Called before its definition: the argument is converted to the
       prototype's long. */
    widened = widen(2);          /* expect: widened == 0x10002 */
}

long widen(long x) { return x + 0x10000L; }
