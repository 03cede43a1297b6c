// Base of the tests that run generated rule actions on prepared attribute
// entries: the compiler's register symbols, a node at line 7 of "t.c" with
// two kids, the node's entry and three leaf entries cleared before each
// test, and the listing of what an action appended.
#pragma once

#include <string>

#include "codegen/gen18tmp.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"
#include "translate/trnlayer.h"

class ActionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (WREGsym) return;
        sym_begin_module();
        trnInitialize();
        genInitSymbols();
    }

    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        node_.left = &left_;
        node_.right = &right_;
        s_attrib_stack_tos = &s_attrib_stack[1];
        self() = attrib_entry{};
        for (int i = 1; i <= 3; ++i) leaf(i) = attrib_entry{};
    }

    static attrib_entry &self() { return ATTR_SELF; }
    static attrib_entry &leaf(int i) { return ATTR_LEAF(i); }

    // Runs the rule's action and lists the node's code.
    std::string run(int rule) {
        _action_2(rule, &node_);
        ocode *list = self().ilist;
        self().ilist = nullptr;
        return checked_listing(list);
    }

    pcodell_t node_{}, left_{}, right_{};
    // Nodes below the left kid, for the tests that build deeper trees: the
    // fixture owns them, so the tree never points at a test's locals.
    pcodell_t member_{}, index_{};
};

// The same inside a function body, where actions may take compiler
// temporaries: every test starts with none taken.
class TemporaryActionTest : public ActionTest {
protected:
    static void SetUpTestSuite() {
        ActionTest::SetUpTestSuite();
        tmp_enter_main();
    }
    void SetUp() override {
        ActionTest::SetUp();
        tmp_clear();
    }
    void TearDown() override { tmp_clear(); }
};
