// Base of the tests of the block-local passes (copy propagation and
// redundant-store elimination): the compiler's register symbols, a few
// variables, one function built from a case's instructions, cut into blocks,
// run through a pass and joined again, and its body as a one-line listing.
#pragma once

#include <functional>
#include <string>

#include "device/teshinst.h"
#include "fixture.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "translate/trnlayer.h"

struct BlockPassTest : testing::Test {
  static void SetUpTestSuite() {
    if (WREGsym)
      return;
    sym_begin_module();
    trnInitialize();
    genInitSymbols();
  }

  opt_symbols syms;
  symbol *fn = syms.function("_f");
  symbol *g = syms.function("_g");
  // a, b, c and v (volatile) lie in the access bank; x, y and buf do not.
  symbol *a = syms.variable("_a", NEAR_RANGE);
  symbol *b = syms.variable("_b", NEAR_RANGE);
  symbol *c = syms.variable("_c", NEAR_RANGE);
  symbol *x = syms.variable("_x");
  symbol *y = syms.variable("_y");
  symbol *buf = syms.variable("_buf");
  symbol *v = volatile_variable("_v");
  // _r is { volatile char m0; char m1; } in the access bank.
  byte_struct r_type{"vp"};
  symbol *r = struct_variable("_r", r_type);
  // _arr is char[16] and _varr volatile char[16], neither in the access bank.
  type_node element{}, volatile_element{};
  symbol *arr = array_variable("_arr", element);
  symbol *varr = array_variable("_varr", volatile_element, TQ_VOLATILE);
  list_builder code;

  symbol *struct_variable(const char *name, byte_struct &type) {
    symbol *sym = syms.variable(name, NEAR_RANGE);
    type.type_of(sym);
    return sym;
  }

  symbol *array_variable(const char *name, type_node &element_type, uint8_t qualifiers = 0) {
    symbol *sym = syms.variable(name);
    element_type.data.basic.base = BT_CHAR;
    element_type.qualifiers = qualifiers;
    sym->data.var.type->type = ARRAY_TYPE;
    sym->data.var.type->data.array.count = 16;
    sym->data.var.type->next = &element_type;
    return sym;
  }

  symbol *volatile_variable(const char *name) {
    symbol *sym = syms.variable(name, NEAR_RANGE);
    sym->data.var.type->qualifiers |= TQ_VOLATILE;
    return sym;
  }

  // ---- writing the body ----
  ocode *op(ins *inst) { return code.inst(inst); }
  // The instruction as in-line assembly makes it.
  static ins *from_asm(ins *inst) {
    inst->from_inline_asm = 1;
    return inst;
  }
  // An instruction without operands (PUSH, POP, CLRWDT ...).
  static ins *bare(int opcode) {
    ins *inst = inst_create();
    inst->opcode = opcode;
    return inst;
  }
  void movff(symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset) {
    code.inst2(i18_MOVFF(src, src_offset, dst, dst_offset), i18_MOVFF2(src, src_offset, dst, dst_offset));
  }
  void movff(symbol *src, symbol *dst) { movff(src, 0, dst, 0); }
  void lfsr(int n, symbol *sym, int32_t offset = 0) {
    code.inst2(i18_LFSR(sym, offset, n), i18_LFSR2(sym, offset, n));
  }
  void call(symbol *callee) { code.inst2(i18_CALL(callee, 0, 0), i18_CALL2(callee, 0)); }
  ocode *movf_w(symbol *sym, int32_t offset = 0) { return op(i18_opWF(MOVF, sym, offset, 0)); }
  // A block ends with a branch to the label (made by label()) and a new one begins.
  void branch_to(symbol *label) { code.add(ocodeBranchSymbol(label, 3, "t.c")); }
  void bz_to(symbol *label) { code.add(ocodeBZSymbol(label, 3, "t.c")); }
  void label(symbol *label) { code.add(ocodeLabel(label, 4, "t.c")); }

  // Builds the function around the body, runs the pass once on its blocks
  // and returns the pass's result; listing() then shows the body.
  int run(const std::function<void(BlockPassTest &)> &body, int (*pass)(basic_block *)) {
    code.add(ocodeBFunct(fn, 1, "t.c"));
    body(*this);
    code.add(ocodeEFunct(fn, 9, "t.c"));
    int counter = 1;
    basic_block *first = s_calculate_basic_blocks(code.head, &counter);
    int result = pass(first);
    s_convert_block_branches(first);
    opt_free_blocks(first);
    return result;
  }

  // Drops the function, for a test that builds several in turn.
  void reset() {
    free_list(code.head);
    code = {};
  }

  // The body's records, one per "; "-separated item, without the function's
  // begin and end and without the position column.
  std::string listing() {
    std::string text = listing_of(code.head), out;
    for (size_t at = 0; at < text.size();) {
      size_t eol = text.find('\n', at);
      std::string line = text.substr(at, eol - at);
      at = eol + 1;
      line = line.substr(line.find(')') + 3);
      if (line.rfind("OC_BFUNCT", 0) == 0 || line.rfind("OC_EFUNCT", 0) == 0)
        continue;
      out += (out.empty() ? "" : "; ") + line;
    }
    return out;
  }

  ~BlockPassTest() override { free_list(code.head); }
};

// One row of a pass's table: the body before the pass, the listing after it
// and the pass's result.
struct block_pass_case {
  const char *name;
  std::function<void(BlockPassTest &)> body;
  const char *after;
  int changed;
};

inline void PrintTo(const block_pass_case &row, std::ostream *out) { *out << row.name; }

inline std::string block_pass_case_name(const testing::TestParamInfo<block_pass_case> &info) {
  return info.param.name;
}

// A table of rows for one pass: run() each row's body through the pass and
// compare its result and listing with the row's.
template <int (*Pass)(basic_block *)>
struct BlockPassTable : BlockPassTest, testing::WithParamInterface<block_pass_case> {
  void expect_row() {
    EXPECT_EQ(run(GetParam().body, Pass), GetParam().changed);
    EXPECT_EQ(listing(), GetParam().after);
  }
};
