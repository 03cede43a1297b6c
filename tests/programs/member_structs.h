/* The structures of the member programs: one of each size (1, 2, 3, 4 and 7
   bytes, so that a whole structure is read through each width of
   indirection) and one with a member of every width. */

struct s1 { char a; };
struct s2 { char a; char b; };
struct s3 { char a; int b; };
struct s4 { int a; char b; char c; };
struct sx { char a; long b; int c; };
struct wide { char c; int i; short long s; long l; struct sx x; };
