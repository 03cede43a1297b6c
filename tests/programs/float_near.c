/* Floats in the access bank with access-bank results: x++ and x-- as
   values (the old value to the result), a quotient of a near float by a
   constant and by a frame float. Values: a step that rounds to even
   (8388607.5 + 1), a signed zero stepped down, a quotient that rounds. */
/* modes: traditional */

#pragma udata access float_near_data
near float nx, ny, nz, nr1, nr2, nq1, nq2;
#pragma udata
float r1, r2, x_after, y_after, q1, q2;

/* expect: r1:32 == 0x4AFFFFFF */
/* expect: x_after:32 == 0x4B000000 */
/* expect: r2:32 == 0x80000000 */
/* expect: y_after:32 == 0xBF800000 */
/* expect: q1:32 == 0x3EAAAAAB */
/* expect: q2:32 == 0xFF800000 */

void quotients(void) {
    float pad = 2.0;
    float zero = 0.0;
    nq1 = nz / 3.0;
    nz = -7.5;
    nq2 = nz / zero;
    q1 = nq1;
    q2 = nq2;
}

void main(void) {
    nx = 8388607.5;
    ny = -0.0;
    nz = 1.0;
    nr1 = nx++;
    nr2 = ny--;
    r1 = nr1;
    r2 = nr2;
    x_after = nx;
    y_after = ny;
    quotients();
}
