/*
 * Builds hinst items whose operands and texts live in the builder's deques. Inst and Label return
 * unlinked items, which Chain then joins through next. Adding to the end of a deque leaves
 * existing elements in place, so the pointers handed out stay valid while the builder lives.
 */
#include "tests/common/asm_block.h"

#include <gtest/gtest.h>

#include "codegen/ocode.h"

char kAsmFile[] = "asm.c";

hinst *AsmBlock::Inst(const char *text, std::vector<Op> ops, int line) {
    hinst_operand *first = nullptr, **tail = &first;
    for (const Op &op : ops) {
        hinst_operand &o = operands_.emplace_back();
        o.symbol = op.sym;
        o.offset = op.value;
        *tail = &o;
        // Moves on to the new operand's next field, so operands keep their order without a special
        // case for the first.
        tail = &o.next;
    }
    std::string &copy = texts_.emplace_back(text);
    return &items_.emplace_back(hinst{INST_HINST, copy.data(), nullptr, first, line, kAsmFile, nullptr});
}

hinst *AsmBlock::Label(symbol *label, int line) {
    return &items_.emplace_back(hinst{LABEL_HINST, nullptr, label, nullptr, line, kAsmFile, nullptr});
}

hinst *AsmBlock::Chain(std::vector<hinst *> items) {
    for (size_t i = 0; i + 1 < items.size(); i++)
        items[i]->next = items[i + 1];
    return items.empty() ? nullptr : items[0];
}

const ins &AsmBlock::Ins(const ocode *e) {
    EXPECT_EQ(e->type, OC_INST);
    return *e->data.inst.ins;
}
