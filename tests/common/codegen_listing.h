// Fixture of the code-generation builder tests: the register symbols of a
// real compilation, test variables of either range, and the listing of a
// code list as printOcode prints it, checked element by element.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/gen18-16.h"
#include "codegen/gen18-8.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "tests/bench/objbuild.h"
#include "tests/common/compiler_labels.h"

// Every builder is called at this position.
#define AT 7, "t.c"
// The program-memory operand at TBLPTR.
#define TBL reinterpret_cast<symbol *>(&TBLPTRDEREFsym)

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

// printOcode's line of every element, trailing blanks cut.
inline std::vector<std::string> printed_lines(const ocode *list) {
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

// The list's lines without the position "(   7): " that every element must
// carry, joined by "; ". Every element must be linked both ways and come
// from line 7 of "t.c"; a compiler label's name, in its label and in every
// branch to it, is written L. The list is freed, with the compiler labels
// it defines.
inline std::string checked_listing(ocode *list) {
    for (const ocode *e = list; e; e = e->next) {
        EXPECT_EQ(e->line, 7);
        EXPECT_STREQ(e->file, "t.c");
        if (e->next) {
            EXPECT_EQ(e->next->prev, e);
        }
    }
    const std::vector<std::string> lines = printed_lines(list);
    free_compiler_labels(list);
    objFree(list);
    static const std::regex compiler_label("__tmplbl_[0-9]+");
    std::string out;
    for (const std::string &line : lines) {
        EXPECT_EQ(line.substr(0, 8), "(   7): ") << line;
        if (!out.empty())
            out += "; ";
        out += std::regex_replace(line.substr(8), compiler_label, "L");
    }
    return out;
}

class ListingTest : public ::testing::Test {
protected:
    // The symbol table, basic types and register symbols, once per program.
    static void SetUpTestSuite() { bench::init_compiler_symbols(); }
    static std::string Listing(ocode *list) { return checked_listing(list); }
    // A compiler label lives for the whole run; a test frees its own.
    static void FreeLabel(symbol *label) { free_compiler_label(label); }
};

// The sequence builders' tests: banked variables f, v, w, d, a variable n in
// the access bank and s, whose address is a constant.
class SequenceTest : public ListingTest {
protected:
    test_symbol far_{"f"};
    test_symbol near_{"n", NEAR_RANGE};
    test_symbol v_{"v"};
    test_symbol w_{"w"};
    test_symbol d_{"d"};
    test_symbol s_{"s"};
    symbol *v = &v_.sym, *w = &w_.sym, *d = &d_.sym, *n = &near_.sym, *s = &s_.sym;
};
