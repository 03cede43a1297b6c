// Which data bytes belong to volatile objects, for the passes that must
// neither drop nor merge an access to one: a byte of a named variable whose
// type, element type or member at that byte is volatile, and the bytes of a
// function's frame that hold such an automatic object or parameter.
#pragma once

#include <cstdint>
#include <vector>

#include "codegen/ocode.h"

struct symbol;

// Whether byte `offset` of the variable lies in a volatile object: the
// variable, an element of it or a member (of a member ...) that covers that
// byte. False for anything that is no variable.
bool opt_is_volatile_byte(const symbol *sym, int32_t offset);

// Whether the optimiser may drop, merge or move an access of the byte, or
// stand a known value in for what it holds: no byte of a volatile object
// (each access of it must stay, in number and order) and none reached
// through an FSR (what it names moves with the FSR). The passes that look
// at values of bytes ask this one question.
bool opt_is_plain_byte(const symbol *sym, int32_t offset);

// Whether a read of the byte is seen beyond the function's data flow: a
// volatile byte, a byte through FSR0 (which a pointer may have aimed at a
// volatile object) or a read through a stepping pointer register (which
// moves its pointer). Reads of the frame and the stack through INDF1, INDF2,
// PLUSW1 and PLUSW2 are not: opt_frame_volatiles answers for the frame.
bool opt_read_is_observable(const symbol *sym, int32_t offset);

// The frame offsets of one function's volatile bytes (its automatic objects
// and parameters, as the object file lists them), sorted.
struct frame_volatiles {
  std::vector<int32_t> offsets;
  bool empty() const { return offsets.empty(); }
  bool contains(int32_t offset) const;
};

// The volatile frame bytes of the function whose list begins at the
// OC_BFUNCT record; none for a record of another kind. Read from the master
// symbol list, indexed once for as long as that list does not change.
frame_volatiles opt_frame_volatiles(const ocode *bfunct);
// Drops that index, before symbols that the list names go.
void opt_forget_frame_index(void);

// Whether the bit test reads a byte whose read must stay: an observable byte
// (opt_read_is_observable), a volatile frame byte [FSR2+k], or a frame byte
// through INDF2 or PLUSW2 in a function that has volatile frame bytes (which
// byte that is the test alone does not tell).
bool opt_bit_test_is_observable(const ocode_bit_test &test, const frame_volatiles &frame);
