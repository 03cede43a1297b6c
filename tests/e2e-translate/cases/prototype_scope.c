/* Uses parameter names within their own prototypes, and repeats one in g. */
void f(unsigned int j, char d[sizeof(j)]);
void g(int a, long a);
int n;
/* n is the char parameter here, hiding the global int, so the bound is 1. */
void h(char n, char d[sizeof n]);
