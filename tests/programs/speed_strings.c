/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
char buf[32]; unsigned char len; signed char cmp;
char src[] = "hello, world"; char other[] = "hello, there";
unsigned char my_strlen(const char *s) { unsigned char n = 0; while (*s++) n++; return n; }
void my_strcpy(char *d, const char *s) { while ((*d++ = *s++) != 0) ; }
signed char my_strcmp(const char *a, const char *b) {
  while (*a && *a == *b) { a++; b++; }
  return (signed char)(*a - *b);
}
void main(void) {
  my_strcpy(buf, src); len = my_strlen(buf); cmp = my_strcmp(buf, other);
}
/* expect: len == 12 */
/* expect: cmp == 3 */
