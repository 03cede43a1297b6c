// Code-list elements: constructors, freeing, numbering and instruction
// classes.
#include "codegen/ocode.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "codegen/i18inst.h"
#include "device/teshinst.h"
#include "tests/common/codegen_listing.h"

namespace {

const char s_file[] = "main.c";

// The fields every constructor leaves zero.
void ExpectFreshElement(const ocode *e) {
    EXPECT_EQ(e->index, 0);
    EXPECT_EQ(e->pa_key, 0);
    EXPECT_EQ(e->rule, 0);
    EXPECT_EQ(e->uses, nullptr);
    EXPECT_EQ(e->dce_marks, 0);
    EXPECT_EQ(e->prev, nullptr);
    EXPECT_EQ(e->next, nullptr);
}

TEST(OcodeTest, CreateAndNop) {
    ocode *created = ocodeCreate();
    EXPECT_EQ(created->type, OC_NOP);
    EXPECT_EQ(created->line, 0);
    EXPECT_EQ(created->file, nullptr);
    ExpectFreshElement(created);
    ocode *nop = ocodeNop();
    EXPECT_EQ(nop->type, OC_NOP);
    EXPECT_EQ(nop->line, 0);
    EXPECT_EQ(nop->file, nullptr);
    ocodeFree(created);
    ocodeFree(nop);
}

TEST(OcodeTest, LabelLinksItsSymbol) {
    test_symbol label("L1");
    ocode *e = ocodeLabel(&label.sym, 12, s_file);
    EXPECT_EQ(e->type, OC_LABEL);
    EXPECT_EQ(e->line, 12);
    EXPECT_EQ(e->file, s_file);
    EXPECT_EQ(e->data.label.sym, &label.sym);
    EXPECT_EQ(e->data.label.used_in_relocation, 0);
    EXPECT_EQ(e->is_immutable, 0);
    EXPECT_EQ(label.sym.label_ocode, e);
    ExpectFreshElement(e);
    ocodeFree(e);
    // Freeing the label leaves its symbol intact.
    EXPECT_STREQ(label.sym.name, "L1");
}

TEST(OcodeTest, LabelWithoutSymbol) {
    ocode *e = ocodeLabel(nullptr, 3, s_file);
    EXPECT_EQ(e->type, OC_LABEL);
    EXPECT_EQ(e->data.label.sym, nullptr);
    ocodeFree(e);
}

TEST(OcodeTest, FunctionMarkers) {
    test_symbol function("main");
    ocode *begin = ocodeBFunct(&function.sym, 1, s_file);
    ocode *end = ocodeEFunct(&function.sym, 9, s_file);
    EXPECT_EQ(begin->type, OC_BFUNCT);
    EXPECT_EQ(begin->is_immutable, 1);
    EXPECT_EQ(begin->data.funct.sym, &function.sym);
    EXPECT_EQ(function.sym.bfunct_ocode, begin);
    EXPECT_EQ(end->type, OC_EFUNCT);
    EXPECT_EQ(end->is_immutable, 1);
    EXPECT_EQ(end->data.funct.sym, &function.sym);
    EXPECT_EQ(end->line, 9);
    EXPECT_EQ(function.sym.bfunct_ocode, begin);
    ocode *marker = ocodeFunction(&function.sym, 2, s_file);
    EXPECT_EQ(marker->type, OC_FUNCTION);
    EXPECT_EQ(marker->is_immutable, 0);
    ocodeFree(begin);
    ocodeFree(end);
    ocodeFree(marker);
}

TEST(OcodeTest, InstructionOwnsItsRecord) {
    ins *inst = i18_NOP();
    ocode *e = ocodeInst(inst, 4, s_file);
    EXPECT_EQ(e->type, OC_INST);
    EXPECT_EQ(e->data.inst.ins, inst);
    ExpectFreshElement(e);
    ocodeFree(e);  // the leak checker reports the record if it stays
}

TEST(OcodeTest, TemporariesMarkers) {
    ocode *push = ocodePushTemps(5, s_file);
    ocode *pop = ocodePopTemps(6, s_file);
    EXPECT_EQ(push->type, OC_PUSHTEMPS);
    EXPECT_EQ(pop->type, OC_POPTEMPS);
    EXPECT_EQ(pop->line, 6);
    ocodeFree(push);
    ocodeFree(pop);
}

struct BranchCase {
    const char *name;
    std::function<ocode *(symbol *)> make;
    int kind;
    int target_type;
};

// Test listings name a case, not its bytes.
void PrintTo(const BranchCase &c, std::ostream *out) { *out << c.name; }

const std::vector<BranchCase> &BranchCases() {
    static const std::vector<BranchCase> cases = {
        {"BranchLiteral", [](symbol *) { return ocodeBranchLiteral(-1, 7, s_file); }, OC_BRANCH, LITERAL_BRANCH},
        {"BZLiteral", [](symbol *) { return ocodeBZLiteral(-1, 7, s_file); }, OC_BZ, LITERAL_BRANCH},
        {"BNZLiteral", [](symbol *) { return ocodeBNZLiteral(-1, 7, s_file); }, OC_BNZ, LITERAL_BRANCH},
        {"BCLiteral", [](symbol *) { return ocodeBCLiteral(-1, 7, s_file); }, OC_BC, LITERAL_BRANCH},
        {"BNCLiteral", [](symbol *) { return ocodeBNCLiteral(-1, 7, s_file); }, OC_BNC, LITERAL_BRANCH},
        {"BVLiteral", [](symbol *) { return ocodeBVLiteral(-1, 7, s_file); }, OC_BOV, LITERAL_BRANCH},
        {"BNVLiteral", [](symbol *) { return ocodeBNVLiteral(-1, 7, s_file); }, OC_BNOV, LITERAL_BRANCH},
        {"BNLiteral", [](symbol *) { return ocodeBNLiteral(-1, 7, s_file); }, OC_BN, LITERAL_BRANCH},
        {"BNNLiteral", [](symbol *) { return ocodeBNNLiteral(-1, 7, s_file); }, OC_BNN, LITERAL_BRANCH},
        {"BranchSymbol", [](symbol *t) { return ocodeBranchSymbol(t, 7, s_file); }, OC_BRANCH, SYMBOL_BRANCH},
        {"BZSymbol", [](symbol *t) { return ocodeBZSymbol(t, 7, s_file); }, OC_BZ, SYMBOL_BRANCH},
        {"BNZSymbol", [](symbol *t) { return ocodeBNZSymbol(t, 7, s_file); }, OC_BNZ, SYMBOL_BRANCH},
        {"BCSymbol", [](symbol *t) { return ocodeBCSymbol(t, 7, s_file); }, OC_BC, SYMBOL_BRANCH},
        {"BNCSymbol", [](symbol *t) { return ocodeBNCSymbol(t, 7, s_file); }, OC_BNC, SYMBOL_BRANCH},
        {"BNSymbol", [](symbol *t) { return ocodeBNSymbol(t, 7, s_file); }, OC_BN, SYMBOL_BRANCH},
    };
    return cases;
}

class BranchConstructorTest : public testing::TestWithParam<BranchCase> {};

TEST_P(BranchConstructorTest, MakesPseudoBranch) {
    const BranchCase &c = GetParam();
    test_symbol target("__tmplbl_1");
    ocode *e = c.make(&target.sym);
    EXPECT_EQ(e->type, c.kind);
    EXPECT_EQ(e->line, 7);
    EXPECT_EQ(e->file, s_file);
    EXPECT_EQ(e->data.branch.type, c.target_type);
    if (c.target_type == LITERAL_BRANCH) {
        EXPECT_EQ(e->data.branch.literal, -1);
    } else {
        EXPECT_EQ(e->data.branch.sym, &target.sym);
    }
    EXPECT_EQ(e->data.branch.resolved, NOT_RESOLVED);
    EXPECT_EQ(e->is_immutable, 0);
    EXPECT_EQ(target.sym.label_ocode, nullptr);
    ExpectFreshElement(e);
    ocodeFree(e);
}

INSTANTIATE_TEST_SUITE_P(Branches, BranchConstructorTest, testing::ValuesIn(BranchCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OcodeTest, BlockAndLabelBranches) {
    ocode *label = ocodeLabel(nullptr, 1, s_file);
    ocode *to_label = ocodeBLabel(OC_BNN, label, 2, s_file);
    EXPECT_EQ(to_label->type, OC_BNN);
    EXPECT_EQ(to_label->data.branch.type, LABEL_BRANCH);
    EXPECT_EQ(to_label->data.branch.label, label);
    struct {
        int32_t id;
    } block_record{4};
    basic_block *block = reinterpret_cast<basic_block *>(&block_record);
    ocode *to_block = ocodeBranchBlock(block, 3, s_file);
    EXPECT_EQ(to_block->type, OC_BRANCH);
    EXPECT_EQ(to_block->data.branch.type, BLOCK_BRANCH);
    EXPECT_EQ(to_block->data.branch.block, block);
    ocodeFree(to_block);
    ocodeFree(to_label);
    ocodeFree(label);
}

TEST(OcodeTest, BitTestOnSymbol) {
    test_symbol reg("flags");
    test_symbol target("L2");
    ocode *literal = ocodeBTFBSLiteral(&reg.sym, 2, 1, 7, 3, 8, s_file);
    EXPECT_EQ(literal->type, OC_BTFBS);
    EXPECT_EQ(literal->data.branch.type, LITERAL_BRANCH);
    EXPECT_EQ(literal->data.branch.literal, 3);
    EXPECT_EQ(literal->data.branch.data.src_type, SRC_SYM);
    EXPECT_EQ(literal->data.branch.data.sym, &reg.sym);
    EXPECT_EQ(literal->data.branch.data.offset, 2);
    EXPECT_EQ(literal->data.branch.data.access, 1);
    EXPECT_EQ(literal->data.branch.data.bit, 7);
    ocode *sym = ocodeBTFBCSymbol(&reg.sym, 0, 0, 4, &target.sym, 8, s_file);
    EXPECT_EQ(sym->type, OC_BTFBC);
    EXPECT_EQ(sym->data.branch.type, SYMBOL_BRANCH);
    EXPECT_EQ(sym->data.branch.sym, &target.sym);
    EXPECT_EQ(sym->data.branch.data.src_type, SRC_SYM);
    EXPECT_EQ(sym->data.branch.data.access, 0);
    EXPECT_EQ(sym->data.branch.data.bit, 4);
    ocodeFree(literal);
    ocodeFree(sym);
    ocode *other = ocodeBTFBCLiteral(&reg.sym, 0, 0, 0, 1, 8, s_file);
    EXPECT_EQ(other->type, OC_BTFBC);
    ocodeFree(other);
    other = ocodeBTFBSSymbol(&reg.sym, 0, 0, 0, &target.sym, 8, s_file);
    EXPECT_EQ(other->type, OC_BTFBS);
    ocodeFree(other);
}

TEST(OcodeTest, BitTestOnFrameByte) {
    test_symbol target("L3");
    ocode *literal = ocodeBTFBCLiteral_idx(5, 3, 2, 9, s_file);
    EXPECT_EQ(literal->type, OC_BTFBC);
    EXPECT_EQ(literal->data.branch.type, LITERAL_BRANCH);
    EXPECT_EQ(literal->data.branch.literal, 2);
    EXPECT_EQ(literal->data.branch.data.src_type, SRC_IDX);
    EXPECT_EQ(literal->data.branch.data.k, 5);
    EXPECT_EQ(literal->data.branch.data.bit, 3);
    ocode *sym = ocodeBTFBSSymbol_idx(0, 1, &target.sym, 9, s_file);
    EXPECT_EQ(sym->type, OC_BTFBS);
    EXPECT_EQ(sym->data.branch.type, SYMBOL_BRANCH);
    EXPECT_EQ(sym->data.branch.sym, &target.sym);
    EXPECT_EQ(sym->data.branch.data.src_type, SRC_IDX);
    EXPECT_EQ(sym->data.branch.data.k, 0);
    ocodeFree(literal);
    ocodeFree(sym);
    ocode *other = ocodeBTFBSLiteral_idx(1, 0, 1, 9, s_file);
    EXPECT_EQ(other->type, OC_BTFBS);
    ocodeFree(other);
    other = ocodeBTFBCSymbol_idx(1, 0, &target.sym, 9, s_file);
    EXPECT_EQ(other->type, OC_BTFBC);
    ocodeFree(other);
}

TEST(OcodeDeathTest, LabelBranchOfANonBranchKindIsInternalError) {
    EXPECT_DEATH(ocodeBLabel(OC_INST, nullptr, 1, s_file), "Internal compiler error");
    EXPECT_DEATH(ocodeBLabel(OC_FUNCTION, nullptr, 1, s_file), "Internal compiler error");
}

// ---- numbering ----

std::vector<ocode *> Chain(int n) {
    std::vector<ocode *> elements;
    for (int i = 0; i < n; i++) {
        elements.push_back(ocodeNop());
        elements.back()->index = 99;
        if (i) {
            elements[i - 1]->next = elements[i];
            elements[i]->prev = elements[i - 1];
        }
    }
    return elements;
}

void FreeAll(const std::vector<ocode *> &elements) {
    for (ocode *e : elements)
        ocodeFree(e);
}

TEST(OcodeTest, EnumerateEmptyList) { EXPECT_EQ(ocode_enumerate(nullptr), 0); }

TEST(OcodeTest, EnumerateSingleElement) {
    auto elements = Chain(1);
    EXPECT_EQ(ocode_enumerate(elements[0]), 1);
    EXPECT_EQ(elements[0]->index, 0);
    FreeAll(elements);
}

TEST(OcodeTest, EnumerateNumbersFromTheGivenElement) {
    auto elements = Chain(4);
    EXPECT_EQ(ocode_enumerate(elements[0]), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(elements[i]->index, i);
    // From the middle of a list: the elements before keep their numbers.
    elements[0]->index = 42;
    EXPECT_EQ(ocode_enumerate(elements[2]), 2);
    EXPECT_EQ(elements[0]->index, 42);
    EXPECT_EQ(elements[2]->index, 0);
    EXPECT_EQ(elements[3]->index, 1);
    FreeAll(elements);
}

TEST(OcodeDeathTest, EnumerateFindsBrokenBackLink) {
    auto elements = Chain(3);
    elements[2]->prev = elements[0];
    EXPECT_DEATH(ocode_enumerate(elements[0]), "Internal compiler error");
    elements[2]->prev = nullptr;
    EXPECT_DEATH(ocode_enumerate(elements[0]), "Internal compiler error");
    elements[2]->prev = elements[1];
    FreeAll(elements);
}

// ---- instruction classes ----

struct ClassCase {
    const char *name;
    std::function<ocode *()> make;
    // skip, return, call, rcall, callw, conditional, unconditional, branch, pseudo
    int expected[9];
};

// Test listings name a case, not its bytes.
void PrintTo(const ClassCase &c, std::ostream *out) { *out << c.name; }

ocode *Inst(ins *inst) { return ocodeInst(inst, 1, s_file); }
ocode *Op(int opcode) { return Inst(i18_opLW(opcode, 0)); }

const std::vector<ClassCase> &ClassCases() {
    static test_symbol reg("r");
    static const std::vector<ClassCase> cases = {
        {"BTFSC", [] { return Inst(i18_BTFSC(&reg.sym, 0, 1)); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"TSTFSZ", [] { return Op(TSTFSZ); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"CPFSEQ", [] { return Op(CPFSEQ); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"DECFSZ", [] { return Op(DECFSZ); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"DCFSNZ", [] { return Op(DCFSNZ); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"INFSNZ", [] { return Op(INFSNZ); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"INCFSZ", [] { return Op(INCFSZ); }, {1, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"RETURN", [] { return Inst(i18_RETURN(0)); }, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"RETFIE", [] { return Op(RETFIE); }, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"RETLW", [] { return Op(RETLW); }, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"ADDULNK", [] { return Inst(i18_ADDULNK(2)); }, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"SUBULNK", [] { return Op(SUBULNK); }, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"RESET", [] { return Op(RESET); }, {0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"CALL", [] { return Inst(i18_CALL(&reg.sym, 0, 0)); }, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"CALLSecondWord", [] { return Inst(i18_CALL2(&reg.sym, 0)); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"RCALL", [] { return Inst(i18_RCALLliteral(3)); }, {0, 0, 0, 1, 0, 0, 0, 0, 0}},
        {"CALLW", [] { return Inst(i18_CALLW()); }, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"BZ", [] { return Inst(i18_BZ(1)); }, {0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"BNOV", [] { return Op(BNOV); }, {0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"BN", [] { return Op(BN); }, {0, 0, 0, 0, 0, 1, 0, 1, 0}},
        {"BRA", [] { return Inst(i18_BRA(1)); }, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {"GOTO", [] { return Inst(i18_GOTO(&reg.sym, 0)); }, {0, 0, 0, 0, 0, 0, 1, 1, 0}},
        {"MOVWF", [] { return Inst(i18_MOVWF(&reg.sym, 0)); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"PseudoBranch", [] { return ocodeBranchLiteral(1, 1, s_file); }, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
        {"PseudoBZ", [] { return ocodeBZLiteral(1, 1, s_file); }, {0, 0, 0, 0, 0, 1, 0, 1, 1}},
        {"PseudoBTFBC", [] { return ocodeBTFBCLiteral_idx(0, 0, 1, 1, s_file); }, {0, 0, 0, 0, 0, 1, 0, 1, 1}},
        {"Label", [] { return ocodeLabel(nullptr, 1, s_file); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"BeginFunction", [] { return ocodeBFunct(nullptr, 1, s_file); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"PushTemps", [] { return ocodePushTemps(1, s_file); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    return cases;
}

class ClassTest : public testing::TestWithParam<ClassCase> {};

TEST_P(ClassTest, AnswersEveryPredicate) {
    const ClassCase &c = GetParam();
    ocode *e = c.make();
    EXPECT_EQ(is_skip_conditional(e), c.expected[0]) << "is_skip_conditional";
    EXPECT_EQ(is_return(e), c.expected[1]) << "is_return";
    EXPECT_EQ(is_call(e), c.expected[2]) << "is_call";
    EXPECT_EQ(is_rcall(e), c.expected[3]) << "is_rcall";
    EXPECT_EQ(is_callw(e), c.expected[4]) << "is_callw";
    EXPECT_EQ(is_conditional_branch(e), c.expected[5]) << "is_conditional_branch";
    EXPECT_EQ(is_unconditional_branch(e), c.expected[6]) << "is_unconditional_branch";
    EXPECT_EQ(is_branch(e), c.expected[7]) << "is_branch";
    EXPECT_EQ(is_branch_pseudo_inst(e), c.expected[8]) << "is_branch_pseudo_inst";
    ocodeFree(e);
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassTest, testing::ValuesIn(ClassCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OcodeTest, UnconditionalBranchOfNothingIsFalse) { EXPECT_EQ(is_unconditional_branch(nullptr), 0); }

TEST(OcodeDeathTest, OtherPredicatesRequireAnElement) {
    EXPECT_DEATH(is_branch(nullptr), "Internal compiler error");
    EXPECT_DEATH(is_return(nullptr), "Internal compiler error");
    EXPECT_DEATH(is_conditional_branch(nullptr), "Internal compiler error");
}

}  // namespace
