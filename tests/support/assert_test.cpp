/*
 * Failing assertions run through run_isolated because they end in SIGABRT; the parent then
 * compares the signal and the captured streams. The text depends on show_assert_lineno, yyfilename
 * and yylineno, set just before the failure.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "isolate.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

namespace {

TEST(Assert, NamesThePositionWhileItIsMeaningful) {
    isolated_run run = run_isolated("/", [] {
        strcpy(yyfilename, "sub/prog.c");  // printed as it is, not made absolute
        yylineno = 42;
        KORVASH_ASSERT(1 + 1 == 3);
        return std::string("returned");
    });
    EXPECT_EQ(run.signal, SIGABRT);
    EXPECT_EQ(run.err, "Internal compiler error processing sub/prog.c: 42\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.summary, "");
}

TEST(Assert, NamesNoPositionOnceTheFlagIsCleared) {
    isolated_run run = run_isolated("/", []() -> std::string {
        strcpy(yyfilename, "prog.c");
        yylineno = 7;
        show_assert_lineno = 0;
        _assert("x", "file.cpp", 3);
    });
    EXPECT_EQ(run.signal, SIGABRT);
    EXPECT_EQ(run.err, "Internal compiler error\n");
}

TEST(Assert, HoldingConditionDoesNothing) {
    int evaluated = 0;
    // The increment sits in the condition, so the count ends at 1 only if the macro evaluates its
    // argument exactly once.
    KORVASH_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}

}  // namespace
