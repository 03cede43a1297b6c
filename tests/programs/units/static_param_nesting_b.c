/* Divides longs, handing back the dividend for a zero divisor, and halves an int through back_div. */
long back_div(long a, long b);

long ext_div(long a, long b) { return b == 0 ? a : a / b; }

int ext_back(int x) { return (int)back_div(x, 2L); }
