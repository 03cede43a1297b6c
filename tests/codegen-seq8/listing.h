// Fixture of the sequence-builder tests: the register symbols of a real
// compilation, test variables of either range, and the listing of a code
// list as printOcode prints it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "codegen/gensymbols.h"
#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "translate/trnlayer.h"

// Every builder is called at this position.
#define AT 7, "t.c"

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

class SeqTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool s_done = false;
        if (s_done) return;
        s_done = true;
        sym_begin_module();
        trnInitialize();
        genInitSymbols();
    }

    // The list's lines as printOcode prints them, without the position
    // "(   7): " that every element must carry and without the padding,
    // joined by "; ". The list is freed.
    static std::string Listing(ocode *list) {
        testing::internal::CaptureStdout();
        for (const ocode *e = list; e; e = e->next) {
            EXPECT_EQ(e->line, 7);
            EXPECT_STREQ(e->file, "t.c");
            if (e->next) {
                EXPECT_EQ(e->next->prev, e);
            }
            printOcode(e, 1);
        }
        fflush(stdout);
        std::string text = testing::internal::GetCapturedStdout();
        // A compiler label lives for the whole run; a test frees its own.
        for (const ocode *e = list; e; e = e->next) {
            symbol *label = e->type == OC_LABEL ? e->data.label.sym : nullptr;
            if (label && !strncmp(label->name, "__tmplbl_", 9)) {
                free(label->name);
                free(label->file);
                free(label);
            }
        }
        objFree(list);
        std::string out;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            at = end + 1;
            EXPECT_EQ(line.substr(0, 8), "(   7): ") << line;
            line = line.substr(8);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!out.empty()) out += "; ";
            out += line;
        }
        return out;
    }

    test_symbol far_{"f"};                // banked variable
    test_symbol near_{"n", NEAR_RANGE};   // access-bank variable
};
