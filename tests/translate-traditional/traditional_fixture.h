// A fixture for the non-extended translation layer on the shared
// translation fixture (tests/common/translate_fixture.h): declarations
// processed as the grammar processes them, and function definitions driven
// the way the tree grammar drives them.
#pragma once

#include <initializer_list>
#include <string>

#include "tests/common/translate_fixture.h"

// A struct word with char members m0, m1, ... of the given count.
typenodehl *struct_word(const char *tag, int char_members);

class TraditionalTest : public TranslateTest {
protected:
    // Automatic locals, far RAM and near ROM by default; restored after the
    // test.
    void SetUp() override;
    void TearDown() override;

    // Declares name as the grammar does (a parameter while a definition's
    // parameters are open) and processes it without initializer.
    symbol *declare(const char *name, typehl *type);
    // The function is declared with its type, entered, its parameters
    // declared and its body begun.
    void begin_definition(const char *name, typehl *function_type,
                          std::initializer_list<param_item> params);
};

// "ram far", "rom near", ... of a type level.
std::string where(const type_node *type);
