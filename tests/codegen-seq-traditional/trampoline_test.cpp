// The indirect-call trampoline goes through the optimiser unchanged: its
// loads are reached only through the RCALL, and the distances of the BRA
// and the RCALL stay right.
#include <string>

#include "codegen/gen18-call.h"
#include "optimise/opt18.h"
#include "options/options.h"
#include "tests/common/codegen_listing.h"
#include "tests/optimise/fixture.h"
#include "translate/trnlayer.h"

namespace {

// Wraps an indirect call in a complete function, runs the optimiser over it and looks for the
// trampoline as one unbroken run of text in the listing. The optimisation flag is a global, so it
// is saved before the test and restored after it.
class TraditionalTrampolineTest : public ListingTest {
protected:
    void SetUp() override { saved_ = global_optimize_flag; }
    void TearDown() override { global_optimize_flag = saved_; }
    int saved_ = 0;
    test_symbol f_{"_f"};
    test_symbol p_{"_p", NEAR_RANGE};
    type_node function_type_{};
};

TEST_F(TraditionalTrampolineTest, SurvivesOptimisation) {
    for (int optimise : {0, 1}) {
        global_optimize_flag = optimise;
        function_type_.type = FUNCTION_TYPE;
        // The return type, void here.
        function_type_.next = void_type;
        f_.sym.data.var.type = &function_type_;
        ocode *list = ocodeBFunct(&f_.sym, 1, "t.c");
        list = objAppend(list, o18_call_indirect(&p_.sym, 0, 0, 1, 0, 1, "t.c"));
        list = objAppend(list, ocodeInst(i18_RETURN(0), 1, "t.c"));
        list = objAppend(list, ocodeEFunct(&f_.sym, 1, "t.c"));
        // Takes the address of list, as the head may change.
        opt_optimize_code_list(sym_get_default_code_section()->first_marker, &list);
        std::string text = listing_without_positions(list, true);
        // BRA 4 skips the two words of MOVFF, MOVF and MOVWF to land on the RCALL; RCALL -5 goes
        // back over itself and those four words to the MOVFF.
        EXPECT_NE(text.find("clrf PCLATU, 0\nbra 4\nmovff _p + 1\nword2 PCLATH\nmovf _p, 0, 0\n"
                            "movwf PCL, 0\nrcall -5\n"),
                  std::string::npos)
            << "-O" << optimise << "\n" << text;
        free_list(list);
    }
}

}  // namespace
