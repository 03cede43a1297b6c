// The statement translators' test fixture.
#include "stmtfixture.h"

#include <csetjmp>
#include <cstdio>
#include <regex>
#include <sstream>

#include "support/cerror.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"

// GoogleTest calls this once for each suite built on the fixture. The static flag lets the module
// be started a single time per process, so symbols live on from one suite to the next and object
// names must not clash.
void StmtTest::SetUpTestSuite() {
    static bool s_ready = false;
    if (s_ready)
        return;
    s_ready = true;
    sym_begin_module();
    trnInitialize();
}

void StmtTest::SetUp() {
    error_level = 3;
    maxerror = 1 << 30;
    yylineno = 1;
    // Each test starts with no numbers, so its expectations list just what it provoked itself.
    numbers.clear();
}

void StmtTest::run(const std::function<void()> &translate) {
    // GoogleTest allows one capture of stdout at a time, so dump, which also captures, must not be
    // called from inside translate.
    testing::internal::CaptureStdout();
    // The jump buffer is valid only while this function is active, so translator calls that may
    // abort belong in translate. An abort lands in the else branch, which fails the test and shows
    // the captured text.
    if (setjmp(abortbuf) == 0) {
        translate();
    } else {
        ADD_FAILURE() << "the translation aborted:\n" << testing::internal::GetCapturedStdout();
        return;
    }
    std::istringstream out(testing::internal::GetCapturedStdout());
    // Takes the first bracketed number of a line, so "[1218]" yields 1218; lines without one are
    // skipped.
    static const std::regex s_number(R"(\[(\d+)\])");
    for (std::string line; std::getline(out, line);) {
        std::smatch m;
        if (std::regex_search(line, m, s_number))
            numbers.push_back(std::stoi(m[1]));
    }
}

type_node *StmtTest::basic(int base, int modifiers) {
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = base;
    t->modifiers = static_cast<uint8_t>(modifiers);
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    return t;
}

type_node *StmtTest::pointer_to(type_node *pointee) {
    type_node *p = type_create();
    p->type = POINTER_TYPE;
    p->location = RAM_LOC;
    p->range = FAR_RANGE;
    p->next = pointee;
    return p;
}

type_node *StmtTest::array_of(type_node *element, int count) {
    type_node *a = type_create();
    a->type = ARRAY_TYPE;
    // The array lies where its element lies. A count of 0 stands for an unknown size.
    a->location = element->location;
    a->range = element->range;
    a->data.array.count = count;
    a->next = element;
    return a;
}

type_node *StmtTest::aggregate(int kind, std::initializer_list<member> members) {
    static int s_count;
    tag_record *tag = new tag_record{};
    tag->name = strdup(("__fixture_tag_" + std::to_string(++s_count)).c_str());
    tag->kind = kind;
    tag_definition *def = new tag_definition{};
    def->type = kind;
    // Points to the slot that takes the next member, which keeps declaration order without a
    // special case for the first.
    member_record **link = &def->data.su.members;
    int offset = 0;
    for (const member &m : members) {
        member_record *r = new member_record{};
        r->name = m.name ? strdup(m.name) : nullptr;
        r->type = m.type;
        r->is_bitfield = m.bit_width != 0;
        r->bit_width = m.bit_width;
        r->bit_offset = m.bit_offset;
        if (r->is_bitfield) {
            // The marks go on the caller's type node, so each bit-field needs a node of its own.
            m.type->is_bitfield = 1;
            m.type->bit_width = m.bit_width;
            m.type->bit_offset = m.bit_offset;
        }
        int size = ll_sizeof_type(m.type);
        if (kind == UNION_TAG) {
            r->offset = 0;
            def->size = std::max(def->size, size);
        } else {
            // Bit-fields after the first of their byte share it.
            if (r->is_bitfield && m.bit_offset != 0)
                offset -= size;
            // An offset given by the caller wins when it is not negative, and later members follow
            // it. Members of 1, 2 and 1 bytes get offsets 0, 1 and 3, size 4. For a second
            // bit-field in a byte, the running offset 1 has just been set back to 0, so the size
            // stays 1.
            r->offset = m.offset >= 0 ? m.offset : offset;
            offset = r->offset + size;
            def->size = offset;
        }
        if (!def->data.su.first_member_type)
            def->data.su.first_member_type = m.type;
        *link = r;
        link = &r->next;
    }
    tag->type = def;
    type_node *t = type_create();
    t->type = SUE_TYPE;
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    t->data.sue.tag = tag;
    return t;
}

symbol *StmtTest::object(const char *name, type_node *type, int sclass, int file_scope) {
    // Anything but SC_STATIC gets external linkage here, automatic objects included.
    symbol *sym = sym_create_symbol(name, type, sclass == SC_STATIC ? LINK_INTERNAL : LINK_EXTERNAL,
                                    sclass);
    sym_declare_symbol(sym, file_scope, 1, "t.c");
    return sym;
}

pcodell_t *StmtTest::k(int kind, int32_t value) {
    pcodell_t *c = ll_constant(kind, value, 1, "t.c");
    c->type = ll_get_constant_type(kind);
    return c;
}

std::string StmtTest::dump(const stmt *list) {
    testing::internal::CaptureStdout();
    for (const stmt *s = list; s; s = s->next)
        pcodell_dbg_dump_tree(s->tree);
    std::string text = testing::internal::GetCapturedStdout();
    // Label numbers depend on earlier tests, so the five digits are replaced by N to give stable
    // text.
    return std::regex_replace(text, std::regex(R"(_lbl\d{5})"), "_lblN");
}

std::string StmtTest::bytes(const initial_data *data) {
    std::string text;
    char buffer[64];
    for (const initial_data *d = data; d; d = d->next) {
        if (!text.empty())
            text += ' ';
        // A plain value 1 becomes "01", and byte 0 of an address "&ac+3#0". Null data gives an
        // empty string.
        if (d->kind == VALUE_INITIALIZER)
            snprintf(buffer, sizeof buffer, "%02X", d->value);
        else if (d->kind == ADDRESS_INITIALIZER)
            snprintf(buffer, sizeof buffer, "&%s%+d#%d", d->sym->name, d->offset, d->byte_number);
        else
            snprintf(buffer, sizeof buffer, "stmt");
        text += buffer;
    }
    return text;
}
