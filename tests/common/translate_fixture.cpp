/*
 * Lets a test call the translation layer without a parser. A global environment prepares the
 * symbol table and the translator once, and the builders make the type words and expression nodes
 * that a test passes in. Calls that may report go through TranslateTest::run, which turns the
 * printed text into messages and is where a fatal error lands when it jumps through abortbuf.
 * resolve and end_definition both use it, and TearDown closes a definition that is still open.
 */
#include "tests/common/translate_fixture.h"

#include <csetjmp>
#include <cstring>
#include <sstream>

#include "driver/main.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trntype.h"

namespace {

class TranslateEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        strcpy(ofile, "unit.o");
        dependent_file_list = list_create(sizeof(char *));
        sym_begin_module();
        trnInitialize();
    }
};

// Registered during static initialisation, before the tests run; googletest owns the object and
// deletes it.
testing::Environment *const s_environment =
    testing::AddGlobalTestEnvironment(new TranslateEnvironment);

char *s_copy(const char *text) { return strdup(text); }

const struct {
    const char *text;
    int kind;
} s_word_names[] = {
    {"char", D_CHAR},         {"int", D_INT},           {"float", D_FLOAT},
    {"double", D_DOUBLE},     {"void", D_VOID},         {"unsigned", D_UNSIGNED},
    {"signed", D_SIGNED},     {"short", D_SHORT},       {"long", D_LONG},
    {"const", D_CONST},       {"volatile", D_VOLATILE}, {"rom", D_ROM},
    {"ram", D_RAM},           {"near", D_NEAR},         {"far", D_FAR},
    {"extern", D_EXTERN},     {"static", D_STATIC},     {"register", D_REGISTER},
    {"typedef", D_TYPEDEF},   {"auto", D_AUTO},         {"overlay", D_OVERLAY},
    {"*", D_POINTER},         {"[]", D_ARRAY},
};

int s_kind(const std::string &text) {
    for (const auto &w : s_word_names)
        if (text == w.text)
            return w.kind;
    // The failure does not stop the test, so D_INT stands in and the list can still be completed.
    ADD_FAILURE() << "unknown type word " << text;
    return D_INT;
}

}  // namespace

typehl *words(std::initializer_list<word_item> items) {
    typehl *list = new_typehl();
    for (const word_item &item : items) {
        if (item.word) {
            typehl_append(list, item.word);
            continue;
        }
        // Words are split at white space: "near * rom char" appends D_NEAR, D_POINTER, D_ROM and
        // D_CHAR, while "char*" is one unknown word.
        std::istringstream in(item.text);
        std::string text;
        while (in >> text)
            typehl_append(list, new_typenodehl(s_kind(text)));
    }
    return list;
}

typenodehl *array_word(pcodehl *size) {
    typenodehl *w = new_typenodehl(D_ARRAY);
    w->data.ar.size = size;
    return w;
}

typenodehl *function_word(std::initializer_list<param_item> params, bool prototyped) {
    typenodehl *w = new_typenodehl(D_FUNCTION);
    w->data.fn.flags = prototyped ? 1 : 0;
    // tail points at the link to fill next, so the records keep the order of params; the last link
    // stays null because each record starts zeroed.
    param_record **tail = &w->data.fn.params;
    for (const param_item &p : params) {
        param_record *r = new param_record{};
        if (p.name && strcmp(p.name, "...") == 0) {
            // An ellipsis record carries neither a declarator nor a type.
            r->is_ellipsis = 1;
        } else {
            r->declarator = p.name ? hident(p.name) : nullptr;
            r->type = p.type;
        }
        *tail = r;
        tail = &r->next;
    }
    return w;
}

typenodehl *struct_word(const char *tag, typehl *member_list, bool is_union) {
    typenodehl *w = new_typenodehl(is_union ? D_UNION : D_STRUCT);
    w->data.su.name = s_copy(tag);
    w->data.su.members = member_list;
    return w;
}

typenodehl *member_word(const char *name, typehl *type, pcodehl *width) {
    typenodehl *w = new_typenodehl(D_MEMBER);
    w->data.mem.name = name ? s_copy(name) : nullptr;
    w->data.mem.type = type;
    w->data.mem.width = width;
    return w;
}

typehl *members(std::initializer_list<typenodehl *> list) {
    typehl *l = new_typehl();
    for (typenodehl *w : list)
        typehl_append(l, w);
    return l;
}

typenodehl *enum_word(const char *tag, std::initializer_list<enumerator_item> list) {
    typenodehl *w = new_typenodehl(D_ENUM);
    w->data.en.name = s_copy(tag);
    enumerator_record **tail = &w->data.en.list;
    for (const enumerator_item &e : list) {
        *tail = new enumerator_record{s_copy(e.name), e.value, nullptr};
        tail = &(*tail)->next;
    }
    return w;
}

// Sets the tag alone and adds no enumerators, unlike enum_word.
typenodehl *enum_reference(const char *tag) {
    typenodehl *w = new_typenodehl(D_ENUM);
    w->data.en.name = s_copy(tag);
    return w;
}

pcodehl *hcnst(int kind, int32_t value) {
    pcodehl *n = new_pcodehl(H_CNST, nullptr, nullptr, 1, "unit.c");
    n->value[0] = kind;
    n->value[1] = value;
    return n;
}

pcodehl *hint(int32_t value) { return hcnst(CONST_INT, value); }
pcodehl *hchar(int32_t value) { return hcnst(CONST_CHAR, value); }

pcodehl *hfloat(float value) {
    const_value c;
    c.kind = CONST_FLOAT;
    // Written as float32 and read back as int32, the value keeps its bit pattern instead of being
    // converted: 1.0f becomes 0x3f800000.
    c.value.float32 = value;
    return hcnst(CONST_FLOAT, c.value.int32);
}

pcodehl *hident(const char *name, bool called) {
    pcodehl *n = new_pcodehl(H_IDENT, nullptr, nullptr, 1, "unit.c");
    // The node carries the address of the copied name as an integer, and beside it whether the
    // identifier is being called.
    n->value[0] = reinterpret_cast<intptr_t>(s_copy(name));
    n->value[1] = called ? 1 : 0;
    return n;
}

pcodehl *hnode(int opcode, pcodehl *left, pcodehl *right) {
    return new_pcodehl(opcode, left, right, 1, "unit.c");
}

pcodehl *hsizeof_type(typehl *type) {
    pcodehl *n = hnode(H_SIZEOFTYPE, nullptr);
    n->value[0] = reinterpret_cast<intptr_t>(type);
    return n;
}

void TranslateTest::SetUp() {
    error_level = 3;
    maxerror = 1 << 30;
    yylineno = 1;
}

void TranslateTest::TearDown() {
    if (definition)
        end_definition();
}

// Both the normal and the aborted path reach the end of the capture, so messages printed before a
// fatal error are kept. The jump skips the rest of code without running destructors. Calls must
// not nest: an inner run would overwrite abortbuf and start a second capture. Messages add up over
// several runs of one test, and aborted stays true once set.
void TranslateTest::run(const std::function<void()> &code) {
    testing::internal::CaptureStdout();
    if (setjmp(abortbuf) == 0)
        code();
    else
        aborted = true;
    std::vector<reported> found = ParseMessages(testing::internal::GetCapturedStdout());
    messages.insert(messages.end(), found.begin(), found.end());
}

std::vector<int> TranslateTest::numbers() const {
    std::vector<int> n;
    for (const reported &r : messages)
        n.push_back(r.number);
    return n;
}

std::vector<std::string> TranslateTest::texts() const {
    std::vector<std::string> t;
    for (const reported &r : messages)
        t.push_back(r.text);
    return t;
}

type_node *TranslateTest::resolve(typehl *type) {
    // Stays null when a fatal message cuts the call short.
    type_node *result = nullptr;
    run([&] { result = trnResolveType(type, 1, "unit.c"); });
    return result;
}

void TranslateTest::end_definition() {
    symbol *sym = definition;
    // Cleared before the work starts, so that TearDown does not end the same definition again if a
    // fatal message aborts it.
    definition = nullptr;
    run([&] {
        sym_end_block(2, "unit.c");
        sym_end_function(sym, 2, "unit.c");
        stmt *body = stmtCreate(ll_nop_statement(1, "unit.c"));
        stmtFreeList(trnFunction(sym, stmtCreate(ll_nop_statement(1, "unit.c")), body, 1,
                                 "unit.c", 2, "unit.c"));
    });
}
