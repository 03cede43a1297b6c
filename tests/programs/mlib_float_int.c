/* Float comparisons as int values (integer promotion on) and as branches. */
/* options: -Oi */
float a[4] = {1.0, -1.0, 0.5, 2.0};
float b[4] = {1.0, 1.0, -0.5, 3.0};
int r_lt[4], r_gt[4], r_eq[4];
int r_branch[4];

/* expect: r_lt[0] == 0 */
/* expect: r_lt[1] == 1 */
/* expect: r_lt[2] == 0 */
/* expect: r_lt[3] == 1 */
/* expect: r_gt[0] == 0 */
/* expect: r_gt[1] == 0 */
/* expect: r_gt[2] == 1 */
/* expect: r_gt[3] == 0 */
/* expect: r_eq[0] == 1 */
/* expect: r_eq[1] == 0 */
/* expect: r_eq[2] == 0 */
/* expect: r_eq[3] == 0 */
/* expect: r_branch[0] == 3 */
/* expect: r_branch[1] == 1 */
/* expect: r_branch[2] == 2 */
/* expect: r_branch[3] == 1 */
void main(void) {
    unsigned char k;
    for (k = 0; k < 4; k++) {
        r_lt[k] = a[k] < b[k];
        r_gt[k] = a[k] > b[k];
        r_eq[k] = a[k] == b[k];
        if (a[k] < b[k]) r_branch[k] = 1;
        else if (a[k] > b[k]) r_branch[k] = 2;
        else r_branch[k] = 3;
    }
}
