// Instruction records as text, for the tests of both compilers: operands of
// either kind, and a parameterised test that fills a record's slots and
// checks inst_print's text; each test program instantiates it with its
// compiler's cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "codegen/inst.h"

struct symbol;

operand Literal(int32_t value);
operand Symbol(symbol *sym, int32_t offset, int reloct);

struct PrintCase {
    const char *what;
    int opcode;
    operand slots[INS_OPERAND_COUNT];
    const char *text;
};

// Test listings name a case, not its bytes.
void PrintTo(const PrintCase &c, std::ostream *out);

class InstPrintTest : public testing::TestWithParam<PrintCase> {};
