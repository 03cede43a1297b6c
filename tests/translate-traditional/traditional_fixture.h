// A fixture for the non-extended translation layer: one symbol table for the
// whole run (tests use names of their own), reported messages captured from
// standard output, type words written as text, and function definitions
// driven the way the tree grammar drives them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"

struct pcodell_t;

// One item of a type-word list: words as text ("near * rom char"; "*" is a
// pointer word) or a word made by a builder below.
struct word_item {
    word_item(const char *text) : text(text) {}
    word_item(typenodehl *word) : word(word) {}
    const char *text = nullptr;
    typenodehl *word = nullptr;
};
typehl *words(std::initializer_list<word_item> items);
struct param_item {
    const char *name;  // null: unnamed
    typehl *type;
};
typenodehl *function_word(std::initializer_list<param_item> params);
// A struct word with char members m0, m1, ... of the given count.
typenodehl *struct_word(const char *tag, int char_members);

class TraditionalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs code with the reporter's output captured; a fatal message sets
    // aborted.
    void run(const std::function<void()> &code);
    std::vector<int> numbers() const;
    std::vector<std::string> texts() const;
    bool aborted = false;

    type_node *resolve(typehl *type);
    // Declares name as the grammar does (a parameter while a definition's
    // parameters are open) and processes it without initializer.
    symbol *declare(const char *name, typehl *type);
    // The function is declared with its type, entered, its parameters
    // declared and its body begun.
    void begin_definition(const char *name, typehl *function_type,
                          std::initializer_list<param_item> params);
    void end_definition();
    symbol *definition = nullptr;

  private:
    std::vector<std::pair<int, std::string>> messages_;
};

// "ram far", "rom near", ... of a type level.
std::string where(const type_node *type);
