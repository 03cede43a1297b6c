/* Per form, r_FORM reads a volatile object whose value nobody needs and
   n_FORM is the same function without that read. */
struct S { volatile unsigned char a; unsigned char b; };
/* The object itself is not volatile: the qualifier of its member a alone keeps the reads below. */
struct S gs;
/* Since out is not volatile, a store to it that is overwritten at once may go, but the volatile
   read that fed it must stay. */
unsigned char out, x;

void r_local(void) { volatile unsigned char v = 1; out = v; out = 1; }
void n_local(void) { volatile unsigned char v = 1; out = 1; }
/* The n_ form keeps one read, so the pair differs by the second alone; reusing the first value for
   both stores would lose the expected extra word. */
void r_local_twice(void) { volatile unsigned char v = 1; out = v; out = v; }
void n_local_twice(void) { volatile unsigned char v = 1; out = v; }
/* The body is empty, so neither outcome of the test matters and only the read of v is left to
   keep. */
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


/* Statements that only read: the value of the read is not used at all. */
struct W { unsigned char a; volatile unsigned int w; };
struct W gw;
volatile unsigned char g1;
volatile unsigned int g2;
/* An unsigned short long has 3 bytes, so its read must add at least three words. */
volatile unsigned short long g3;
volatile unsigned long g4;
volatile unsigned int ga[3];
volatile unsigned long *gp;
unsigned char gi;
void r_stmt_local(void) { volatile unsigned char v = 1; v; }
void n_stmt_local(void) { volatile unsigned char v = 1; }
void r_stmt_local2(void) { volatile unsigned int v = 1; v; }
void n_stmt_local2(void) { volatile unsigned int v = 1; }
void r_stmt_local3(void) { volatile unsigned short long v = 1; (void)v; }
void n_stmt_local3(void) { volatile unsigned short long v = 1; }
void r_stmt_local4(void) { volatile unsigned long v = 1; v; }
void n_stmt_local4(void) { volatile unsigned long v = 1; }
void r_stmt_param4(volatile unsigned long p) { p; }
void n_stmt_param4(volatile unsigned long p) { }
void r_stmt_static(void) { g1; }
void n_stmt_static(void) { }
void r_stmt_static2(void) { (void)g2; }
void n_stmt_static2(void) { }
void r_stmt_static3(void) { g3; }
void n_stmt_static3(void) { }
void r_stmt_static4(void) { (void)g4; }
void n_stmt_static4(void) { }
void r_stmt_member(void) { gw.w; }
void n_stmt_member(void) { }
void r_stmt_local_member(void) { struct W l; l.w = 1; l.w; }
void n_stmt_local_member(void) { struct W l; l.w = 1; }
/* The n_ form names only the index, which is not volatile; the two bytes of the element make the
   required difference. */
void r_stmt_element(void) { ga[gi]; }
void n_stmt_element(void) { gi; }
void r_stmt_pointer4(void) { *gp; }
void n_stmt_pointer4(void) { }
/* The comma binds more loosely than the assignment, so this is g2, (gi = 1): the left operand is
   read and its value dropped. */
void r_stmt_comma(void) { g2, gi = 1; }
void n_stmt_comma(void) { gi = 1; }
/* The value stored is the one just read, yet both bytes of v must still be read. */
void r_stmt_self(void) { volatile unsigned int v = 1; v = v; }
void n_stmt_self(void) { volatile unsigned int v = 1; }
void r_stmt_self_member(void) { struct W l; l.w = 1; l.w = l.w; }
void n_stmt_self_member(void) { struct W l; l.w = 1; }
/* lo and hi fill one byte together (3 + 5 bits), so reading either is a one-byte access. */
struct BF { unsigned char x; volatile unsigned char lo : 3; volatile unsigned char hi : 5; };
struct BF gbf;
/* Here the whole object is volatile, so a counts as well as w. */
volatile struct W gvw;
void r_stmt_bitfield(void) { gbf.hi; }
void n_stmt_bitfield(void) { }
void r_stmt_local_bitfield(void) { struct BF l; l.x = 1; (void)l.lo; }
void n_stmt_local_bitfield(void) { struct BF l; l.x = 1; }
void r_stmt_volatile_member(void) { gvw.w; }
void n_stmt_volatile_member(void) { }
/* Naming the structure reads all of it: 1 byte of a and 2 of w, so at least three more words. */
void r_stmt_volatile_struct(void) { gvw; }
void n_stmt_volatile_struct(void) { }

/* No form is called from here, as the pairs are compared by their code size in the object and not
   by running them. */
void main(void) { }
