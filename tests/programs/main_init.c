/* Automatic aggregates with initialisers: an array with 0x00 and 0xFF
   bytes, a structure, and a character array from a string literal, each
   filled in the frame, then copied out to globals. */

struct pair {
    unsigned char a;
    int b;
    long c;
};

unsigned char copy_arr[5];
unsigned char copy_a;
int copy_b;
long copy_c;
char copy_s[4];

void main(void)
{
    unsigned char arr[5] = {1, 2, 0x80, 0xFF, 0};
    struct pair pr = {7, 0x1234, -2};
    char s[4] = "xyz";

    copy_arr[0] = arr[0];
    copy_arr[1] = arr[1];
    copy_arr[2] = arr[2];
    copy_arr[3] = arr[3];
    copy_arr[4] = arr[4];
    copy_a = pr.a;
    copy_b = pr.b;
    copy_c = pr.c;
    copy_s[0] = s[0];
    copy_s[1] = s[1];
    copy_s[2] = s[2];
    copy_s[3] = s[3];
}
/* expect: copy_arr[0] == 1 */
/* expect: copy_arr[1] == 2 */
/* expect: copy_arr[2] == 0x80 */
/* expect: copy_arr[3] == 0xFF */
/* expect: copy_arr[4] == 0 */
/* expect: copy_a == 7 */
/* expect: copy_b == 0x1234 */
/* expect: copy_c == -2 */
/* expect: copy_s[0] == 120 */
/* expect: copy_s[1] == 121 */
/* expect: copy_s[2] == 122 */
/* expect: copy_s[3] == 0 */
