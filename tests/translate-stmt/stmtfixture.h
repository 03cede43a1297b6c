// A fixture for the statement, switch and initializer translators: one
// module-wide symbol table with the basic types, objects declared at file
// scope, messages captured from standard output, and statement lists
// compared through their -x dump.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frontend/const.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"

class StmtTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    void SetUp() override;

    // Runs translation code with the reporter's output captured; the
    // numbers of the messages reported are appended to numbers.
    void run(const std::function<void()> &translate);

    static type_node *basic(int base, int modifiers = 0);
    // A prototyped near function in program memory returning `result`.
    static type_node *function_type(type_node *result) {
        type_node *f = type_create();
        f->type = FUNCTION_TYPE;
        f->location = ROM_LOC;
        f->range = NEAR_RANGE;
        f->modifiers = TM_PROTOTYPED;
        f->next = result;
        return f;
    }
    static type_node *schar() { return basic(BT_CHAR, TM_SIGNED); }
    static type_node *uchar() { return basic(BT_CHAR); }
    static type_node *sint() { return basic(BT_INT, TM_SIGNED); }
    static type_node *flt() { return basic(BT_FLOAT); }
    static type_node *pointer_to(type_node *pointee);
    static type_node *array_of(type_node *element, int count);
    // A struct or union whose members are laid out in order (a union's at
    // offset 0); a bit-field member is {name or null, width, bit position}.
    struct member {
        const char *name;
        type_node *type;
        int bit_width = 0;
        int bit_offset = 0;
        int offset = -1;  // -1: after the previous member
    };
    static type_node *aggregate(int kind, std::initializer_list<member> members);

    // Declares a symbol in the current scope (file scope by default).
    static symbol *object(const char *name, type_node *type, int sclass = SC_NONE,
                          int file_scope = 1);
    static pcodell_t *k(int kind, int32_t value);

    // The statements' dump, internal label numbers replaced by N.
    static std::string dump(const stmt *list);
    // Bytes of initial data as "34 12" (address bytes as "&name+offset#n").
    static std::string bytes(const initial_data *data);

    std::vector<int> numbers;
};
