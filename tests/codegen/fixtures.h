// A symbol for code-generation tests with the type range that decides the
// access bit of a file-register operand.
#pragma once

#include <string>

#include "frontend/symtbl.h"
#include "frontend/type.h"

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
