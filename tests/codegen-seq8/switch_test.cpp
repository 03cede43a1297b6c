// Switch compare chains.
#include "codegen/gen18-switch.h"

#include <string>
#include <vector>

#include "codegen/gen18-16.h"
#include "codegen/gen18-24.h"
#include "codegen/gen18-8.h"
#include "tests/common/codegen_listing.h"
#include "translate/trnswitch.h"

namespace {

class SwitchTest : public SequenceTest {
protected:
    // The 16-bit compare of the selector with value.
    std::string Compare(symbol *sym, int32_t offset, int banked, uint32_t value) {
        return Listing(o18Equal16_Gconst(sym, offset, banked, INT_CONST, value, 0, AT));
    }

    // The n-byte compare (n = 3, 4) of the selector with value.
    std::string CompareLong(int n, symbol *sym, int32_t offset, int banked, uint32_t value) {
        return Listing(o18Equal_Gconst(n, sym, offset, banked, INT_CONST, value, 0, AT));
    }

    test_symbol exit_{"switchexit"};
    test_symbol default_{"dflt"};
    test_symbol case1_{"c1"};
    test_symbol case2_{"c2"};
    case_entry first_{1, &case1_.sym, nullptr};
    case_entry second_{2, &case2_.sym, &first_};  // the later case comes first
    switch_record record_{nullptr, &exit_.sym, nullptr, nullptr, nullptr};
};

TEST_F(SwitchTest, WithoutCases) {
    EXPECT_EQ(Listing(o18Switch16(&far_.sym, 0, 1, &record_, AT)), "OC_BRANCH switchexit");
    record_.default_label = &default_.sym;
    EXPECT_EQ(Listing(o18Switch16(&far_.sym, 0, 1, &record_, AT)), "OC_BRANCH dflt");
}

TEST_F(SwitchTest, CasesFromTheHeadOfTheList) {
    record_.cases = &second_;
    record_.default_label = &default_.sym;
    EXPECT_EQ(Listing(o18Switch16(&far_.sym, 2, 1, &record_, AT)),
              Compare(&far_.sym, 2, 1, 2) + "; OC_BZ c2; " + Compare(&far_.sym, 2, 1, 1) +
                  "; OC_BZ c1; OC_BRANCH dflt");
    record_.default_label = nullptr;
    EXPECT_EQ(Listing(o18Switch16(&near_.sym, 0, 0, &record_, AT)),
              Compare(&near_.sym, 0, 0, 2) + "; OC_BZ c2; " + Compare(&near_.sym, 0, 0, 1) +
                  "; OC_BZ c1; OC_BRANCH switchexit");
}

TEST_F(SwitchTest, SelectorFormsPassThrough) {
    case_entry only{-1, &case1_.sym, nullptr};
    record_.cases = &only;
    symbol *tblptr = reinterpret_cast<symbol *>(&TBLPTRDEREFsym);
    EXPECT_EQ(Listing(o18Switch16(INDF0sym, 0, 0, &record_, AT)),
              Compare(INDF0sym, 0, 0, 0xFFFF) + "; OC_BZ c1; OC_BRANCH switchexit");
    EXPECT_EQ(Listing(o18Switch16(tblptr, 0, 0, &record_, AT)),
              Compare(tblptr, 0, 0, 0xFFFF) + "; OC_BZ c1; OC_BRANCH switchexit");
    // The banked flag counts by its low 8 bits.
    EXPECT_EQ(Listing(o18Switch16(&far_.sym, 0, 0x100, &record_, AT)),
              Compare(&far_.sym, 0, 0, 0xFFFF) + "; OC_BZ c1; OC_BRANCH switchexit");
}

TEST_F(SwitchTest, WideSelectors) {
    record_.cases = &second_;
    record_.default_label = &default_.sym;
    EXPECT_EQ(Listing(o18Switch24(&far_.sym, 1, 1, &record_, AT)),
              CompareLong(3, &far_.sym, 1, 1, 2) + "; OC_BZ c2; " + CompareLong(3, &far_.sym, 1, 1, 1) +
                  "; OC_BZ c1; OC_BRANCH dflt");
    EXPECT_EQ(Listing(o18Switch32(&near_.sym, 0, 0, &record_, AT)),
              CompareLong(4, &near_.sym, 0, 0, 2) + "; OC_BZ c2; " + CompareLong(4, &near_.sym, 0, 0, 1) +
                  "; OC_BZ c1; OC_BRANCH dflt");

    // Bytes from the lowest 0x00, 0x00, 0xFF, 0x00.
    case_entry only{0x00FF0000, &case1_.sym, nullptr};
    record_.cases = &only;
    record_.default_label = nullptr;
    EXPECT_EQ(Listing(o18Switch32(&near_.sym, 0, 0, &record_, AT)),
              "movf n, 0, 0; OC_BNZ L; movf n + 1, 0, 0; OC_BNZ L; setf WREG, 0; xorwf n + 2, 0, 0; OC_BNZ L; "
              "movf n + 3, 0, 0; OC_LABEL: L; OC_BZ c1; OC_BRANCH switchexit");
    EXPECT_EQ(Listing(o18Switch24(INDF0sym, 0, 0, &record_, AT)),
              CompareLong(3, INDF0sym, 0, 0, 0x00FF0000) + "; OC_BZ c1; OC_BRANCH switchexit");
    record_.cases = nullptr;
    EXPECT_EQ(Listing(o18Switch24(&far_.sym, 0, 1, &record_, AT)), "OC_BRANCH switchexit");
}

TEST_F(SwitchTest, BranchTargetsAreTheLabelSymbols) {
    record_.cases = &second_;
    ocode *list = o18Switch16(&far_.sym, 0, 0, &record_, AT);
    std::vector<const symbol *> targets;
    for (const ocode *e = list; e; e = e->next)
        if (e->type == OC_BZ || e->type == OC_BRANCH) {
            EXPECT_EQ(e->data.branch.type, SYMBOL_BRANCH);
            targets.push_back(e->data.branch.sym);
        }
    Listing(list);
    const std::vector<const symbol *> expect = {&case2_.sym, &case1_.sym, &exit_.sym};
    EXPECT_EQ(targets, expect);
}

}  // namespace
