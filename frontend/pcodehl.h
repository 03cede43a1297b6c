// The high-level tree that the parser builds for a whole unit: one node per
// operator, statement, declaration and list link, with declarations carrying
// their type words as a separate list.
#pragma once
#include <cstdint>

// Operators; the codes are also the tokens of the tree grammar.
enum hl_opcode {
    H_NOP = 1000,
    H_ADD = 1001,
    H_SUB = 1002,
    H_MUL = 1003,
    H_DIV = 1004,
    H_MOD = 1005,
    H_PREINC = 1006,
    H_PSTINC = 1007,
    H_MINUS = 1008,
    H_PLUS = 1009,
    H_PREDEC = 1010,
    H_PSTDEC = 1011,
    H_INDIR = 1012,
    H_REF = 1013,
    H_INDEX = 1014,
    H_EQ = 1015,
    H_NE = 1016,
    H_LT = 1017,
    H_GT = 1018,
    H_LTE = 1019,
    H_GTE = 1020,
    H_LNOT = 1021,
    H_LAND = 1022,
    H_LOR = 1023,
    H_BNOT = 1024,
    H_BAND = 1025,
    H_BOR = 1026,
    H_BXOR = 1027,
    H_SHR = 1028,
    H_SHL = 1029,
    H_IF = 1030,
    H_IFE = 1031,
    H_JMP = 1032,
    H_CALL = 1033,
    H_SWITCH = 1034,
    H_CASE = 1035,
    H_WHILE = 1036,
    H_DO = 1037,
    H_FORPRE = 1038,
    H_FORCOND = 1039,
    H_FORPOST = 1040,
    H_BREAK = 1041,
    H_CONTINUE = 1042,
    H_ELSE = 1043,
    H_RETURN = 1044,
    H_DEFAULT = 1045,
    H_ASSIGN = 1046,
    H_MULA = 1047,
    H_DIVA = 1048,
    H_MODA = 1049,
    H_ADDA = 1050,
    H_SUBA = 1051,
    H_SHLA = 1052,
    H_SHRA = 1053,
    H_ANDA = 1054,
    H_ORA = 1055,
    H_XORA = 1056,
    H_COMMA = 1057,
    H_MEMBER = 1058,
    H_COND = 1059,
    H_CONDSEP = 1060,
    H_IDENT = 1061,
    H_CNST = 1062,
    H_STRING = 1063,
    H_ASM = 1064,
    H_SIZEOFEXPR = 1065,
    H_SIZEOFTYPE = 1066,
    H_CAST = 1067,
    H_STMTLST = 1068,
    H_LABEL = 1069,
    H_CSTMT = 1070,
    H_DECL = 1071,
    H_DECLLST = 1072,
    H_FUNCT = 1073,
    H_DEF = 1074,
    H_DEFLST = 1075,
    H_ARG = 1076,
    H_ILIST = 1077,
    H_PRAGMA = 1078,};

#define HL_VALUE_WORDS 10

struct pcodehl {
    int32_t opcode;
    pcodehl *left;   // first child or operand
    pcodehl *right;  // second child; for lists, the rest of the list
    pcodehl *link;   // next node in prefix order (set by the flattening pass)
    int32_t line;
    char *file;  // shared copy of the name, kept to the end of the run
    // value[k - 1] is value word k; its meaning depends on the operator:
    // H_IDENT name / called mark, H_CNST const_value kind / value, H_STRING
    // bytes / count, H_MEMBER name / '.' form, H_SIZEOFTYPE and H_CAST the
    // typehl, H_ILIST braces bit, H_LABEL name, H_CSTMT closing line / file,
    // H_DECL typehl / initializer subtree, H_FUNCT name, H_PRAGMA all ten,
    // H_NOP the empty-assembly mark.
    intptr_t value[HL_VALUE_WORDS];
};

// Value word 1 of the H_NOP that an empty `_asm` block gives: the block still
// makes its function one with in-line assembly.
enum { HL_NOP_EMPTY_ASM = 1 };

// Kinds of type words.
enum {
    D_CHAR = 0,
    D_INT = 1,
    D_FLOAT = 2,
    D_DOUBLE = 3,
    D_VOID = 4,
    D_UNSIGNED = 5,
    D_SIGNED = 6,
    D_SHORT = 7,
    D_LONG = 8,
    D_CONST = 9,
    D_VOLATILE = 10,
    D_ROM = 11,
    D_RAM = 12,
    D_NEAR = 13,
    D_FAR = 14,
    D_EXTERN = 15,
    D_STATIC = 16,
    D_REGISTER = 17,
    D_TYPEDEF = 18,
    D_AUTO = 19,
    D_OVERLAY = 20,
    D_POINTER = 21,
    D_ARRAY = 22,
    D_FUNCTION = 23,
    D_STRUCT = 24,
    D_UNION = 25,
    D_ENUM = 26,
    D_MEMBER = 27,
};

struct typehl;

// One element of a function word's parameter list; a trailing element with
// is_ellipsis set stands for "...".
struct param_record {
    pcodehl *declarator;  // H_IDENT, or null for an unnamed parameter
    typehl *type;
    int32_t is_ellipsis;
    param_record *next;
};

// One enumerator of an enum word.
struct enumerator_record {
    char *name;
    pcodehl *value;  // value expression, or null
    enumerator_record *next;
};

// One type word: its kind and three value words (words 2 to 4).
struct typenodehl {
    int32_t code;
    union {
        intptr_t words[3];
        struct {
            pcodehl *size;  // null when not given
        } ar;
        struct {
            param_record *params;  // null when none
            intptr_t flags;        // bit 0: prototyped
        } fn;
        struct {
            char *name;
            typehl *base;  // always null
            typehl *members;  // member words; null for a reference
        } su;
        struct {
            char *name;
            enumerator_record *list;  // null for a reference
        } en;
        struct {
            char *name;       // null when unnamed
            typehl *type;     // the member's type words
            pcodehl *width;   // bit-field width expression, or null
        } mem;
    } data;
    typenodehl *next;
    typenodehl *prev;
};

// Doubly linked list of type words.
struct typehl {
    typenodehl *head;
    typenodehl *tail;
};

// Constructors; out of memory is the fatal message 101.
pcodehl *new_pcodehl(int opcode, pcodehl *left, pcodehl *right, int line, const char *file);
// Gives one node's memory back (hl_free_ast releases a node with what it owns).
void pcodehl_free_node(pcodehl *node);
// Releases the memory of every node and type word at once, when none is left
// (after hl_free_unit).
void hl_release_trees(void);
typenodehl *new_typenodehl(int kind);
typehl *new_typehl(void);

// Type-word list primitives. append and insert take a word with all the
// words linked after it.
typehl *typehl_copy(const typehl *list);
typehl *typehl_append(typehl *list, typenodehl *word);
typehl *typehl_insert(typehl *list, typenodehl *word);
// Frees the list with its words; the words from word on.
void typehl_free(typehl *list);
void typenodehl_free(typenodehl *word);
// Frees only the list record (its words live on elsewhere); one word alone.
void typehl_free_record(typehl *list);
void typenodehl_free_word(typenodehl *word);

pcodehl *pcodehl_tail_list(int opcode, pcodehl *list, pcodehl *left, int line, const char *file);

// The name of an operator code, or null for an unnamed code.
const char *hl_opcode_name(int opcode);

// Debug printers of the -l option, on standard output.
void hl_print_type(const typehl *list);
void hl_print_ast(const pcodehl *node);
