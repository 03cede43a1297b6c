/* Frames of a one-byte parameter in f and of 1 + 2 = 3 local bytes in main. */
void f(char c)
{
}

void main(void)
{
  char x;
  int y;
}
