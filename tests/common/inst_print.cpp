/*
 * Builds zeroed operand and instruction records and compares the text inst_print gives for each
 * table row with the expected text.
 */
#include "tests/common/inst_print.h"

operand Literal(int32_t value) {
    operand op{};
    op.type = LITERAL_OP;
    op.data.literal = value;
    return op;
}

operand Symbol(symbol *sym, int32_t offset, int reloct) {
    operand op{};
    op.type = SYMBOL_OP;
    op.data.symbol.sym = sym;
    op.data.symbol.offset = offset;
    op.reloct = static_cast<int16_t>(reloct);
    return op;
}

void PrintTo(const PrintCase &c, std::ostream *out) { *out << c.what; }

TEST_P(InstPrintTest, PrintsText) {
    const PrintCase &c = GetParam();
    ins inst{};
    inst.opcode = c.opcode;
    // A slot the case leaves out is copied as a zeroed operand.
    for (int i = 0; i < INS_OPERAND_COUNT; i++)
        inst.operand[i] = c.slots[i];
    EXPECT_STREQ(inst_print(&inst), c.text);
}
