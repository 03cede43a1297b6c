/* Per form, r_FORM reads a volatile object whose value nobody needs and
   n_FORM is the same function without that read. */
struct S { volatile unsigned char a; unsigned char b; };
struct S gs;
unsigned char out, x;

void r_local(void) { volatile unsigned char v = 1; out = v; out = 1; }
void n_local(void) { volatile unsigned char v = 1; out = 1; }
void r_local_twice(void) { volatile unsigned char v = 1; out = v; out = v; }
void n_local_twice(void) { volatile unsigned char v = 1; out = v; }
void r_local_bit(void) { volatile unsigned char v = 1; if (v & 4) { } }
void n_local_bit(void) { volatile unsigned char v = 1; }
void r_param(volatile unsigned char p) { out = p; out = 1; }
void n_param(volatile unsigned char p) { out = 1; }
void r_second_param(unsigned char q, volatile unsigned char p) { out = p; out = q; }
void n_second_param(unsigned char q, volatile unsigned char p) { out = q; }
void r_static(void) { static volatile unsigned char s; out = s; out = 1; }
void n_static(void) { static volatile unsigned char s; out = 1; }
void r_member(void) { out = gs.a; out = 1; }
void n_member(void) { out = 1; }
void r_member_twice(void) { out = gs.a; out = gs.a; }
void n_member_twice(void) { out = gs.a; }
void r_local_member(void) { struct S l; l.a = 1; out = l.a; out = 2; }
void n_local_member(void) { struct S l; l.a = 1; out = 2; }
void r_local_element(void) { volatile unsigned char a[2]; a[1] = 1; out = a[1]; out = 2; }
void n_local_element(void) { volatile unsigned char a[2]; a[1] = 1; out = 2; }
void r_pointer(volatile unsigned char *p) { out = *p; out = 1; }
void n_pointer(volatile unsigned char *p) { out = 1; }

void main(void) { }
