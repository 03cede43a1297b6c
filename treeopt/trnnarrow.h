// A narrowing conversion of + - * & | ^ ~, and of << by a constant, keeps
// only low bytes, and those bytes follow from the operands' low bytes
// alone: `(unsigned char)(x & 1)` of a long x is `(unsigned char)x & 1`,
// one byte of work in place of four, and a 32-bit product narrowed to 16
// bits is a 16-bit product. The conversion moves down to the operands,
// through conversions that only widen or narrow, while optimising.
#pragma once

struct pcodell_t;
struct type_node;

// e narrowed to the integer type target, or nullptr where e is not such
// an operation (or reads a volatile object, which is read whole).
pcodell_t *trn_narrowed(pcodell_t *e, const type_node *target, int line, const char *file);

// pointer + integer (integer scaled and of the pointer's difference type)
// where pointer is the address of a named object smaller than 256 bytes,
// or such an address plus an offset: a defined access stays within the
// object (or one past its end), so the whole offset is computed in 8 bits
// and widened, `a[i][k]` adding i * 3 + k in W. Rewrites *pointer to the
// object's address and *integer to the widened offset; false where it does
// not apply.
bool trn_small_object_offset(pcodell_t **pointer, pcodell_t **integer, int line, const char *file);

// A member at offset m of an element at a computed index of a named
// object in data or program memory, `a[i].m`: the offset joins the
// object's address, (&a + m) + i, a constant the linker completes, so the
// code adds only the index. Returns true when the address was rewritten
// (the member's own offset is then 0); false where it does not apply: a
// constant index, a frame object, or anything volatile on the way.
bool trn_member_offset_into_base(pcodell_t *object, int offset, int line, const char *file);
