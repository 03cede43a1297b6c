/* Three units with -sco: overlay locals and static parameters in each.
   The caller here assigns the parameter aliases of a function of the
   second unit, which calls back into this one and into the third; the
   temporaries of an expression stay live across calls into the other
   units, whose temporaries share their overlaid section. */
/* options: -sco */
/* units: units/overlay_params_b.c units/overlay_params_c.c */

int scale(int v, char by);
long mix(long a, int b);

int r_scale, r_expr;
long r_mix;

int step(int x)
{
    int twice;
    twice = x + x;
    return twice + 1;
}

void main(void)
{
    int local;
    local = 7;
    r_scale = scale(local, 3);
    r_mix = mix(100000, local);
    r_expr = scale(2, 5) + step(local) * scale(1, 2);
}
/* expect: r_scale == 28 */
/* expect: r_mix == 100075 */
/* expect: r_expr == 126 */
/* expect: scale_calls == 4 */
