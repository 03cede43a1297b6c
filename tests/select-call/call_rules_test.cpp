// The call, argument and return rules (gen18-call.binc) reduced with their
// generated actions over small trees. The rules of other areas that a tree
// passes through (identifiers, constants, indirections, chains between
// places) are stood in for here: an identifier is its variable, a constant
// its value, any other rule its first leaf. So each listing is the call
// rules' own code: the pushes, the reservation and release of the argument
// area, the markers of the live temporaries, the copies of a structure
// result and the stores of a returned value.
#include <string>

#include <cstdlib>

#include "codegen/gen18tmp.h"
#include "options/options.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "support/cerror.h"
#include "tests/common/codegen_listing.h"

namespace {

bool IsCallRule(int rule) { return rule >= 3800 && rule <= 3906; }

bool StartsWith(const char *text, const char *prefix) {
    return std::string(text).rfind(prefix, 0) == 0;
}

// Action 2 of the rules outside the call area.
void StandIn(int rule, pcodell_t *node) {
    attrib_entry &self = ATTR_SELF;
    if (_nts[rule][0] != 0) {
        self = ATTR_LEAF(1);
    } else if (node->opcode == I_IDSTK) {
        self.loc_sym = nullptr;
        self.loc_offset = node->data.expr.var.sym->data.var.offset;
        self.ilist = nullptr;
    } else if (node->opcode >= I_IDROM16 && node->opcode <= I_IDRAM16) {
        self.loc_sym = node->data.expr.var.sym;
        self.loc_offset = 0;
        self.ilist = nullptr;
    } else {
        self.loc_sym = nullptr;  // entries are not cleared between trees
        self.icnst_value = node->data.expr.cnst.value.value.int32;
        self.gcnst.type = INT_CONST;
        self.gcnst.value.ival = self.icnst_value;
        self.ilist = nullptr;
    }
    if (StartsWith(_string[rule], "gcnst:") && self.loc_sym) {
        self.gcnst.type = RELOC_CONST;
        self.gcnst.value.sym = self.loc_sym;
        self.gcnst.addend = self.loc_offset;
    }
    if (isPcodellIndirection(node)) self.size = node->data.size;
}

void Dispatch2(int rule, pcodell_t *node) {
    if (IsCallRule(rule))
        _action_2(rule, node);
    else
        StandIn(rule, node);
}

class CallRulesTest : public ListingTest {
protected:
    void SetUp() override {
        reduce_dispatch[2] = Dispatch2;
        tmp_enter_main();
        // The variables live in banked RAM, fn_ptr8 in the access bank.
        local_.sym.data.var.offset = 5;
        local0_.sym.data.var.offset = 0;
    }
    void TearDown() override {
        reduce_dispatch[2] = _action_2;
        s_attrib_stack_tos = s_attrib_stack;
    }

    pcodell_t *Node(int opcode, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
        return pcodell_create(opcode, left, right, 7, "t.c");
    }
    pcodell_t *Id(int opcode, test_symbol &var) {
        pcodell_t *n = Node(opcode);
        n->data.expr.var.sym = &var.sym;
        return n;
    }
    pcodell_t *Const(int opcode, int32_t value) {
        pcodell_t *n = Node(opcode);
        n->data.expr.cnst.value.value.int32 = value;
        return n;
    }
    pcodell_t *Ind(int opcode, pcodell_t *address, int size) {
        pcodell_t *n = Node(opcode, address);
        n->data.size = size;
        return n;
    }
    // An argument chain element: the rest of the chain, then the value.
    pcodell_t *Arg(int opcode, pcodell_t *rest, pcodell_t *value, int size) {
        pcodell_t *n = Node(opcode, rest, value);
        n->data.size = size;
        return n;
    }
    pcodell_t *Call(int opcode, pcodell_t *target, pcodell_t *args, int arg_bytes, int size) {
        pcodell_t *n = Node(opcode, target, args);
        n->data.call.arg_bytes = arg_bytes;
        n->data.size = size;
        return n;
    }
    pcodell_t *Direct() { return Id(I_IDROM24, fn_); }
    pcodell_t *Return(int opcode, pcodell_t *value, int size, int param_size) {
        pcodell_t *n = Node(opcode, value);
        n->data.jmp.label = &exit_.sym;
        n->data.jmp.size = size;
        n->data.jmp.param_size = param_size;
        return n;
    }

    // The code of the tree derived as goal with the entry preset to dest
    // (null: none), the temporaries markers shown as PUSH/POP (they are left
    // unexpanded: the tree is reduced as a part of a statement).
    std::string Reduce(pcodell_t *tree, int goal, symbol *dest = nullptr, int size = 0) {
        return Shown(ReduceList(tree, goal, dest, size));
    }
    ocode *ReduceList(pcodell_t *tree, int goal, symbol *dest = nullptr, int size = 0) {
        _label(tree);
        debug_code_gen_flag = getenv("TRACE") != nullptr;
        s_attrib_stack_tos = s_attrib_stack + 1;
        attrib_entry &own = s_attrib_stack[1];
        own = attrib_entry{};
        own.loc_sym = dest;
        own.size = size;
        sReduce(tree, goal);
        result_ = own;
        s_attrib_stack_tos = s_attrib_stack;
        pcodellFreeTree(tree);
        return own.ilist;
    }

    static std::string Shown(ocode *list) {
        std::string out;
        ocode *plain = nullptr;
        auto flush = [&] {
            if (!plain) return;
            if (!out.empty()) out += "; ";
            out += Listing(plain);
            plain = nullptr;
        };
        while (list) {
            ocode *next = list->next;
            list->next = nullptr;
            if (next) next->prev = nullptr;
            if (list->type == OC_PUSHTEMPS || list->type == OC_POPTEMPS) {
                flush();
                if (!out.empty()) out += "; ";
                out += list->type == OC_PUSHTEMPS ? "PUSH" : "POP";
                objFree(list);
            } else {
                plain = objAppend(plain, list);
            }
            list = next;
        }
        flush();
        return out;
    }

    attrib_entry result_{};
    test_symbol fn_{"fn"};
    test_symbol fp16_{"fp16"};
    test_symbol fp24_{"fp24"};
    test_symbol fp8_{"fp8", NEAR_RANGE};
    test_symbol d_{"d"};
    test_symbol v_{"v"};
    test_symbol exit_{"exit"};
    test_symbol local_{"local"};
    test_symbol local0_{"local0"};
};

const char *const kCall = "call fn, 0; word2 fn";

TEST_F(CallRulesTest, CallWithoutArgumentsIsBracketedByTheMarkers) {
    EXPECT_EQ(Reduce(Call(I_CALL, Direct(), Node(I_NOP), 0, 0), brg_nt_stmt),
              std::string("PUSH; ") + kCall + "; POP");
}

TEST_F(CallRulesTest, InsideAnInterruptRoutineNoMarkerIsMade) {
    tmp_enter_int();
    std::string listing = Reduce(Call(I_CALL, Direct(), Node(I_NOP), 0, 0), brg_nt_stmt);
    tmp_exit_int("t_int");
    EXPECT_EQ(listing, kCall);
}

// Each result width has its own operator; the call is the same.
TEST_F(CallRulesTest, ResultsInRegistersNeedNothingAfterTheRelease) {
    const struct {
        int opcode, goal, size;
    } cases[] = {{I_CALL8, brg_nt_wreg, 1},
                 {I_CALL16, brg_nt_retprod, 2},
                 {I_CALL24, brg_nt_retval24, 3},
                 {I_CALL32, brg_nt_retval32, 4}};
    for (const auto &c : cases) {
        pcodell_t *args = Arg(I_ARG8, Node(I_NOP), Const(I_CNST8, 0), 1);
        EXPECT_EQ(Reduce(Call(c.opcode, Direct(), args, 1, c.size), c.goal),
                  std::string("PUSH; clrf POSTINC1, 0; ") + kCall + "; subfsr 1, 1; POP")
            << c.size;
    }
}

TEST_F(CallRulesTest, ReleaseInStepsOfAtMost63) {
    const struct {
        int bytes;
        const char *release;
    } cases[] = {{70, "subfsr 1, 63; subfsr 1, 7"}, {126, "subfsr 1, 63; subfsr 1, 63"}};
    for (const auto &c : cases)
        EXPECT_EQ(Reduce(Call(I_CALL, Direct(), Node(I_NOP), c.bytes, 0), brg_nt_stmt),
                  std::string("PUSH; ") + kCall + "; " + c.release + "; POP");
}

// The chain's element next to I_NOP is the first parameter: pushed first.
TEST_F(CallRulesTest, ArgumentsArePushedFromTheEndOfTheChain) {
    pcodell_t *args = Arg(I_ARG8, Arg(I_ARG8, Arg(I_ARG8, Node(I_NOP), Const(I_CNST8, 0xFF), 1),
                                      Const(I_CNST8, 0), 1),
                          Const(I_CNST8, 0), 1);
    EXPECT_EQ(Reduce(Call(I_CALL, Direct(), args, 3, 0), brg_nt_stmt),
              std::string("PUSH; setf POSTINC1, 0; clrf POSTINC1, 0; clrf POSTINC1, 0; ") + kCall +
                  "; subfsr 1, 3; POP");
}

TEST_F(CallRulesTest, StructureArgumentFromDataMemory) {
    pcodell_t *value = Ind(I_INDXRAM16, Id(I_IDRAM16, v_), 5);
    pcodell_t *args = Arg(I_ARGX, Node(I_NOP), value, 5);
    EXPECT_EQ(Reduce(Call(I_CALL, Direct(), args, 5, 0), brg_nt_stmt),
              std::string("PUSH; movff v; word2 POSTINC1; movff v + 1; word2 POSTINC1; "
                          "movff v + 2; word2 POSTINC1; movff v + 3; word2 POSTINC1; "
                          "movff v + 4; word2 POSTINC1; ") +
                  kCall + "; subfsr 1, 5; POP");
}

// A callee reaches at most 96 parameter bytes: a larger structure argument is
// an error for the user, not a push cut short.
TEST_F(CallRulesTest, StructureArgumentBeyondTheFrameIsAnError) {
    const unsigned before = get_error_count();
    pcodell_t *fits = Arg(I_ARGX, Node(I_NOP), Ind(I_INDXRAM16, Id(I_IDRAM16, v_), 96), 96);
    Reduce(Call(I_CALL, Direct(), fits, 96, 0), brg_nt_stmt);
    EXPECT_EQ(get_error_count(), before);
    testing::internal::CaptureStdout();
    pcodell_t *large = Arg(I_ARGX, Node(I_NOP), Ind(I_INDXRAM16, Id(I_IDRAM16, v_), 97), 97);
    ocode *code = ReduceList(Call(I_CALL, Direct(), large, 97, 0), brg_nt_stmt);
    std::string printed = testing::internal::GetCapturedStdout();
    objFree(code);
    EXPECT_EQ(get_error_count(), before + 1);
    EXPECT_NE(printed.find(":7:Error [1301] parameter frame too large"), std::string::npos)
        << printed;
}

// Through a pointer: the three-byte pointer loads PCLATU, the banked one
// selects its bank for the MOVF only.
TEST_F(CallRulesTest, CallsThroughFunctionPointers) {
    pcodell_t *far_pointer = Ind(I_IND24RAM16, Id(I_IDRAM16, fp24_), 3);
    EXPECT_EQ(Reduce(Call(I_CALL, far_pointer, Node(I_NOP), 0, 0), brg_nt_stmt),
              "PUSH; movff fp24 + 2; word2 PCLATU; movff fp24 + 1; word2 PCLATH; "
              "movlb high( fp24 ); movf fp24, 0, 1; callw; POP");
    pcodell_t *near_pointer = Ind(I_IND16RAM8, Id(I_IDRAM8, fp8_), 2);
    EXPECT_EQ(Reduce(Call(I_CALL, near_pointer, Node(I_NOP), 0, 0), brg_nt_stmt),
              "PUSH; clrf PCLATU, 0; movff fp8 + 1; word2 PCLATH; movf fp8, 0, 0; callw; POP");
}

// The caller widens its argument area to the result: 2 argument bytes and an
// 8-byte result reserve 6 and release 8; 20 argument bytes reserve nothing.
// The result is copied out before the release.
TEST_F(CallRulesTest, StructureResultIsReservedAndCopiedIntoThePresetPlace) {
    const std::string copies =
        "movff POSTINC0; word2 d; movff POSTINC0; word2 d + 1; movff POSTINC0; word2 d + 2; "
        "movff POSTINC0; word2 d + 3; movff POSTINC0; word2 d + 4; movff POSTINC0; "
        "word2 d + 5; movff POSTINC0; word2 d + 6; movff POSTINC0; word2 d + 7";
    pcodell_t *two = Arg(I_ARG8, Arg(I_ARG8, Node(I_NOP), Const(I_CNST8, 0), 1), Const(I_CNST8, 0), 1);
    EXPECT_EQ(Reduce(Call(I_CALLX, Direct(), two, 2, 8), brg_nt_rvXram16, &d_.sym, 8),
              std::string("PUSH; addfsr 1, 6; clrf POSTINC1, 0; clrf POSTINC1, 0; ") + kCall +
                  "; " + copies + "; subfsr 1, 8; POP");
    EXPECT_EQ(Reduce(Call(I_CALLX, Direct(), Node(I_NOP), 20, 8), brg_nt_rvXram16, &d_.sym, 8),
              std::string("PUSH; ") + kCall + "; " + copies + "; subfsr 1, 20; POP");
}

TEST_F(CallRulesTest, DroppedStructureResultKeepsTheReservation) {
    pcodell_t *two = Arg(I_ARG8, Arg(I_ARG8, Node(I_NOP), Const(I_CNST8, 0), 1), Const(I_CNST8, 0), 1);
    EXPECT_EQ(Reduce(Call(I_CALLX, Direct(), two, 2, 8), brg_nt_stmt),
              std::string("PUSH; addfsr 1, 6; clrf POSTINC1, 0; clrf POSTINC1, 0; ") + kCall +
                  "; subfsr 1, 8; POP");
}

// f().m of a 6-byte structure: the result goes into a fresh temporary and
// the member's address is the temporary's plus the member offset.
TEST_F(CallRulesTest, MemberOfAStructureResultIsInATemporaryCopy) {
    pcodell_t *member = Node(I_MEMBERRAM16, Call(I_CALLX, Direct(), Node(I_NOP), 0, 6));
    member->data.expr.member.offset = 4;
    std::string listing = Reduce(member, brg_nt_pram16);
    EXPECT_EQ(result_.loc_sym, tmp_get_sym());
    EXPECT_EQ(result_.loc_offset, 4);
    EXPECT_EQ(result_.size, 6);
    EXPECT_EQ(listing.substr(0, 40), "PUSH; addfsr 1, 6; call fn, 0; word2 fn;");
    EXPECT_NE(listing.find("subfsr 1, 6; POP"), std::string::npos) << listing;
    tmp_clear();
}

// A byte member of a 2-byte result is read in PRODL:PRODH where it lies; one
// of a 3- or 4-byte result is first copied from the banked return area into
// PRODL, since the byte places of this kind are read without a bank selection.
TEST_F(CallRulesTest, ByteMemberOfASmallResult) {
    const struct {
        int opcode, size;
        const char *after_call;
        int offset;
    } cases[] = {{I_CALL16, 2, "", 1},
                 {I_CALL24, 3, "; movff __RETVAL0 + 2; word2 PRODL", 0},
                 {I_CALL32, 4, "; movff __RETVAL0 + 2; word2 PRODL", 0}};
    for (const auto &c : cases) {
        pcodell_t *member = Node(I_MEMBERRAM16, Call(c.opcode, Direct(), Node(I_NOP), 0, c.size));
        member->data.expr.member.offset = c.size == 2 ? 1 : 2;
        EXPECT_EQ(Reduce(member, brg_nt_s8ram8), std::string("PUSH; ") + kCall + "; POP" + c.after_call)
            << c.size;
        EXPECT_EQ(result_.loc_sym, PRODLsym);
        EXPECT_EQ(result_.loc_offset, c.offset);
    }
}

TEST_F(CallRulesTest, ConstantReturns) {
    const struct {
        int opcode, cnst;
        int32_t value;
        const char *expect;
    } cases[] = {
        {I_RET16, I_CNST16, 0xFF00, "clrf PRODL, 0; setf PRODL + 1, 0; OC_BRANCH exit"},
        {I_RET24, I_CNST24, 0x12FF00,
         "movlb high( __RETVAL0 ); clrf __RETVAL0, 1; setf __RETVAL0 + 1, 1; movlw 18; "
         "movwf __RETVAL0 + 2, 1; OC_BRANCH exit"},
        {I_RET32, I_CNST32, 0x01000000,
         "movlb high( __RETVAL0 ); clrf __RETVAL0, 1; clrf __RETVAL0 + 1, 1; "
         "clrf __RETVAL0 + 2, 1; movlw 1; movwf __RETVAL0 + 3, 1; OC_BRANCH exit"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Reduce(Return(c.opcode, Const(c.cnst, c.value), 0, 0), brg_nt_stmt), c.expect)
            << c.value;
}

TEST_F(CallRulesTest, ReturningAnAddressStoresAClearedFourthByte) {
    pcodell_t *address = Id(I_IDRAM16, v_);
    EXPECT_EQ(Reduce(Return(I_RET32, address, 4, 0), brg_nt_stmt),
              "movlb high( __RETVAL0 ); movlw v; movwf __RETVAL0, 1; movlw high( v ); "
              "movwf __RETVAL0 + 1, 1; movlw upper( v ); movwf __RETVAL0 + 2, 1; "
              "clrf __RETVAL0 + 3, 1; OC_BRANCH exit");
}

// FSR0 goes onto the last byte of the result's place, FSR2 + min(S, P) - 1,
// and the result is copied downwards so that FSR0 ends on its first byte.
TEST_F(CallRulesTest, StructureReturnFillsTheCallersAreaFromItsEnd) {
    const std::string copies =
        "movff v + 7; word2 POSTDEC0; movff v + 6; word2 POSTDEC0; movff v + 5; word2 POSTDEC0; "
        "movff v + 4; word2 POSTDEC0; movff v + 3; word2 POSTDEC0; movff v + 2; word2 POSTDEC0; "
        "movff v + 1; word2 POSTDEC0; movff v; word2 INDF0; OC_BRANCH exit";
    const struct {
        int params;
        const char *adjust;
    } cases[] = {{0, "subfsr 0, 1; "}, {1, ""}, {3, "addfsr 0, 2; "}, {20, "addfsr 0, 7; "}};
    for (const auto &c : cases) {
        pcodell_t *value = Ind(I_INDXRAM16, Id(I_IDRAM16, v_), 8);
        EXPECT_EQ(Reduce(Return(I_RETX, value, 8, c.params), brg_nt_stmt),
                  std::string("movff FSR2L; word2 FSR0L; movff FSR2H; word2 FSR0H; ") + c.adjust +
                      copies)
            << c.params;
    }
}

}  // namespace
