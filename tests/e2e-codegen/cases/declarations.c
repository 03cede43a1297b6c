/* Declarations with no function at all, which must still compile to an object. */
int a = 5;
rom char r[3] = {1, 2, 3};
char b;
