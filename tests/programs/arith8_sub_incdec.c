/* 8-bit subtraction and ++/-- on globals, array bytes and a local. */
unsigned char a = 10, b = 3, c, d, e, f, g, h;
unsigned char post_old, pre_new, cnt = 5, big = 0xFF;
unsigned char arr[2] = { 7, 0 };
unsigned char local_out, local_post;

/* expect: c == 7 */
/* expect: d == 249 */
/* expect: e == 9 */
/* expect: f == 11 */
/* expect: g == 245 */
/* expect: h == 5 */
/* expect: post_old == 5 */
/* expect: pre_new == 7 */
/* expect: cnt == 7 */
/* expect: big == 0 */
/* expect: arr[0] == 6 */
/* expect: arr[1] == 255 */
/* expect: local_post == 20 */
/* expect: local_out == 17 */

void main(void)
{
    unsigned char x = a + a;
    c = a - b;                   /* memory minus memory */
    d = b - a;                   /* wraps modulo 256 */
    e = a - 1;
    f = a - (unsigned char)255;  /* x - 0xFF is x + 1 */
    g = (unsigned char)255 - a;  /* the complement of a */
    h = a - 5;
    post_old = cnt++;
    pre_new = ++cnt;
    big++;                       /* wraps to 0 */
    arr[0]--;
    arr[1]--;                    /* wraps to 255 */
    local_post = x--;
    --x;
    local_out = x - 1;
}
