// Shared pieces of the non-extended code-list tests: variable symbols of
// either range, the listing of a code list as printOcode prints it, and the
// reports of a call captured from standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/cerror.h"

// A variable symbol whose type range decides the access bit of a
// file-register operand.
struct test_symbol {
    type_node type{};
    symbol sym{};
    std::string name;

    explicit test_symbol(const char *text, int range = FAR_RANGE) : name(text) {
        type.range = range;
        sym.type = VARIABLE;
        sym.name = name.data();
        sym.data.var.type = &type;
    }
};

// printOcode's line for every element (with the newline flag), trailing
// blanks cut.
inline std::vector<std::string> listing(const ocode *list) {
    testing::internal::CaptureStdout();
    for (const ocode *e = list; e; e = e->next)
        printOcode(e, 1);
    fflush(stdout);
    std::istringstream text(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// What a call printed on standard output and how many errors it counted.
struct reports {
    std::string out;
    unsigned errors = 0;
};

inline reports capture_reports(const std::function<void()> &call) {
    reports r;
    unsigned before = get_error_count();
    testing::internal::CaptureStdout();
    call();
    fflush(stdout);
    r.out = testing::internal::GetCapturedStdout();
    r.errors = get_error_count() - before;
    return r;
}
