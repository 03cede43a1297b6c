/* The third unit of units_overlay_params.c: called from the second one. */
int bias(int v, char shift)
{
    int moved;
    moved = v << shift;
    return moved - v;
}
