// Fixture of the translation-layer tests of both compilers (each test
// program compiles it with its own compiler's libraries): one symbol table
// for the whole run (tests use names of their own), reported messages
// captured from standard output, and builders of the type words and
// expression subtrees that the parser would hand over.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/const.h"
#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "tests/common/reported_messages.h"

// One item of a type-word list: words written as text ("near * rom char";
// "*" is a pointer word, "[]" an array word without size) or a word made by
// one of the builders below.
struct word_item {
    word_item(const char *text) : text(text) {}
    word_item(typenodehl *word) : word(word) {}
    const char *text = nullptr;
    typenodehl *word = nullptr;
};

typehl *words(std::initializer_list<word_item> items);
typenodehl *array_word(pcodehl *size);
// A function word; parameters are {name or null, type words}; "..." as a
// name stands for the ellipsis.
struct param_item {
    const char *name;
    typehl *type;
};
typenodehl *function_word(std::initializer_list<param_item> params, bool prototyped = true);
typenodehl *struct_word(const char *tag, typehl *members, bool is_union = false);
typenodehl *member_word(const char *name, typehl *type, pcodehl *width = nullptr);
typehl *members(std::initializer_list<typenodehl *> list);
struct enumerator_item {
    const char *name;
    pcodehl *value;
};
typenodehl *enum_word(const char *tag, std::initializer_list<enumerator_item> list);
typenodehl *enum_reference(const char *tag);

// Expression subtrees.
pcodehl *hcnst(int kind, int32_t value);
pcodehl *hint(int32_t value);  // an int constant
pcodehl *hchar(int32_t value);  // a char constant
pcodehl *hfloat(float value);
pcodehl *hident(const char *name, bool called = false);
pcodehl *hnode(int opcode, pcodehl *left, pcodehl *right = nullptr);
pcodehl *hsizeof_type(typehl *type);

class TranslateTest : public ::testing::Test {
protected:
    // Reports everything and never stops at a count of errors.
    void SetUp() override;
    // Ends a definition the test left open.
    void TearDown() override;

    // Runs code with the reporter's output captured into messages; a fatal
    // message makes aborted true.
    void run(const std::function<void()> &code);
    std::vector<int> numbers() const;
    std::vector<std::string> texts() const;
    bool aborted = false;
    std::vector<reported> messages;

    // Shorthand running under capture.
    type_node *resolve(typehl *type);

    // Ends the definition that begin_definition of the derived fixture
    // started: its body and declarations are one NOP each.
    void end_definition();
    symbol *definition = nullptr;
};
