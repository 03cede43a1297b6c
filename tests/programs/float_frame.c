/* Floats in the stack frame away from offset 0: x++ and x-- as values and as
   statements walk the four frame bytes by offset (the old value to the
   result, the new one back into the frame), and a float in data memory
   divided by a frame float. The neighbouring frame floats must stay as they
   were; the same for frame floats declared near (the steps reach them
   through 8-bit addresses), one of them alone at offset 0. Values: a signed
   zero stepped down, a quotient that needs all 24 bits, one that
   overflows. */

float r_post_inc, r_post_dec, x_after, y_after, pad_after;
float big = 16777215.0, huge = 3e38;
float q_exact, q_over, q_pad;
float n_post_inc, n_post_dec, nx_after, ny_after, nz_after, w_after;

/* expect: r_post_inc:32 == 0x40200000 */
/* expect: x_after:32 == 0x40900000 */
/* expect: r_post_dec:32 == 0x80000000 */
/* expect: y_after:32 == 0xC0000000 */
/* expect: pad_after:32 == 0x40400000 */
/* expect: q_exact:32 == 0x4BFFFFFF */
/* expect: q_over:32 == 0x7F800000 */
/* expect: q_pad:32 == 0x3F800000 */
/* expect: n_post_inc:32 == 0x40200000 */
/* expect: nx_after:32 == 0x40900000 */
/* expect: n_post_dec:32 == 0x80000000 */
/* expect: ny_after:32 == 0xC0000000 */
/* expect: nz_after:32 == 0x40000000 */
/* expect: w_after:32 == 0x40200000 */

/* The steps of the frame floats x and y, into the four results. */
#define STEPS(POST_INC, POST_DEC, X_AFTER, Y_AFTER)     \
    POST_INC = x++;                                    \
    x++;                                               \
    POST_DEC = y--;                                    \
    y--;                                               \
    X_AFTER = x;                                       \
    Y_AFTER = y;

void steps(void) {
    float pad = 3.0;
    float x = 2.5;
    float y = -0.0;
    STEPS(r_post_inc, r_post_dec, x_after, y_after)
    pad_after = pad;
}

void quotients(void) {
    float pad = 1.0;
    float half = 0.5;
    float quarter = 0.25;
    q_exact = big / half;
    q_over = huge / quarter;
    q_pad = pad;
}

void near_steps(void) {
    near float z = 3.0;
    near float x = 2.5;
    near float y = -0.0;
    z--;
    STEPS(n_post_inc, n_post_dec, nx_after, ny_after)
    nz_after = z;
}

void near_alone(void) {
    near float w = 1.5;
    w++;
    w_after = w;
}

void main(void) {
    steps();
    quotients();
    near_steps();
    near_alone();
}
