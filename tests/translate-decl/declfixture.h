// A fixture for declarations and type resolution on the shared translation
// fixture (tests/common/translate_fixture.h).
#pragma once

#include <initializer_list>
#include <string>

#include "tests/common/translate_fixture.h"

class DeclTest : public TranslateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Declares name under capture, with the class of its words unless
    // sclass is given.
    symbol *declare(const char *name, typehl *type, int sclass = -1);

    // A function definition around the code: entered (its name declared as
    // a function of the given parameter words), parameters declared, body
    // started; then ended.
    void begin_definition(const char *name, typehl *function_type,
                          std::initializer_list<param_item> params);
};

// A type chain as text, one node per " > " step: "*", "[n]", "()" (with
// "proto" and "..." when prototyped or variadic), "struct tag", or a basic
// type ("unsigned short long int"), each followed by its memory, range and
// qualifiers ("ram far const"); bit-fields add ":offset+width".
std::string describe(const type_node *type);
