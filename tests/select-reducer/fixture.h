// Reducer tests: a code-generation set-up, and hook dispatchers that log
// every hook call and run the test's own actions in place of the grammar's.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

struct pcodell_t;

using Action = std::function<void(pcodell_t *)>;

class ReduceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "h<k> <rule> <operator> @<index of the hook's $1 entry>" per hook call.
    static std::vector<std::string> calls;
    // Actions by rule, per hook; a rule without one does nothing.
    static std::map<int, Action> actions[3];
};

// A node at line 12 of "t.c".
pcodell_t *Node(int opcode, pcodell_t *left = nullptr, pcodell_t *right = nullptr, int line = 12);
