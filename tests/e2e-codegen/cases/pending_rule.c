/* Statements whose rules of the non-extended grammar were the last to get
   their actions: the first one still without its action stops the unit. */
struct flags { unsigned a : 3; unsigned b : 5; };

void main(void)
{
  int i = 5;
  long l = 7, m = 9;
  float f = 1.5f;
  struct flags s;
  i--;
  l = l * m;
  f = f + f;
  s.b = i;
  s.a += 2;
}
