/* Static parameters (-sco) with callees and helpers in another unit: a
   call of a function defined there whose argument calls it again, and a
   function of this unit whose argument calls a function there that calls
   back into this one. Nothing in this unit tells what the other unit's
   functions call. */
/* options: -sco */
/* units: units/static_param_nesting_b.c */

long ext_div(long a, long b);
int ext_back(int x);

long back_div(long a, long b) { return b == 0 ? a : a / b; }

long r_ext, r_back, r_ext_var;
long v7 = 7, v3 = 3;

void main(void)
{
    r_ext = ext_div(ext_div(100L, 7L), 3L);
    r_ext_var = ext_div(ext_div(1000L, v7), v3);
    r_back = back_div((long)ext_back(60), v7);
}
/* expect: r_ext == 4 */
/* expect: r_ext_var == 47 */
/* expect: r_back == 4 */
