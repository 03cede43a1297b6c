// The instruction-set facts that differ between the two compilers.
#include "optimise/opt18-mode.h"

#include "codegen/inst.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "support/compiler_assert.h"

// Answers the optimiser's instruction-set questions from the effects table for opcodes, and from
// the operand or bit test itself for file registers. The opcode queries share one filter, which
// hides extended instructions from a non-extended build. The bit-test helpers choose by
// preprocessor instead, so only the extended build reads src_type and k.
bool opt_is_extended_instruction(int opcode) { return effects_of(opcode).extended; }

// The instruction exists in the compiler's instruction set.
static bool s_is_generated(const instruction_effects &e) { return opt_extended_mode || !e.extended; }

// A non-extended build answers false for MOVSF, even though its table entry has a second word.
bool opt_has_second_word(int opcode)
{
  const instruction_effects &e = effects_of(opcode);
  return e.second_word != SECOND_WORD_NONE && s_is_generated(e);
}

bool opt_is_call_opcode(int opcode)
{
  const instruction_effects &e = effects_of(opcode);
  return e.flow == FLOW_CALL && s_is_generated(e);
}

bool opt_is_procedure_return(int opcode)
{
  const instruction_effects &e = effects_of(opcode);
  return e.flow == FLOW_RETURN && s_is_generated(e);
}

bool opt_names_file_register(const operand &f)
{
#if KORVASH_EXTENDED_MODE
  return f.type == SYMBOL_OP;
#else
  KORVASH_ASSERT(f.type == SYMBOL_OP);
  return true;
#endif
}

bool opt_bit_test_names_symbol(const ocode_bit_test &test)
{
#if KORVASH_EXTENDED_MODE
  return test.src_type == SRC_SYM;
#else
  (void)test;
  return true;
#endif
}

int opt_bit_test_frame_offset(const ocode_bit_test &test)
{
#if KORVASH_EXTENDED_MODE
  KORVASH_ASSERT(test.src_type == SRC_IDX);
  return static_cast<int>(test.k);
#else
  (void)test;
  KORVASH_ASSERT(!"frame-indexed bit test in the non-extended build");
#endif
}

bool opt_same_bit_test(const ocode_bit_test &a, const ocode_bit_test &b)
{
  // Both tests must be of one kind before any offset is read, since opt_bit_test_frame_offset
  // asserts on a test that names a symbol.
  bool by_symbol = opt_bit_test_names_symbol(a);
  if (by_symbol != opt_bit_test_names_symbol(b) || a.bit != b.bit)
    return false;
  // Never taken in the non-extended build, where by_symbol is always true.
  if (!by_symbol)
    return opt_bit_test_frame_offset(a) == opt_bit_test_frame_offset(b);
  return a.sym == b.sym && a.offset == b.offset && a.access == b.access;
}
