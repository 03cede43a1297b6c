/* Gives initialisers that do not fit: too many, unbraced, too long, repeated, or on a block-scope
   extern. */
struct s { char a; char b; };
int two[2] = { 1, 2, 3 };
struct s noBraces = 1;
int arr[] = "text";
char small[2] = "abc";
int once = 1;
int once = 2;
void f(void)
{
    extern int e = 1;
}
