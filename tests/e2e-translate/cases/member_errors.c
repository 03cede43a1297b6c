/* Combines initialised flexible arrays, invalid bit-field widths and redeclarations with
   conflicting array bounds. */
struct flexible { char c; char p[]; } a = { 1, "wx" };
struct widths { char named:0; char negative:-1; char :-2; char b; } w;
union unnamed { char :3; } u = { 1 };
int sized[2] = { 1, 2 };
extern int sized[3];
int rows[2][3];
extern int rows[2][4];
