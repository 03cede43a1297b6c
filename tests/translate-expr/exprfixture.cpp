// The expression translators' test fixture.
#include "exprfixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>

#include "translate/ptrans.h"
#include "treeopt/treepasses.h"

// Supplies the pieces a translator test is made of and runs translations under control. The type
// builders return nodes that object() declares; lv, rv, k and fk turn names and numbers into
// operand trees through the translator's own entry points; run() executes a translation and
// collects its messages. The symbol table is prepared once and not cleared between tests, so
// declared names need to stay distinct, while flags and messages are reset before a test. run()
// and dump() both capture standard output, and captures cannot nest, so a tree is dumped after
// run() has returned.
void ExprTest::SetUpTestSuite() {
    static bool s_ready = false;
    // GoogleTest calls this once per suite, and several suites may share the fixture in one
    // process; the flag keeps the module setup from running a second time over live state.
    if (s_ready)
        return;
    s_ready = true;
    sym_begin_module();
    trnInitialize();
    treeopt_join_translator();
}

void ExprTest::SetUp() {
    error_level = 3;
    // Tests provoke errors on purpose, so the limit is put out of reach; otherwise a run of
    // expected errors could end in an abort.
    maxerror = 1 << 30;
    suppress_integer_promotion_flag = 1;
    yylineno = 1;
    messages.clear();
}

void ExprTest::TearDown() { suppress_integer_promotion_flag = 1; }

pcodell_t *ExprTest::run(const std::function<pcodell_t *()> &translate) {
    pcodell_t *result = nullptr;
    testing::internal::CaptureStdout();
    // An abort jumps back to here through abortbuf. result is not read on that path, since a local
    // changed after setjmp has no dependable value then; null is returned instead.
    if (setjmp(abortbuf) == 0) {
        result = translate();
    } else {
        std::string out = testing::internal::GetCapturedStdout();
        ADD_FAILURE() << "the translation aborted:\n" << out;
        return nullptr;
    }
    // Messages are appended, so numbers() covers the runs since the last clear; a test that checks
    // calls one by one clears the vector between them.
    std::vector<reported> found = ParseMessages(testing::internal::GetCapturedStdout());
    messages.insert(messages.end(), found.begin(), found.end());
    return result;
}

int ExprTest::run_int(const std::function<int()> &check) {
    int result = 0;
    run([&] {
        result = check();
        return nullptr;
    });
    return result;
}

std::vector<int> ExprTest::numbers() const {
    std::vector<int> n;
    for (const reported &r : messages)
        n.push_back(r.number);
    return n;
}

type_node *ExprTest::basic(int base, int modifiers) {
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = base;
    t->modifiers = static_cast<uint8_t>(modifiers);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    return t;
}

type_node *ExprTest::qualified(type_node *type, int qualifiers) {
    type->qualifiers = static_cast<uint8_t>(type->qualifiers | qualifiers);
    return type;
}

type_node *ExprTest::in_rom(type_node *type, int range) {
    type->location = ROM_LOC;
    type->range = range;
    return type;
}

type_node *ExprTest::pointer_to(type_node *pointee) {
    // A location of 0 counts as not yet placed. A type from function() arrives with ROM_LOC and
    // keeps it.
    if (!pointee->location) {
        pointee->location = RAM_LOC;
        pointee->range = FAR_RANGE;
    }
    type_node *p = type_reference(pointee);
    p->qualifiers = 0;
    return p;
}

type_node *ExprTest::array_of(type_node *element, int count) {
    type_node *a = type_create();
    a->type = ARRAY_TYPE;
    a->data.array.count = count;
    a->location = element->location;
    a->range = element->range;
    a->qualifiers = TQ_CONST;
    a->next = element;
    return a;
}

type_node *ExprTest::aggregate(const char *tag_name, int kind,
                               std::initializer_list<std::pair<const char *, type_node *>> members) {
    tag_record *tag = sym_declare_tag(tag_name, kind);
    if (members.size() != 0) {
        tag_definition *def = static_cast<tag_definition *>(calloc(1, sizeof(tag_definition)));
        def->type = kind;
        member_record **link = &def->data.su.members;
        int offset = 0;
        for (const auto &[name, type] : members) {
            member_record *m = static_cast<member_record *>(calloc(1, sizeof(member_record)));
            m->name = strdup(name);
            m->type = type;
            // Members of 2 and 1 bytes get offsets 0 and 2 in a struct of size 3, without padding;
            // in a union both sit at 0 and the size is 2.
            m->offset = kind == UNION_TAG ? 0 : offset;
            int size = ll_sizeof_type(type);
            offset = kind == UNION_TAG ? std::max(offset, size) : offset + size;
            *link = m;
            link = &m->next;
        }
        def->size = offset;
        tag->type = def;
    }
    type_node *t = type_create();
    t->type = SUE_TYPE;
    t->data.sue.tag = tag;
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    return t;
}

type_node *ExprTest::function(type_node *result, std::initializer_list<type_node *> params,
                              int modifiers) {
    type_node *f = type_create();
    f->type = FUNCTION_TYPE;
    f->location = ROM_LOC;
    f->range = NEAR_RANGE;
    f->modifiers = static_cast<uint8_t>(modifiers);
    f->next = result;
    param_node **link = &f->data.function.params;
    for (type_node *p : params) {
        param_node *n = static_cast<param_node *>(calloc(1, sizeof(param_node)));
        n->type = p;
        *link = n;
        link = &n->next;
    }
    return f;
}

void ExprTest::object(const char *name, type_node *type, int sclass) {
    bool fn = type->type == FUNCTION_TYPE;
    symbol *sym = sym_create_symbol(name, type, fn ? LINK_EXTERNAL : LINK_INTERNAL,
                                    fn ? SC_EXTERN : sclass);
    sym_declare_symbol(sym, 1, 1, "t.c");
}

// The 0 says the name is not being called, so an undeclared name is reported instead of being
// declared as a function.
pcodell_t *ExprTest::lv(const char *name) { return trnIdent(name, 1, 0, 1, "t.c"); }
pcodell_t *ExprTest::rvalue(pcodell_t *node) { return trnLvalueToRvalue(node, 1, "t.c"); }
pcodell_t *ExprTest::rv(const char *name) { return rvalue(lv(name)); }

pcodell_t *ExprTest::k(int kind, int32_t value) {
    const_value c{};
    c.kind = kind;
    c.value.int32 = value;
    return trnConstant(c, 1, "t.c");
}

pcodell_t *ExprTest::fk(float value) {
    const_value c{};
    c.kind = CONST_FLOAT;
    c.value.float32 = value;
    return trnConstant(c, 1, "t.c");
}

std::string ExprTest::dump(const pcodell_t *node) {
    testing::internal::CaptureStdout();
    pcodell_dbg_dump_tree(node);
    std::string out = testing::internal::GetCapturedStdout();
    return std::regex_replace(out, std::regex("_lbl[0-9]{5}"), "_lblN");
}

std::string ExprTest::shape(const char *text) {
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line)) {
        size_t indent = line.find_first_not_of(' ');
        // Blank lines are dropped, so a raw string may begin with a line break.
        if (indent == std::string::npos)
            continue;
        char prefix[16];
        snprintf(prefix, sizeof prefix, "%4d: ", 1);
        // Indentation is doubled to match the dump: two written spaces become four after the "
        // 1: " prefix.
        out += prefix + std::string(indent * 2, ' ') + line.substr(indent) + "\n";
    }
    return out;
}
