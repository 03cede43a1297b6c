/* Per form, r_FORM makes a compound assignment that leaves a member (or an
   element) of a volatile object as it is, and n_FORM is the same function
   without it: the member is still read and written. */
struct W { unsigned char a; unsigned int w; unsigned char lo : 3; unsigned char e[3]; };
volatile struct W gvw;
void r_local(void) { volatile struct W l; l.a = 1; l.a <<= 0; }
void n_local(void) { volatile struct W l; l.a = 1; }
void r_local2(void) { volatile struct W l; l.a = 1; l.w -= 0; }
void n_local2(void) { volatile struct W l; l.a = 1; }
void r_local_element(void) { volatile struct W l; l.a = 1; l.e[1] |= 0; }
void n_local_element(void) { volatile struct W l; l.a = 1; }
void r_local_array(void) { volatile unsigned char v[3]; v[0] = 1; v[2] += 0; }
void n_local_array(void) { volatile unsigned char v[3]; v[0] = 1; }
void r_param(volatile struct W s) { s.a ^= 0; }
void n_param(volatile struct W s) { }
void r_pointer(volatile struct W *p) { p->e[2] &= 0xFF; }
void n_pointer(volatile struct W *p) { }
void r_global(void) { gvw.w *= 1; }
void n_global(void) { }
void r_global_bitfield(void) { gvw.lo /= 1; }
void n_global_bitfield(void) { }
void r_global_increment(void) { ++gvw.a; }
void n_global_increment(void) { }

void main(void) { }
