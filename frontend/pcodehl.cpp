// The high-level tree: nodes, type-word lists and the -l debug printers.
#include "frontend/pcodehl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/arena.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

struct s_opcode_name {
    int opcode;
    const char *name;
};

static const s_opcode_name s_opcode_names[] = {
    {H_NOP, "H_NOP"},
    {H_ADD, "H_ADD"},
    {H_SUB, "H_SUB"},
    {H_MUL, "H_MUL"},
    {H_DIV, "H_DIV"},
    {H_MOD, "H_MOD"},
    {H_PREINC, "H_PREINC"},
    {H_PSTINC, "H_PSTINC"},
    {H_MINUS, "H_MINUS"},
    {H_PLUS, "H_PLUS"},
    {H_PREDEC, "H_PREDEC"},
    {H_PSTDEC, "H_PSTDEC"},
    {H_INDIR, "H_INDIR"},
    {H_REF, "H_REF"},
    {H_INDEX, "H_INDEX"},
    {H_EQ, "H_EQ"},
    {H_NE, "H_NE"},
    {H_LT, "H_LT"},
    {H_GT, "H_GT"},
    {H_LTE, "H_LTE"},
    {H_GTE, "H_GTE"},
    {H_LNOT, "H_LNOT"},
    {H_LAND, "H_LAND"},
    {H_LOR, "H_LOR"},
    {H_BNOT, "H_BNOT"},
    {H_BAND, "H_BAND"},
    {H_BOR, "H_BOR"},
    {H_BXOR, "H_BXOR"},
    {H_SHR, "H_SHR"},
    {H_SHL, "H_SHL"},
    {H_IF, "H_IF"},
    {H_IFE, "H_IFE"},
    {H_JMP, "H_JMP"},
    {H_CALL, "H_CALL"},
    {H_SWITCH, "H_SWITCH"},
    {H_CASE, "H_CASE"},
    {H_WHILE, "H_WHILE"},
    {H_DO, "H_DO"},
    {H_FORPRE, "H_FORPRE"},
    {H_FORCOND, "H_FORCOND"},
    {H_FORPOST, "H_FORPOST"},
    {H_BREAK, "H_BREAK"},
    {H_CONTINUE, "H_CONTINUE"},
    {H_ELSE, "H_ELSE"},
    {H_RETURN, "H_RETURN"},
    {H_DEFAULT, "H_DEFAULT"},
    {H_ASSIGN, "H_ASSIGN"},
    {H_MULA, "H_MULA"},
    {H_DIVA, "H_DIVA"},
    {H_MODA, "H_MODA"},
    {H_ADDA, "H_ADDA"},
    {H_SUBA, "H_SUBA"},
    {H_SHLA, "H_SHLA"},
    {H_SHRA, "H_SHRA"},
    {H_ANDA, "H_ANDA"},
    {H_ORA, "H_ORA"},
    {H_XORA, "H_XORA"},
    {H_COMMA, "H_COMMA"},
    {H_MEMBER, "H_MEMBER"},
    {H_COND, "H_COND"},
    {H_CONDSEP, "H_CONDSEP"},
    {H_IDENT, "H_IDENT"},
    {H_CNST, "H_CNST"},
    {H_STRING, "H_STRING"},
    {H_ASM, "H_ASM"},
    {H_SIZEOFEXPR, "H_SIZEOFEXPR"},
    {H_SIZEOFTYPE, "H_SIZEOFTYPE"},
    {H_CAST, "H_CAST"},
    {H_STMTLST, "H_STMTLST"},
    {H_LABEL, "H_LABEL"},
    {H_CSTMT, "H_CSTMT"},
    {H_DECL, "H_DECL"},
    {H_DECLLST, "H_DECLLST"},
    {H_FUNCT, "H_FUNCT"},
    {H_DEF, "H_DEF"},
    {H_DEFLST, "H_DEFLST"},
    {H_ARG, "H_ARG"},
    {H_ILIST, "H_ILIST"},
    {H_PRAGMA, "H_PRAGMA"},    {0, nullptr},
};

// One copy of each file name for every node from that file; the copies live
// to the end of the run, since translation keeps them for the positions of
// what it builds.
// Nodes come in runs from one file, so the last name answers most calls
// without hashing.
static char *s_file_name(const char *file) {
    static std::unordered_set<std::string> s_names;
    static const std::string *s_last;
    if (!file)
        file = "";
    if (!s_last || *s_last != file)
        s_last = &*s_names.emplace(file).first;
    return const_cast<char *>(s_last->c_str());
}

// The unit's tree nodes and type words, given back one by one as they die
// and released whole once translation is done with the tree.
static pool s_nodes = pool_of(sizeof(pcodehl));
static pool s_type_lists = pool_of(sizeof(typehl));
static pool s_type_words = pool_of(sizeof(typenodehl));

pcodehl *new_pcodehl(int opcode, pcodehl *left, pcodehl *right, int line, const char *file) {
    pcodehl *node = static_cast<pcodehl *>(pool_alloc(&s_nodes));
    node->opcode = opcode;
    node->left = left;
    node->right = right;
    node->line = line;
    node->file = s_file_name(file);
    return node;
}

void pcodehl_free_node(pcodehl *node) { pool_free(&s_nodes, node); }

void hl_release_trees(void) {
    pool_release(&s_nodes);
    pool_release(&s_type_lists);
    pool_release(&s_type_words);
}

typenodehl *new_typenodehl(int kind) {
    typenodehl *word = static_cast<typenodehl *>(pool_alloc(&s_type_words));
    word->code = kind;
    return word;
}

typehl *new_typehl(void) { return static_cast<typehl *>(pool_alloc(&s_type_lists)); }

void typehl_free_record(typehl *list) { pool_free(&s_type_lists, list); }

void typenodehl_free_word(typenodehl *word) { pool_free(&s_type_words, word); }

typehl *typehl_copy(const typehl *list) {
    if (!list)
        return nullptr;
    typehl *copy = new_typehl();
    for (const typenodehl *word = list->head; word; word = word->next) {
        typenodehl *w = new_typenodehl(word->code);
        w->data = word->data;  // the value words are shared
        typehl_append(copy, w);
    }
    return copy;
}

static typenodehl *s_last_word(typenodehl *word) {
    while (word->next)
        word = word->next;
    return word;
}

typehl *typehl_append(typehl *list, typenodehl *word) {
    if (!word)
        return nullptr;
    if (!list->head) {
        KORVASH_ASSERT(list->tail == NULL);
        list->head = word;
        word->prev = nullptr;
    } else {
        list->tail->next = word;
        word->prev = list->tail;
    }
    list->tail = s_last_word(word);
    return list;
}

typehl *typehl_insert(typehl *list, typenodehl *word) {
    if (!word)
        return nullptr;
    typenodehl *last = s_last_word(word);
    last->next = list->head;
    if (list->head)
        list->head->prev = last;
    else
        list->tail = last;
    word->prev = nullptr;
    list->head = word;
    return list;
}

void typenodehl_free(typenodehl *word) {
    while (word) {
        typenodehl *next = word->next;
        typenodehl_free_word(word);
        word = next;
    }
}

void typehl_free(typehl *list) {
    if (!list)
        return;
    typenodehl_free(list->head);
    typehl_free_record(list);
}

pcodehl *pcodehl_tail_list(int opcode, pcodehl *list, pcodehl *left, int line, const char *file) {
    pcodehl *node = new_pcodehl(opcode, left, nullptr, line, file);
    if (!list)
        return node;
    pcodehl *last = list;
    while (last->right)
        last = last->right;
    last->right = node;
    return list;
}

const char *hl_opcode_name(int opcode) {
    for (const s_opcode_name *entry = s_opcode_names; entry->name; entry++) {
        if (entry->opcode == opcode)
            return entry->name;
    }
    return nullptr;
}

void hl_print_type(const typehl *list) {
    static const char *const s_word_names[] = {
        "char ",     "int ",    "float ",    "double ", "void ",   "unsigned ",
        "signed ",   "short ",  "long ",     "const ",  "volatile ", "rom ",
        "ram ",      "near ",   "far ",      "extern ", "static ",   "register ",
        "typedef ",  "auto ",   "overlay ",  "* ",      "[] ",       "() ",
    };
    const int count = static_cast<int>(sizeof s_word_names / sizeof s_word_names[0]);
    for (const typenodehl *word = list ? list->head : nullptr; word; word = word->next) {
        if (word->code >= 0 && word->code < count)
            fputs(s_word_names[word->code], stdout);
        else
            fputs("??? ", stdout);
    }
    fputs("\n", stdout);
}

// Each node at its depth, then its left subtree and the rest of its list one
// level deeper. Lists nest as deep as the input is long, so the walk keeps its
// own stack.
static void s_print_ast(const pcodehl *root, int depth) {
    struct pending {
        const pcodehl *node;
        int depth;
    };
    std::vector<pending> stack;
    if (root)
        stack.push_back({root, depth});
    while (!stack.empty()) {
        pending item = stack.back();
        stack.pop_back();
        const pcodehl *node = item.node;
        const char *name = hl_opcode_name(node->opcode);
        int indent = item.depth * 4;
        printf("%10s:%4ld: %*.*s%s\n", node->file ? node->file : "", static_cast<long>(node->line),
               indent, indent, " ", name ? name : "--ERRROR--");
        if (node->right)
            stack.push_back({node->right, item.depth + 1});
        if (node->left)
            stack.push_back({node->left, item.depth + 1});
    }
}

void hl_print_ast(const pcodehl *node) { s_print_ast(node, 0); }
