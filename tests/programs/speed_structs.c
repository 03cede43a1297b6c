/* One of the small programs the cycle benchmark times: inputs the compiler cannot work out ahead, results checked. */
struct pt { int x, y; unsigned char tag; };
volatile int vx = 3, vy = 4;
struct pt p[4]; int total;
void move(struct pt *q, int dx, int dy) { q->x += dx; q->y += dy; q->tag++; }
void main(void) {
  unsigned char i; int t = 0;
  for (i = 0; i < 4; i++) { p[i].x = vx * i; p[i].y = vy; p[i].tag = i; }
  for (i = 0; i < 4; i++) move(&p[i], 1, -1);
  for (i = 0; i < 4; i++) t += p[i].x + p[i].y + p[i].tag;
  total = t;
}
/* expect: total == 44 */
