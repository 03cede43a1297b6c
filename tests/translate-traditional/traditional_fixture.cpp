#include "traditional_fixture.h"

#include <csetjmp>
#include <cstring>
#include <regex>
#include <sstream>

#include "driver/main.h"
#include "support/cerror.h"
#include "translate/pcodell.h"
#include "translate/ptrans.h"
#include "translate/trn18.h"
#include "translate/trndecl.h"
#include "translate/trninit.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trntype.h"

char yyfilename[ERROR_FILENAME_MAX];
jmp_buf abortbuf;

namespace {

class Environment : public testing::Environment {
  public:
    void SetUp() override {
        strcpy(ofile, "unit.o");
        dependent_file_list = list_create(sizeof(char *));
        sym_begin_module();
        trnInitialize();
    }
};

testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new Environment);

const struct {
    const char *text;
    int kind;
} s_word_names[] = {
    {"char", D_CHAR},     {"int", D_INT},         {"long", D_LONG},     {"void", D_VOID},
    {"unsigned", D_UNSIGNED}, {"const", D_CONST}, {"rom", D_ROM},       {"ram", D_RAM},
    {"near", D_NEAR},     {"far", D_FAR},         {"extern", D_EXTERN}, {"static", D_STATIC},
    {"auto", D_AUTO},     {"overlay", D_OVERLAY}, {"*", D_POINTER},   {"[]", D_ARRAY},
};

int s_kind(const std::string &text) {
    for (const auto &w : s_word_names)
        if (text == w.text)
            return w.kind;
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
        std::istringstream in(item.text);
        std::string text;
        while (in >> text)
            typehl_append(list, new_typenodehl(s_kind(text)));
    }
    return list;
}

typenodehl *function_word(std::initializer_list<param_item> params) {
    typenodehl *w = new_typenodehl(D_FUNCTION);
    w->data.fn.flags = 1;
    param_record **tail = &w->data.fn.params;
    for (const param_item &p : params) {
        param_record *r = new param_record{};
        if (p.name) {
            r->declarator = new_pcodehl(H_IDENT, nullptr, nullptr, 1, "unit.c");
            r->declarator->value[0] = reinterpret_cast<intptr_t>(strdup(p.name));
        }
        r->type = p.type;
        *tail = r;
        tail = &r->next;
    }
    return w;
}

typenodehl *struct_word(const char *tag, int char_members) {
    typehl *list = new_typehl();
    for (int i = 0; i < char_members; i++) {
        typenodehl *m = new_typenodehl(D_MEMBER);
        m->data.mem.name = strdup(("m" + std::to_string(i)).c_str());
        m->data.mem.type = words({"char"});
        typehl_append(list, m);
    }
    typenodehl *w = new_typenodehl(D_STRUCT);
    w->data.su.name = strdup(tag);
    w->data.su.members = list;
    return w;
}

void TraditionalTest::SetUp() {
    error_level = 3;
    maxerror = 1 << 30;
    yylineno = 1;
    default_local_storage_class = AUTO;
    set_default_range(RAM_LOC, FAR_RANGE);
    set_default_range(ROM_LOC, NEAR_RANGE);
}

void TraditionalTest::TearDown() {
    if (definition)
        end_definition();
    default_local_storage_class = AUTO;
    set_default_range(RAM_LOC, FAR_RANGE);
    set_default_range(ROM_LOC, NEAR_RANGE);
}

void TraditionalTest::run(const std::function<void()> &code) {
    testing::internal::CaptureStdout();
    if (setjmp(abortbuf) == 0)
        code();
    else
        aborted = true;
    static const std::regex s_line(R"(\[(\d+)\] (.*))");
    std::istringstream lines(testing::internal::GetCapturedStdout());
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, s_line))
            messages_.push_back({std::stoi(m[1]), m[2]});
    }
}

std::vector<int> TraditionalTest::numbers() const {
    std::vector<int> n;
    for (const auto &m : messages_)
        n.push_back(m.first);
    return n;
}

std::vector<std::string> TraditionalTest::texts() const {
    std::vector<std::string> t;
    for (const auto &m : messages_)
        t.push_back(m.second);
    return t;
}

type_node *TraditionalTest::resolve(typehl *type) {
    type_node *result = nullptr;
    run([&] { result = trnResolveType(type, 1, "unit.c"); });
    return result;
}

symbol *TraditionalTest::declare(const char *name, typehl *type) {
    symbol *sym = nullptr;
    run([&] {
        type_node *t = trnResolveType(type, 1, "unit.c");
        sym = trn_declare_sym(name, t, trnResolveSclass(type), 0,
                              trnInFunction() && !trnInFunctionBody(), 1, "unit.c");
        if (sym)
            stmtFreeList(trnProcessInitializers(sym, nullptr));
    });
    return sym;
}

void TraditionalTest::begin_definition(const char *name, typehl *function_type,
                                       std::initializer_list<param_item> params) {
    symbol *sym = declare(name, function_type);
    ASSERT_NE(sym, nullptr);
    run([&] {
        definition = trnBeginFunction(name, 1, "unit.c");
        sym_begin_function(definition, 1, "unit.c");
    });
    for (const param_item &p : params)
        declare(p.name, p.type);
    run([&] {
        trnBeginFunctionBody();
        sym_begin_block(1, "unit.c");
    });
}

void TraditionalTest::end_definition() {
    symbol *sym = definition;
    definition = nullptr;
    run([&] {
        sym_end_block(2, "unit.c");
        sym_end_function(sym, 2, "unit.c");
        stmtFreeList(trnFunction(sym, stmtCreate(ll_nop_statement(1, "unit.c")),
                                 stmtCreate(ll_nop_statement(1, "unit.c")), 1, "unit.c", 2,
                                 "unit.c"));
    });
}

std::string where(const type_node *type) {
    std::string out = type->location == RAM_LOC ? "ram" : type->location == ROM_LOC ? "rom" : "?";
    out += type->range == FAR_RANGE ? " far" : type->range == NEAR_RANGE ? " near" : " ?";
    return out;
}
