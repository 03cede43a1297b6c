// A fixture for the expression translators: one module-wide symbol table
// and basic types, objects declared at file scope, reported messages
// captured from standard output, and trees compared through their -x dump.
#pragma once
#include <gtest/gtest.h>

#include <csetjmp>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frontend/const.h"
#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "tests/common/reported_messages.h"
#include "translate/trn18.h"
#include "translate/trnexpr.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"

class ExprTest : public ::testing::Test {
public:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs one translation with the reporter's output captured; a fatal
    // message or the error limit fails the test and gives null.
    pcodell_t *run(const std::function<pcodell_t *()> &translate);
    int run_int(const std::function<int()> &check);
    std::vector<int> numbers() const;

    // Types, placed in data memory with far range unless placed otherwise.
    static type_node *basic(int base, int modifiers = 0);
    static type_node *schar() { return basic(BT_CHAR, TM_SIGNED); }
    static type_node *uchar() { return basic(BT_CHAR); }
    static type_node *sint() { return basic(BT_INT, TM_SIGNED); }
    static type_node *uint() { return basic(BT_INT); }
    static type_node *slong() { return basic(BT_INT, TM_SIGNED | TM_LONG); }
    static type_node *ulong() { return basic(BT_INT, TM_LONG); }
    static type_node *flt() { return basic(BT_FLOAT); }
    static type_node *voidt() { return basic(BT_VOID); }
    static type_node *qualified(type_node *type, int qualifiers);
    static type_node *in_rom(type_node *type, int range);
    // A pointer object's type; the pointee keeps a placement it has.
    static type_node *pointer_to(type_node *pointee);
    static type_node *array_of(type_node *element, int count);
    // A struct or union with members laid out in order (a union's at 0);
    // no members makes an incomplete tag.
    static type_node *aggregate(const char *tag, int kind,
                                std::initializer_list<std::pair<const char *, type_node *>> members);
    static type_node *function(type_node *result, std::initializer_list<type_node *> params,
                               int modifiers);

    // Declares an object (static) or a function (extern) at file scope.
    static void object(const char *name, type_node *type, int sclass = SC_STATIC);
    // The lvalue of a declared name, and its value.
    static pcodell_t *lv(const char *name);
    static pcodell_t *rv(const char *name);
    static pcodell_t *rvalue(pcodell_t *node);
    static pcodell_t *k(int kind, int32_t value);
    static pcodell_t *fk(float value);

    // The dump of a tree, label numbers replaced by N.
    static std::string dump(const pcodell_t *node);
    // A dump written as one operator per line, two spaces per level, at line 1.
    static std::string shape(const char *text);

    std::vector<reported> messages;
};
