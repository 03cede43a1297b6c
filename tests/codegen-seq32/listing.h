// Fixture of the 24-bit and 32-bit sequence-builder tests: the register symbols of a
// real compilation, variables of either range, and the listing of a code
// list as printOcode prints it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "codegen/gen18-8.h"
#include "codegen/gensymbols.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "translate/pcodell.h"
#include "translate/trnlayer.h"

// Every builder is called at this position.
#define AT 7, "t.c"
// The program-memory operand at TBLPTR.
#define TBL reinterpret_cast<symbol *>(&TBLPTRDEREFsym)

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

class Seq32Test : public ::testing::Test {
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
    // joined by "; ". A label symbol's name, in the label and in the
    // branches to it, is written L. The list is freed.
    static std::string Listing(ocode *list) {
        std::string label;
        symbol *label_sym = nullptr;
        testing::internal::CaptureStdout();
        for (const ocode *e = list; e; e = e->next) {
            EXPECT_EQ(e->line, 7);
            EXPECT_STREQ(e->file, "t.c");
            if (e->next) {
                EXPECT_EQ(e->next->prev, e);
            }
            if (e->type == OC_LABEL && e->data.label.sym) {
                label_sym = e->data.label.sym;
                label = label_sym->name;
            }
            printOcode(e, 1);
        }
        fflush(stdout);
        std::string text = testing::internal::GetCapturedStdout();
        objFree(list);
        if (label_sym) FreeLabel(label_sym);
        std::string out;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            at = end + 1;
            EXPECT_EQ(line.substr(0, 8), "(   7): ") << line;
            line = line.substr(8);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!label.empty()) {
                size_t pos = line.find(label);
                if (pos != std::string::npos && pos + label.size() == line.size())
                    line.replace(pos, label.size(), "L");
            }
            if (!out.empty()) out += "; ";
            out += line;
        }
        return out;
    }

    // A compiler label lives for the whole run; a test frees its own.
    static void FreeLabel(symbol *label) {
        free(label->name);
        free(label->file);
        free(label);
    }

    test_symbol v_{"v"};                 // variables outside the access bank
    test_symbol w_{"w"};
    test_symbol d_{"d"};
    test_symbol n_{"n", NEAR_RANGE};     // a variable in the access bank
    test_symbol s_{"s"};                 // an address constant's symbol
    symbol *v = &v_.sym, *w = &w_.sym, *d = &d_.sym, *n = &n_.sym, *s = &s_.sym;
};
