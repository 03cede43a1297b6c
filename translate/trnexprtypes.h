// Type and operand predicates shared by the expression translators.
#pragma once

struct pcodell_t;
struct type_node;
struct tag_record;

bool trn_is_arithmetic(const type_node *type);  // char, int family, float, double
bool trn_is_integral(const type_node *type);    // char, int family
bool trn_is_floating(const type_node *type);
bool trn_is_pointer(const type_node *type);
bool trn_is_array(const type_node *type);
bool trn_is_void(const type_node *type);
bool trn_is_struct_or_union(const type_node *type);
// A structure or union copied by value (assigned, passed or returned) is
// copied one byte per instruction: one larger than TRN_MAX_COPY_BYTES is
// error 1523, and true is returned.
#define TRN_MAX_COPY_BYTES 0xFFFF
bool trn_refuse_large_copy(const type_node *type);
bool trn_is_signed(const type_node *type);  // a signed basic type
bool trn_is_volatile_type(const type_node *type);
// A copy of target for the value of `from` converted to it: volatile when
// from is a read of a volatile object (an indirection) that the conversion
// only retypes, so that later phases still see the read as one that must
// happen as written.
type_node *trn_converted_read_type(const pcodell_t *from, const type_node *target);
bool trn_is_const_type(const type_node *type);

// The tag of a struct or union type, else null.
tag_record *trn_su_tag(const type_node *type);
// A struct or union type without a definition (its size is unknown).
bool trn_is_undefined_su(const type_node *type);
// A struct or union pointee without a definition (its size is unknown).
bool trn_is_undefined_su_pointee(const type_node *pointer);
// Message 1207 with the tag's name when trn_is_undefined_su_pointee holds.
bool trn_report_undefined_pointee(const type_node *pointer);
// 1 when the type is, or has array elements of, an undefined struct or
// union (message 1165 reported), or has array elements without a size (void
// or a function: 1166), else 0.
int trn_check_illegal_tag_reference(const type_node *type);
// Bytes of the pointed-to type.
int trn_pointee_size(const type_node *pointer);

// A comparison or a logical operator (!, &&, ||): a node whose value is 0 or 1.
bool trn_is_truth_value(const pcodell_t *node);

// A constant node whose value, read at its kind's width, is zero.
bool trn_is_zero_value(const pcodell_t *node);
// A zero converted to a pointer to unqualified void, (void *)0: like an
// integral zero, it stands for the null pointer of every pointer type.
bool trn_is_null_void_pointer(const pcodell_t *node);
// An integral constant whose value read signed is 1, or a float 1.0.
bool trn_is_one_constant(const pcodell_t *node);
// A zero constant that an addition (additive) or a subtraction (!additive)
// leaves every operand unchanged by: an integral 0, and of the floats -0.0
// for x + c (x + +0.0 is +0.0 for x = -0.0) and +0.0 for x - c; never a
// pointer (a null pointer constant is an address).
bool trn_is_zero_identity(const pcodell_t *node, bool additive);
// An indirection whose address is an identifier: a variable named directly.
bool trn_is_named_object_read(const pcodell_t *node);
void trn_clear_unconverted(pcodell_t *node);
// A tree that divides, or takes the remainder of, an integer by a constant
// zero (an operation that is then no constant).
bool trn_divides_by_zero(const pcodell_t *node);
// A tree that writes or calls anything.
bool trn_has_side_effects(const pcodell_t *node);

// The target/value pairs that assignment and argument passing accept.
enum {
    TRN_PAIR_REJECTED = 0,
    TRN_PAIR_ACCEPTED = 1,
    TRN_PAIR_QUALIFIER_MISMATCH = 2,  // accepted with warning 2066
};
int trn_check_assignment_pair(const type_node *target, const pcodell_t *value);
// Whether a pointer to value's pointed-to type converts to one to target's
// where either is void: both in the same memory, the target's qualifiers
// being all of the value's (it may add const or volatile, not drop them).
bool trn_void_pointees_assignable(const type_node *target, const type_node *value);
