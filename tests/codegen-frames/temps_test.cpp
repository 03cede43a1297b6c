// Compiler temporaries: blocks, the allocator and the save pass around calls.
#include "codegen/gen18tmp.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "codegen/gen18-call.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "support.h"
#include "support/cerror.h"
#include "support/list.h"

namespace {

using Lines = std::vector<std::string>;

class TempsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUpCodegen();
        tmp_enter_main();
        tmp_ = tmp_get_sym();
        static symbol *callee = Variable("callee", 1, FAR_RANGE);
        callee_ = callee;
    }
    void TearDown() override {
        tmp_clear();
        tmp_forget_functions();
    }

    // CALL callee between the save and restore markers.
    ocode *Call(ocode *list, int line = 20) {
        list = objAppend(list, objPushTemps(line, kBodyFile));
        list = Add(list, i18_CALL(callee_, 0, 0), line);
        list = Add(list, i18_CALL2(callee_, 0), line);
        return objAppend(list, objPopTemps(line, kBodyFile));
    }
    ocode *Write(ocode *list, int offset, int line = 20) { return Add(list, i18_MOVWF(tmp_, offset), line); }
    ocode *Read(ocode *list, int offset, int line = 20) {
        return Add(list, i18_opWF(MOVF, tmp_, offset, 0), line);
    }
    // The name of the block symbol, as the listing shows it.
    std::string T(int offset) const {
        std::string name = tmp_->name;
        return offset ? name + " + " + std::to_string(offset) : name;
    }
    // The temporaries that the expanded statement pushes, in order.
    std::vector<int> Saved(const Lines &code) const {
        std::vector<int> saved;
        for (size_t i = 0; i + 1 < code.size(); i++) {
            if (code[i + 1].find("word2 POSTINC1") == std::string::npos)
                continue;
            for (int k = 0; k < 16; k++) {
                std::string move = "movff " + T(k);
                if (code[i].size() >= move.size() &&
                    code[i].compare(code[i].size() - move.size(), move.size(), move) == 0)
                    saved.push_back(k);
            }
        }
        return saved;
    }
    // The temporaries that the expanded statement pops back, in order.
    std::vector<int> Restored(const Lines &code) const {
        std::vector<int> restored;
        for (size_t i = 0; i + 1 < code.size(); i++) {
            if (code[i].find("movff INDF1") == std::string::npos)
                continue;
            for (int k = 0; k < 16; k++)
                if (code[i + 1] == code[i].substr(0, code[i].find(':')) + ": word2 " + T(k))
                    restored.push_back(k);
        }
        return restored;
    }
    ocode *Label(ocode *list, symbol *label, int line = 40) {
        return objAppend(list, objLabel(label, line, kBodyFile));
    }

    symbol *tmp_ = nullptr;
    symbol *callee_ = nullptr;
};

TEST_F(TempsTest, TheAllocatorBumpsAndEachStatementStartsAgain) {
    EXPECT_EQ(tmp_in_int(), 0);
    EXPECT_EQ(std::strncmp(tmp_->name, "__tmp_", 6), 0);
    EXPECT_EQ(tmp_alloc(2), 0u);
    EXPECT_EQ(tmp_alloc(1), 2u);
    EXPECT_EQ(tmp_alloc(4), 3u);
    tmp_clear();
    EXPECT_EQ(tmp_alloc(1), 0u);
    tmp_clear();
    // The block is as large as the most one statement took.
    tmp_exit_main();
    EXPECT_EQ(tmp_->data.var.type->data.array.count, 7);
    EXPECT_EQ(sym_lookup_sym(tmp_->name, 0), tmp_);
    bool found = false;
    for (void *p = list_first(section_set); p; p = list_next(p)) {
        const sym_section *s = static_cast<const sym_section *>(p);
        if (std::strcmp(s->name, ".tmpdata") == 0) {
            found = true;
            EXPECT_EQ(s->kind, SCN_UDATA);
            EXPECT_EQ(s->attributes, SCN_OVERLAY);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(TempsTest, AnUnusedBlockMakesNoSectionAndNoSymbol) {
    unsigned sections = section_set->count;
    unsigned symbols = master_symbol_list->count;
    tmp_exit_main();
    EXPECT_EQ(section_set->count, sections);
    EXPECT_EQ(master_symbol_list->count, symbols);
    EXPECT_EQ(sym_lookup_sym(tmp_->name, 0), nullptr);
}

TEST_F(TempsTest, AnInterruptRoutineHasABlockInItsOwnSection) {
    tmp_alloc(3);
    tmp_enter_int();
    EXPECT_EQ(tmp_in_int(), 1);
    symbol *block = tmp_get_sym();
    EXPECT_NE(block, tmp_);
    EXPECT_EQ(tmp_alloc(5), 0u);  // its own offsets
    tmp_clear();
    tmp_exit_int("isr_tmp");
    EXPECT_EQ(tmp_in_int(), 0);
    EXPECT_EQ(tmp_get_sym(), tmp_);
    EXPECT_EQ(tmp_alloc(1), 3u);  // the ordinary block went on
    EXPECT_EQ(block->data.var.type->data.array.count, 5);
    EXPECT_EQ(block->data.var.type->range, FAR_RANGE);
    const sym_section *section = nullptr;
    for (void *p = list_first(section_set); p; p = list_next(p))
        if (std::strcmp(static_cast<const sym_section *>(p)->name, "isr_tmp") == 0)
            section = static_cast<const sym_section *>(p);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->kind, SCN_UDATA);
    EXPECT_EQ(section->attributes, 0);

    // An interrupt routine without temporaries leaves nothing behind.
    unsigned sections = section_set->count;
    tmp_enter_int();
    tmp_clear();
    tmp_exit_int("isr2_tmp");
    EXPECT_EQ(section_set->count, sections);
    EXPECT_EQ(tmp_in_int(), 0);
}

TEST_F(TempsTest, NothingLiveLeavesTheCallAlone) {
    ocode *code = tmp_save_and_restore(Call(nullptr));
    EXPECT_EQ(printed_lines(code), (Lines{"(  20): call callee, 0", "(  20): word2 callee"}));
    EXPECT_EQ(code->prev, nullptr);
    EXPECT_EQ(ocode_enumerate(code), 2);
}

TEST_F(TempsTest, BytesLiveAcrossTheCallArePushedAndPoppedInReverse) {
    ocode *list = Write(nullptr, 0, 11);
    list = Write(list, 2, 11);
    list = Write(list, 1, 11);  // dead: not read after the call
    list = Call(list);
    list = Read(list, 2, 31);
    list = Read(list, 0, 31);
    ocode *code = tmp_save_and_restore(list);
    Lines expected = {"(  11): movwf " + T(0) + ", 1",  "(  11): movwf " + T(2) + ", 1",
                      "(  11): movwf " + T(1) + ", 1",  "(  20): movff " + T(0),
                      "(  20): word2 POSTINC1",         "(  20): movff " + T(2),
                      "(  20): word2 POSTINC1",         "(  20): call callee, 0",
                      "(  20): word2 callee",           "(  20): movf POSTDEC1, 1, 0",
                      "(  20): movff INDF1",            "(  20): word2 " + T(2),
                      "(  20): movf POSTDEC1, 1, 0",    "(  20): movff INDF1",
                      "(  20): word2 " + T(0),          "(  31): movf " + T(2) + ", 0, 1",
                      "(  31): movf " + T(0) + ", 0, 1"};
    EXPECT_EQ(printed_lines(code), expected);
    EXPECT_EQ(ocode_enumerate(code), 17);
}

TEST_F(TempsTest, OnlyValuesReadAfterTheCallAndMadeBeforeItAreSaved) {
    // tmp+0 is written after the call before it is read: not live across.
    // tmp+1 is read after the call and written before it: saved.
    ocode *list = Write(nullptr, 1, 11);
    list = Call(list);
    list = Write(list, 0, 31);
    list = Read(list, 0, 32);
    list = Read(list, 1, 32);
    Lines code = printed_lines(tmp_save_and_restore(list));
    Lines expected = {"(  11): movwf " + T(1) + ", 1", "(  20): movff " + T(1),
                      "(  20): word2 POSTINC1",        "(  20): call callee, 0",
                      "(  20): word2 callee",          "(  20): movf POSTDEC1, 1, 0",
                      "(  20): movff INDF1",           "(  20): word2 " + T(1),
                      "(  31): movwf " + T(0) + ", 1", "(  32): movf " + T(0) + ", 0, 1",
                      "(  32): movf " + T(1) + ", 0, 1"};
    EXPECT_EQ(code, expected);
}

TEST_F(TempsTest, ReadModifyWriteKeepsATemporaryLiveAndMovffMovesLiveness) {
    // INCF tmp+3 reads it (live before); MOVFF tmp+4 -> tmp+3 kills tmp+3 and
    // uses tmp+4; MOVFF tmp+8 -> tmp+8 leaves tmp+8 live; CLRF and SETF kill.
    ocode *list = Call(nullptr, 15);
    list = AddMovff(list, tmp_, 8, tmp_, 8, 21);
    list = Read(list, 8, 21);
    list = AddMovff(list, tmp_, 4, tmp_, 3, 21);
    list = Add(list, i18_opWF(INCF, tmp_, 3, 1), 22);
    list = Add(list, i18_CLRF(tmp_, 5), 23);
    list = Add(list, i18_SETF(tmp_, 6), 23);
    list = Read(list, 5, 24);
    list = Read(list, 6, 24);
    Lines code = printed_lines(tmp_save_and_restore(list));
    ASSERT_GE(code.size(), 5u);
    EXPECT_EQ(code[0], "(  15): movff " + T(4));
    EXPECT_EQ(code[1], "(  15): word2 POSTINC1");
    EXPECT_EQ(code[2], "(  15): movff " + T(8));
    EXPECT_EQ(code[3], "(  15): word2 POSTINC1");
    EXPECT_EQ(code[4], "(  15): call callee, 0");
}

TEST_F(TempsTest, NestedCallsPairTheirMarkersInnermostFirst) {
    // f(tmp0, tmp1 + g()): each call saves what is live after it, tmp+0 and
    // tmp+1 for both; the inner pair is expanded inside the outer one.
    ocode *list = Write(nullptr, 0, 11);
    list = objAppend(list, objPushTemps(12, kBodyFile));  // f's
    list = Write(list, 1, 13);
    list = Call(list, 14);  // g's
    list = Add(list, i18_CALL(callee_, 0, 0), 15);
    list = Add(list, i18_CALL2(callee_, 0), 15);
    list = objAppend(list, objPopTemps(16, kBodyFile));
    list = Read(list, 0, 17);
    list = Read(list, 1, 17);
    Lines code = printed_lines(tmp_save_and_restore(list));
    Lines expected = {
        "(  11): movwf " + T(0) + ", 1",
        "(  12): movff " + T(0), "(  12): word2 POSTINC1",
        "(  12): movff " + T(1), "(  12): word2 POSTINC1",
        "(  13): movwf " + T(1) + ", 1",
        "(  14): movff " + T(0), "(  14): word2 POSTINC1",
        "(  14): movff " + T(1), "(  14): word2 POSTINC1",
        "(  14): call callee, 0", "(  14): word2 callee",
        "(  14): movf POSTDEC1, 1, 0", "(  14): movff INDF1", "(  14): word2 " + T(1),
        "(  14): movf POSTDEC1, 1, 0", "(  14): movff INDF1", "(  14): word2 " + T(0),
        "(  15): call callee, 0", "(  15): word2 callee",
        "(  16): movf POSTDEC1, 1, 0", "(  16): movff INDF1", "(  16): word2 " + T(1),
        "(  16): movf POSTDEC1, 1, 0", "(  16): movff INDF1", "(  16): word2 " + T(0),
        "(  17): movf " + T(0) + ", 0, 1", "(  17): movf " + T(1) + ", 0, 1"};
    EXPECT_EQ(code, expected);
}

TEST_F(TempsTest, AStructureResultCopiedIntoTemporariesIsNotRestoredOver) {
    // tmp+0 is live across the call. tmp+2 is the argument pushed and then,
    // with tmp+3, receives the 2-byte result, copied between the call and
    // the argument release, before the restore marker: dead after the call.
    ocode *list = Write(nullptr, 0, 11);
    list = Write(list, 2, 12);
    list = objAppend(list, objPushTemps(20, kBodyFile));
    list = AddMovff(list, tmp_, 2, POSTINC1sym, 0, 20);
    list = objAppend(list, o18_call_direct_result(callee_, 0, 1, tmp_, 2, 2, 20, kBodyFile));
    list = objAppend(list, objPopTemps(20, kBodyFile));
    list = Read(list, 2, 31);
    list = Read(list, 3, 31);
    list = Read(list, 0, 31);
    Lines code = printed_lines(tmp_save_and_restore(list));
    Lines expected = {"(  11): movwf " + T(0) + ", 1",  "(  12): movwf " + T(2) + ", 1",
                      "(  20): movff " + T(0),          "(  20): word2 POSTINC1",
                      "(  20): movff " + T(2),          "(  20): word2 POSTINC1",
                      "(  20): call callee, 0",         "(  20): word2 callee",
                      "(  20): movff POSTINC0",         "(  20): word2 " + T(2),
                      "(  20): movff POSTINC0",         "(  20): word2 " + T(3),
                      "(  20): subfsr 1, 1",            "(  20): movf POSTDEC1, 1, 0",
                      "(  20): movff INDF1",            "(  20): word2 " + T(0),
                      "(  31): movf " + T(2) + ", 0, 1", "(  31): movf " + T(3) + ", 0, 1",
                      "(  31): movf " + T(0) + ", 0, 1"};
    EXPECT_EQ(code, expected);
}

TEST_F(TempsTest, AReleaseThatStepsOverABankChangeKeepsTheRestoreAfterTheCall) {
    // The release of a stack that may span banks branches forward over its
    // bank step; the result copied into tmp+2 and tmp+3 before it is still
    // dead after the call, and only tmp+0 is saved and restored.
    ocode *list = Write(nullptr, 0, 11);
    list = objAppend(list, objPushTemps(20, kBodyFile));
    list = Add(list, i18_CALL(callee_, 0, 0));
    list = Add(list, i18_CALL2(callee_, 0));
    list = AddMovff(list, POSTINC0sym, 0, tmp_, 2);
    list = AddMovff(list, POSTINC0sym, 0, tmp_, 3);
    list = Add(list, i18_MOVLW(6));
    list = Add(list, i18_opWF(SUBWF, FSR1Lsym, 0, 0));
    list = objAppend(list, objBCLiteral(3, 20, kBodyFile));
    list = Add(list, i18_CLRF(FSR1Lsym, 0));
    list = Add(list, i18_opWF(MOVF, POSTDEC1sym, 0, 1));
    list = Add(list, i18_MOVWF(FSR1Lsym, 0));
    list = objAppend(list, objPopTemps(20, kBodyFile));
    list = Read(list, 2, 31);
    list = Read(list, 3, 31);
    list = Read(list, 0, 31);
    Lines code = printed_lines(tmp_save_and_restore(list));
    EXPECT_EQ(Saved(code), std::vector<int>{0});
    EXPECT_EQ(Restored(code), std::vector<int>{0});
}

TEST_F(TempsTest, TheRestoreSetIsTheOneLiveAfterTheCallOfEveryKind) {
    // Each call copies a 2-byte result into tmp+4 and tmp+5 while tmp+1 is
    // live across it.
    static symbol *pointer = Variable("fnptr", 3, FAR_RANGE);
    struct Case {
        const char *what;
        std::function<ocode *()> call;
    };
    const Case cases[] = {
        {"direct", [&] { return o18_call_direct_result(callee_, 0, 3, tmp_, 4, 2, 20, kBodyFile); }},
        {"through a 2-byte pointer",
         [&] { return o18_call_indirect_result(pointer, 0, 1, 3, 0, tmp_, 4, 2, 20, kBodyFile); }},
        {"through a 3-byte pointer, releasing more than 63 bytes",
         [&] { return o18_call_indirect_result(pointer, 0, 0, 70, 1, tmp_, 4, 2, 20, kBodyFile); }},
    };
    for (const Case &c : cases) {
        ocode *list = Write(nullptr, 1, 11);
        list = objAppend(list, objPushTemps(20, kBodyFile));
        list = objAppend(list, c.call());
        list = objAppend(list, objPopTemps(20, kBodyFile));
        list = Read(list, 5, 31);
        list = Read(list, 4, 31);
        list = Read(list, 1, 31);
        Lines code = printed_lines(tmp_save_and_restore(list));
        EXPECT_EQ(Saved(code), std::vector<int>{1}) << c.what;
        EXPECT_EQ(Restored(code), std::vector<int>{1}) << c.what;
        // The restore follows the release.
        ASSERT_GE(code.size(), 6u) << c.what;
        EXPECT_EQ(code[code.size() - 6], "(  20): movf POSTDEC1, 1, 0") << c.what;
        EXPECT_NE(code[code.size() - 7].find("subfsr 1, "), std::string::npos) << c.what;
    }
}

TEST_F(TempsTest, ATemporaryReadOnlyByABitTestAfterTheCallIsSaved) {
    ocode *list = Write(nullptr, 3, 11);
    list = Call(list);
    list = objAppend(list, objBTFBSLiteral(tmp_, 3, 1, 5, 2, 30, kBodyFile));
    list = Add(list, i18_NOP(), 30);
    Lines code = printed_lines(tmp_save_and_restore(list));
    std::string block = tmp_->name;
    Lines expected = {"(  11): movwf " + T(3) + ", 1", "(  20): movff " + T(3),
                      "(  20): word2 POSTINC1",        "(  20): call callee, 0",
                      "(  20): word2 callee",          "(  20): movf POSTDEC1, 1, 0",
                      "(  20): movff INDF1",           "(  20): word2 " + T(3),
                      "(  30): OC_BTFBS " + block + "+3, 5, 1 --> 2",
                      "(  30): nop"};
    EXPECT_EQ(code, expected);
}

TEST_F(TempsTest, AtABranchTheBytesLiveOnEitherPathAreSaved) {
    // Every case writes tmp+0 .. tmp+3, calls, then branches; what is saved
    // is what some path from the call reads before writing.
    symbol *target = sym_temp_label(40, kBodyFile);
    auto after_call = [&](ocode *list) {
        for (int k = 0; k < 4; k++) list = Write(list, k, 11);
        return Call(list);
    };
    struct Case {
        const char *what;
        std::function<ocode *(ocode *)> tail;
        std::vector<int> saved;
    };
    const Case cases[] = {
        {"conditional to a label: fall-through and target",
         [&](ocode *l) {
             l = objAppend(l, objBZSymbol(target, 30, kBodyFile));
             l = Write(l, 2, 31);
             l = Read(l, 0, 31);
             l = Label(l, target);
             return Read(l, 2, 41);
         },
         {0, 2}},
        {"the target path writes before it reads",
         [&](ocode *l) {
             l = objAppend(l, objBNZSymbol(target, 30, kBodyFile));
             l = Read(l, 1, 31);
             l = Label(l, target);
             l = Write(l, 3, 41);
             return Read(l, 3, 41);
         },
         {1}},
        {"a literal bit test over one instruction",
         [&](ocode *l) {
             l = objAppend(l, objBTFBCLiteral(STATUSsym, 0, 0, 0, 2, 30, kBodyFile));
             l = Write(l, 1, 31);
             return Read(l, 1, 32);
         },
         {1}},
        {"the literal target is past the statement's end",
         [&](ocode *l) {
             l = objAppend(l, objBCLiteral(3, 30, kBodyFile));
             l = Write(l, 0, 31);
             return Read(l, 0, 32);
         },
         {}},
        {"an unconditional branch leaves the fall-through unreached",
         [&](ocode *l) {
             l = objAppend(l, objBranchSymbol(target, 30, kBodyFile));
             l = Read(l, 0, 31);
             l = Label(l, target);
             return Read(l, 1, 41);
         },
         {1}},
        {"a branch out of the statement",
         [&](ocode *l) {
             l = objAppend(l, objBZSymbol(callee_, 30, kBodyFile));
             return Read(l, 2, 31);
         },
         {2}},
        {"a skip over the write: the skipping path reads the value made before the call",
         [&](ocode *l) {
             l = Add(l, i18_BTFSC(STATUSsym, 0, 2), 30);
             l = Write(l, 1, 31);
             return Read(l, 1, 32);
         },
         {1}},
        {"a skip over a two-word move into the temporary skips both words",
         [&](ocode *l) {
             l = Add(l, i18_opWF(DECFSZ, STATUSsym, 0, 1), 30);
             l = Add(l, i18_MOVFF(STATUSsym, 0, tmp_, 2), 31);
             l = Add(l, i18_MOVFF2(STATUSsym, 0, tmp_, 2), 31);
             l = Write(l, 3, 32);
             return Read(l, 2, 33);
         },
         {2}},
        {"a skip as the last instruction goes on out of the statement",
         [&](ocode *l) {
             l = Read(l, 0, 30);
             return Add(l, i18_CPFSEQ(STATUSsym, 0), 31);
         },
         {0}},
    };
    for (const Case &c : cases) {
        Lines code = printed_lines(tmp_save_and_restore(c.tail(after_call(nullptr))));
        EXPECT_EQ(Saved(code), c.saved) << c.what;
    }
}

// Where a literal branch lands once the markers are expanded: the element
// reached by counting as the optimiser does, printed.
std::string LandsAt(const ocode *code, int line) {
    const ocode *branch = code;
    while (branch && !(branch->type >= OC_BRANCH && branch->line == line)) branch = branch->next;
    if (!branch) return "no branch";
    int32_t n = branch->data.branch.literal;
    int32_t steps = n > 0 ? n : -n;
    const ocode *e = branch;
    for (; steps > 0 && e; e = n > 0 ? e->next : e->prev)
        if (e->type == OC_INST || (e->type >= OC_BRANCH && e->type <= OC_BTFBC)) --steps;
    return e ? printed_lines(e).front() : "the end";
}

TEST_F(TempsTest, ALiteralBranchOverACallStillLandsWhereItDidOnceTheMarkersExpand) {
    // tmp+0 is live across the call, so each marker becomes save or restore
    // code; the distances count the call's two words and nothing else.
    struct Case {
        const char *what;
        std::function<ocode *(ocode *)> code;
        std::string lands_at;
    };
    const Case cases[] = {
        {"forward over the call: past its restore code",
         [&](ocode *l) {
             l = objAppend(l, objBZLiteral(3, 30, kBodyFile));
             l = Call(l, 31);
             return Read(l, 0, 32);
         },
         "(  32): movf " + T(0) + ", 0, 1"},
        {"forward to the call: onto its save code",
         [&](ocode *l) {
             l = objAppend(l, objBZLiteral(2, 30, kBodyFile));
             l = Add(l, i18_NOP(), 30);
             l = Call(l, 31);
             return Read(l, 0, 32);
         },
         "(  31): movff " + T(0)},
        {"back over the call to the read before it",
         [&](ocode *l) {
             l = Read(l, 0, 29);
             l = Add(l, i18_NOP(), 29);
             l = Call(l, 31);
             return objAppend(l, objBNZLiteral(-4, 30, kBodyFile));
         },
         "(  29): movf " + T(0) + ", 0, 1"},
        {"back onto the call's save code",
         [&](ocode *l) {
             l = Call(l, 31);
             l = Read(l, 0, 32);
             return objAppend(l, objBNZLiteral(-4, 30, kBodyFile));
         },
         "(  31): movff " + T(0)},
    };
    for (const Case &c : cases) {
        ocode *code = tmp_save_and_restore(c.code(Write(nullptr, 0, 11)));
        EXPECT_EQ(Saved(printed_lines(code)), std::vector<int>{0}) << c.what;
        EXPECT_EQ(LandsAt(code, 30), c.lands_at) << c.what;
    }
}

TEST_F(TempsTest, ABranchBackToALoopHeadKeepsItsReadsLive) {
    // tmp+0 is read at the loop head, before the call: only the way round
    // the loop makes it live after the call.
    symbol *head = sym_temp_label(12, kBodyFile);
    ocode *list = Write(nullptr, 0, 11);
    list = Label(list, head, 12);
    list = Read(list, 0, 13);
    list = Call(list);
    list = objAppend(list, objBNZSymbol(head, 30, kBodyFile));
    Lines code = printed_lines(tmp_save_and_restore(list));
    EXPECT_EQ(Saved(code), std::vector<int>{0});
}

TEST_F(TempsTest, AMarkerFirstIsReplacedAndMarkersAloneVanish) {
    ocode *list = Call(nullptr);
    list = Read(list, 7, 30);
    // Nothing writes tmp+7 in the statement, so it is live from the start.
    ocode *code = tmp_save_and_restore(list);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->prev, nullptr);
    EXPECT_EQ(printed_lines(code)[0], "(  20): movff " + T(7));

    // A lone marker vanishes; the set stacked by the lone restore marker is
    // taken off by the lone save marker.
    EXPECT_EQ(tmp_save_and_restore(objPopTemps(1, kBodyFile)), nullptr);
    EXPECT_EQ(tmp_save_and_restore(objPushTemps(1, kBodyFile)), nullptr);
    EXPECT_EQ(tmp_save_and_restore(objAppend(objPushTemps(1, kBodyFile), objPopTemps(1, kBodyFile))),
              nullptr);
    EXPECT_EQ(tmp_save_and_restore(nullptr), nullptr);
}

TEST_F(TempsTest, OtherSymbolsAndOtherBlocksAreNotTemporaries) {
    ocode *list = Add(nullptr, i18_MOVWF(callee_, 0), 11);
    list = Call(list);
    list = Add(list, i18_opWF(MOVF, callee_, 0, 0), 30);
    EXPECT_EQ(printed_lines(tmp_save_and_restore(list)).size(), 4u);
}

TEST_F(TempsTest, AnInlineAssemblySecondWordAfterAOneWordInstructionIsItsOwnUnit) {
    // A stray WORD2 of in-line assembly is scanned like any instruction: its
    // slot 0 counts as a read.
    ocode *list = Call(nullptr);
    list = Add(list, i18_NOP(), 30);
    ins *stray = i18_MOVFF2(tmp_, 0, tmp_, 9);  // slot 0: tmp+9
    stray->from_inline_asm = 1;
    list = Add(list, stray, 30);
    Lines code = printed_lines(tmp_save_and_restore(list));
    EXPECT_EQ(code[0], "(  20): movff " + T(9));
}

TEST_F(TempsTest, AnOffsetBeyondTheLiveSetReports1511) {
    ocode *list = Call(nullptr);
    list = Read(list, TMP_MAX_OFFSET, 30);
    testing::internal::CaptureStdout();
    bool aborted = false;
    if (setjmp(abortbuf) == 0)
        tmp_save_and_restore(list);
    else
        aborted = true;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(aborted);
    EXPECT_NE(out.find("Error [1511] ran out of internal memory for temps"), std::string::npos) << out;
}

TEST_F(TempsTest, APushMarkerWithoutItsPopIsAnInternalError) {
    ocode *list = objAppend(objPushTemps(1, kBodyFile), Add(nullptr, i18_NOP()));
    EXPECT_DEATH(tmp_save_and_restore(list), "Internal compiler error");
}

// Calls nest in the arguments of calls as deep as the source has them: the
// sets stacked by the restores of one statement are taken off by the saves
// of the next.
TEST_F(TempsTest, CallsNestWithoutALimit) {
    ocode *list = nullptr;
    for (int i = 0; i < 300; i++)
        list = objAppend(list, objPopTemps(1, kBodyFile));
    EXPECT_EQ(tmp_save_and_restore(list), nullptr);  // 300 sets stacked ...
    ocode *pushes = nullptr;
    for (int i = 0; i < 300; i++)
        pushes = objAppend(pushes, objPushTemps(1, kBodyFile));
    EXPECT_EQ(tmp_save_and_restore(pushes), nullptr);  // ... and taken off again
    EXPECT_DEATH(tmp_save_and_restore(objPushTemps(1, kBodyFile)), "Internal compiler error");
}

// A call to a function compiled before saves only the live bytes that its
// code, or a function it calls, may change; a bank select changes none and
// makes none live. Whatever the noted code cannot answer for (a call not
// known, through a pointer, the block's address taken) saves them all.
TEST_F(TempsTest, ACallOfANotedFunctionSavesOnlyWhatItMayChange) {
    static symbol *inner = Variable("inner", 1, FAR_RANGE);
    static symbol *other = Variable("other", 1, FAR_RANGE);
    static symbol *source = Variable("source", 1, FAR_RANGE);
    struct Case {
        const char *what;
        std::function<ocode *()> callee;  // null: the callee is not noted
        std::vector<int> saved;
    };
    const Case cases[] = {
        {"writes one byte", [&] { return Write(Add(nullptr, i18_BANKSEL(tmp_, 0)), 1); }, {1}},
        {"moves into one byte", [&] { return AddMovff(nullptr, source, 0, tmp_, 0); }, {0}},
        {"names none", [&] { return Add(nullptr, i18_BANKSEL(tmp_, 2)); }, {}},
        {"calls a noted function",
         [&] {
             ocode *list = Add(nullptr, i18_CALL(inner, 0, 0));
             return Add(list, i18_CALL2(inner, 0));
         },
         {2}},
        {"calls one not noted",
         [&] {
             ocode *list = Add(nullptr, i18_CALL(other, 0, 0));
             return Add(list, i18_CALL2(other, 0));
         },
         {0, 1, 2}},
        {"calls through a pointer", [&] { return Add(nullptr, i18_CALLW()); }, {0, 1, 2}},
        {"takes the block's address",
         [&] {
             ocode *list = Add(nullptr, i18_LFSR(tmp_, 0, 0));
             return Add(list, i18_LFSR2(tmp_, 0, 0));
         },
         {0, 1, 2}},
        {"is not noted", nullptr, {0, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tmp_forget_functions();
        tmp_note_function(inner, Write(nullptr, 2));
        if (c.callee)
            tmp_note_function(callee_, c.callee());
        ocode *list = Write(Write(Write(nullptr, 0), 1), 2);
        list = Add(list, i18_BANKSEL(tmp_, 0));
        list = Call(list);
        list = Read(Read(Read(list, 0), 1), 2);
        list = Read(Write(Add(list, i18_BANKSEL(tmp_, 3)), 3), 3);  // dead over the call
        Lines code = printed_lines(tmp_save_and_restore(list));
        EXPECT_EQ(Saved(code), c.saved);
        std::vector<int> restored(c.saved.rbegin(), c.saved.rend());
        EXPECT_EQ(Restored(code), restored);
    }
}

}  // namespace
