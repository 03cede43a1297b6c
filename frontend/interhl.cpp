// Builders of the high-level tree, typedef scopes, in-line assembly constant
// operands and the freeing of the tree.
#include "frontend/interhl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/asm.h"
#include "frontend/cparse_tokens.h"
#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/hash.h"
#include "support/stackguard.h"
#include "support/wrapint.h"

// ---- Typedef scopes ----

struct s_typedef_scope {
  // The typedef_entry records of this scope, found by the text of their names.
  hash_table *table;
  // The next scope outward, null for the outermost.
  s_typedef_scope *enclosing;
};

// The innermost open scope, or null when none is open. Additions and overrides go to this one
// only, while lookups walk outward from it.
static s_typedef_scope *s_typedef_scope_stack;

// The key is the address of a char pointer, not the text itself, hence the extra dereference.
// Hashing the text lets equal names at different addresses meet.
static unsigned s_typedef_hash(const void *key, unsigned key_size)
{
  (void)key_size;
  return hash_string_fnv(*static_cast<char *const *>(key));
}

// Reads the start of the payload as the name pointer, so name has to stay the first member of
// typedef_entry.
static int s_typedef_compare(const void *key, const void *payload, size_t key_size)
{
  (void)key_size;
  return strcmp(*static_cast<char *const *>(key), *static_cast<char *const *>(payload));
}

// A heap copy that the caller owns; running out of memory is error 101.
static char *s_strdup(const char *text)
{
  char *copy = strdup(text);
  if (copy == nullptr)
    post_error(101);
  return copy;
}

void enter_typedef_scope(void)
{
  s_typedef_scope *scope = static_cast<s_typedef_scope *>(calloc(1, sizeof(s_typedef_scope)));
  if (scope == nullptr)
    post_error(101);
  scope->table = hash_create(sizeof(typedef_entry), sizeof(char *), 128);
  if (scope->table == nullptr)
    post_error(101);
  hash_set_hash(scope->table, s_typedef_hash);
  hash_set_compare(scope->table, s_typedef_compare);
  // The scope is linked in only once its table has both callbacks, so no name is ever added or
  // sought under another hash.
  scope->enclosing = s_typedef_scope_stack;
  s_typedef_scope_stack = scope;
}

// Called by hash_free for an entry of a closing scope; releases what the entry owns, its name and
// its words.
static void s_free_typedef_entry(void *payload)
{
  typedef_entry *td = static_cast<typedef_entry *>(payload);
  free(td->name);
  if (td->type != nullptr) {
    // A stored type has at least one word, because s_declare_typedef puts in int when the list
    // would be empty.
    KORVASH_ASSERT(td->type->head);
    typehl_free(td->type);
  }
}

void exit_typedef_scope(void)
{
  s_typedef_scope *scope = s_typedef_scope_stack;
  // Closing with no scope open does nothing.
  if (scope == nullptr)
    return;
  s_typedef_scope_stack = scope->enclosing;
  hash_free(scope->table, s_free_typedef_entry);
  free(scope);
}

// The innermost entry for the name decides, even when it says the name is no typedef. After an
// outer "typedef int T;" and an inner variable T, the inner overridden entry gives null and the
// outer typedef stays hidden until that scope closes.
typedef_entry *lookup_typedef(const char *name)
{
  for (s_typedef_scope *scope = s_typedef_scope_stack; scope; scope = scope->enclosing) {
    typedef_entry *td = static_cast<typedef_entry *>(hash_find(scope->table, &name));
    if (td != nullptr)
      return td->overridden ? nullptr : td;
  }
  return nullptr;
}

static typedef_entry *s_add_typedef_entry(const char *name)
{
  KORVASH_ASSERT(s_typedef_scope_stack != nullptr);
  // The entry needs a copy of its own, since s_free_typedef_entry frees the name along with it.
  char *copy = s_strdup(name);
  typedef_entry *td = static_cast<typedef_entry *>(hash_add(s_typedef_scope_stack->table, &copy));
  if (td == nullptr)
    post_error(101);
  return td;
}

// Makes name an ordinary identifier in the current scope. A typedef of this same scope is turned
// into an overridden entry; otherwise a new overridden entry is added, which hides a typedef of an
// enclosing scope without touching it.
void override_typedef(const char *name)
{
  KORVASH_ASSERT(s_typedef_scope_stack != nullptr);
  typedef_entry *td = static_cast<typedef_entry *>(hash_find(s_typedef_scope_stack->table, &name));
  if (td != nullptr) {
    td->overridden = 1;
    typehl_free(td->type);
    // Keeps s_free_typedef_entry from freeing the words a second time when the scope closes.
    td->type = nullptr;
    return;
  }
  td = s_add_typedef_entry(name);
  td->overridden = 1;
}

// The first word of the given kind, or null. A null type counts as an empty list, so callers may
// pass absent specifiers.
static typenodehl *s_find_word(typehl *type, int kind)
{
  for (typenodehl *word = type ? type->head : nullptr; word; word = word->next)
    if (word->code == kind)
      return word;
  return nullptr;
}

// Declares name as a typedef of the declaration's words: the typedef word
// leaves the list, and the scope keeps a copy whose structs and unions refer
// to their tags without their members.
static void s_declare_typedef(const char *name, typehl *type)
{
  // The list must contain a typedef word, as the result is used unchecked; both callers of
  // s_declaration test for one first.
  typenodehl *word = s_find_word(type, D_TYPEDEF);
  // Unlinks the word from the doubly linked list, moving head or tail when it stood at an end.
  if (word->prev)
    word->prev->next = word->next;
  else
    type->head = word->next;
  if (word->next)
    word->next->prev = word->prev;
  else
    type->tail = word->prev;
  typenodehl_free_word(word);
  // "typedef x;" leaves no words once typedef is taken out, so x becomes a name for int.
  if (type->head == nullptr)
    typehl_append(type, new_typenodehl(D_INT));
  // The scope needs its own words, because the original list goes into the H_DECL node and is
  // freed with the tree.
  typehl *copy = typehl_copy(type);
  for (typenodehl *w = copy->head; w; w = w->next)
    if (w->code == D_STRUCT || w->code == D_UNION)
      w->data.su.members = nullptr;
  typedef_entry *td = s_add_typedef_entry(name);
  td->overridden = 0;
  td->type = copy;
}

// ---- Expressions ----

static pcodehl *s_node(int opcode, pcodehl *left, pcodehl *right, int line, const char *file)
{
  return new_pcodehl(opcode, left, right, line, file);
}

static pcodehl *s_nop(int line, const char *file) { return s_node(H_NOP, nullptr, nullptr, line, file); }

// The node takes over name without copying it. It has to be heap memory, since hl_free_ast frees
// value[0] of an H_IDENT.
pcodehl *identifier(char *name, int line, const char *file)
{
  pcodehl *node = s_node(H_IDENT, nullptr, nullptr, line, file);
  node->value[0] = reinterpret_cast<intptr_t>(name);
  return node;
}

pcodehl *constant_primary_expression(const_value constant, int line, const char *file)
{
  pcodehl *node = s_node(H_CNST, nullptr, nullptr, line, file);
  node->value[0] = constant.kind;
  // The raw 32-bit word, whatever the kind; a reader has to pair it with the kind in value[0] to
  // get the number, as s_compute_asm_constant does.
  node->value[1] = constant.value.int32;
  return node;
}

pcodehl *string_literal_expression(char *bytes, int length, int line, const char *file)
{
  pcodehl *node = s_node(H_STRING, nullptr, nullptr, line, file);
  node->value[0] = reinterpret_cast<intptr_t>(bytes);
  // The length is kept beside the bytes because a C string literal can contain zero bytes.
  node->value[1] = length;
  return node;
}

pcodehl *index_expression(pcodehl *array, pcodehl *index, int line, const char *file)
{
  return s_node(H_INDEX, array, index, line, file);
}

pcodehl *call_expression(pcodehl *callee, pcodehl *arguments, int line, const char *file)
{
  // Marks a plain name as the target of a call, which sets it apart from the same name used as a
  // value. A callee that is an expression gets no mark.
  if (callee->opcode == H_IDENT)
    callee->value[1] = 1;
  return s_node(H_CALL, callee, arguments, line, file);
}

pcodehl *argument_expression(pcodehl *list, pcodehl **last, pcodehl *argument, int line,
                             const char *file)
{
  // Keeps the arguments in source order on the right links, with an H_NOP at the end: f(a, b)
  // gives ARG(a, ARG(b, NOP)). The caller holds *last between calls, so adding an argument needs
  // no walk down the list.
  if (list == nullptr) {
    *last = s_node(H_ARG, argument, s_nop(line, file), line, file);
    return *last;
  }
  (*last)->right = s_node(H_ARG, argument, (*last)->right, line, file);
  *last = (*last)->right;
  return list;
}

pcodehl *pre_increment_expression(pcodehl *operand, int line, const char *file)
{
  return s_node(H_PREINC, operand, nullptr, line, file);
}

pcodehl *post_increment_expression(pcodehl *operand, int line, const char *file)
{
  return s_node(H_PSTINC, operand, nullptr, line, file);
}

pcodehl *pre_decrement_expression(pcodehl *operand, int line, const char *file)
{
  return s_node(H_PREDEC, operand, nullptr, line, file);
}

pcodehl *post_decrement_expression(pcodehl *operand, int line, const char *file)
{
  return s_node(H_PSTDEC, operand, nullptr, line, file);
}

// The operand is the left child, the member name goes to value[0] and dot_form to value[1].
pcodehl *member_access_expression(pcodehl *operand, char *name, int dot_form, int line,
                                  const char *file)
{
  pcodehl *node = s_node(H_MEMBER, operand, nullptr, line, file);
  node->value[0] = reinterpret_cast<intptr_t>(name);
  node->value[1] = dot_form;
  return node;
}

struct s_operator {
  // A character or a token code from the parser; 0 ends a table, so it cannot stand for an
  // operator.
  int op;
  int opcode;
};

// The opcode of op in a builder's table; any other operator is an internal error.
static int s_opcode(const s_operator *table, int op)
{
  for (; table->op != 0; table++)
    if (table->op == op)
      return table->opcode;
  // The negated literal is false, so the assertion fails whenever the search reaches the end of
  // the table.
  KORVASH_ASSERT(!"operator of the builder");
  return H_NOP;
}

// Each builder has its own table because characters repeat with other meanings: '*' is H_INDIR
// here but H_MUL among the multiplicative operators, and '&' is H_REF here but H_BAND among the
// bitwise ones.
static const s_operator s_unary_operators[] = {
    {'!', H_LNOT}, {'&', H_REF}, {'*', H_INDIR}, {'+', H_PLUS}, {'-', H_MINUS}, {'~', H_BNOT}, {0, 0}};
static const s_operator s_multiplicative_operators[] = {
    {'*', H_MUL}, {'/', H_DIV}, {'%', H_MOD}, {0, 0}};
static const s_operator s_additive_operators[] = {{'+', H_ADD}, {'-', H_SUB}, {0, 0}};
static const s_operator s_shift_operators[] = {{LEFT_OP, H_SHL}, {RIGHT_OP, H_SHR}, {0, 0}};
static const s_operator s_comparison_operators[] = {
    {'<', H_LT}, {'>', H_GT}, {LE_OP, H_LTE}, {GE_OP, H_GTE}, {EQ_OP, H_EQ}, {NE_OP, H_NE}, {0, 0}};
static const s_operator s_bitwise_operators[] = {
    {'&', H_BAND}, {'^', H_BXOR}, {'|', H_BOR}, {0, 0}};
static const s_operator s_logical_operators[] = {{AND_OP, H_LAND}, {OR_OP, H_LOR}, {0, 0}};
static const s_operator s_assignment_operators[] = {
    {'=', H_ASSIGN},         {MUL_ASSIGN, H_MULA},  {DIV_ASSIGN, H_DIVA},  {MOD_ASSIGN, H_MODA},
    {ADD_ASSIGN, H_ADDA},    {SUB_ASSIGN, H_SUBA},  {LEFT_ASSIGN, H_SHLA}, {RIGHT_ASSIGN, H_SHRA},
    {AND_ASSIGN, H_ANDA},    {XOR_ASSIGN, H_XORA},  {OR_ASSIGN, H_ORA},    {0, 0}};

pcodehl *unary_expression(int op, pcodehl *operand, int line, const char *file)
{
  return s_node(s_opcode(s_unary_operators, op), operand, nullptr, line, file);
}

pcodehl *sizeof_expression_expression(pcodehl *expression, int line, const char *file)
{
  return s_node(H_SIZEOFEXPR, expression, nullptr, line, file);
}

pcodehl *sizeof_type_expression(typehl *type, int line, const char *file)
{
  pcodehl *node = s_node(H_SIZEOFTYPE, nullptr, nullptr, line, file);
  // The type words hang on value[0] and both children stay null, as there is no operand
  // expression.
  node->value[0] = reinterpret_cast<intptr_t>(type);
  return node;
}

// The operand sits on the left and the target type in value[0]; the assembly constant code below
// counts on this when it steps through a cast to its operand.
pcodehl *explicit_cast_expression(typehl *type, pcodehl *operand, int line, const char *file)
{
  pcodehl *node = s_node(H_CAST, operand, nullptr, line, file);
  node->value[0] = reinterpret_cast<intptr_t>(type);
  return node;
}

pcodehl *multiplicative_expression(int op, pcodehl *left, pcodehl *right, int line,
                                   const char *file)
{
  return s_node(s_opcode(s_multiplicative_operators, op), left, right, line, file);
}

pcodehl *additive_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file)
{
  return s_node(s_opcode(s_additive_operators, op), left, right, line, file);
}

pcodehl *shift_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file)
{
  return s_node(s_opcode(s_shift_operators, op), left, right, line, file);
}

pcodehl *comparison_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file)
{
  return s_node(s_opcode(s_comparison_operators, op), left, right, line, file);
}

pcodehl *binary_bitwise_expression(int op, pcodehl *left, pcodehl *right, int line,
                                   const char *file)
{
  return s_node(s_opcode(s_bitwise_operators, op), left, right, line, file);
}

pcodehl *logical_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file)
{
  return s_node(s_opcode(s_logical_operators, op), left, right, line, file);
}

// Three operands are fitted into two-way nodes: c ? a : b becomes COND(c, CONDSEP(a, b)).
pcodehl *conditional_expression(pcodehl *condition, pcodehl *then_value, pcodehl *else_value,
                                int line, const char *file)
{
  return s_node(H_COND, condition, s_node(H_CONDSEP, then_value, else_value, line, file), line,
                file);
}

pcodehl *assignment_expression(int op, pcodehl *target, pcodehl *value, int line,
                               const char *file)
{
  return s_node(s_opcode(s_assignment_operators, op), target, value, line, file);
}

pcodehl *comma_expression(pcodehl *left, pcodehl *right, int line, const char *file)
{
  return s_node(H_COMMA, left, right, line, file);
}

// Adds no node, so a constant expression looks in the tree like any other.
pcodehl *constant_expression(pcodehl *expression, int line, const char *file)
{
  (void)line;
  (void)file;
  return expression;
}

// ---- Statements ----

pcodehl *label_statement(pcodehl *statement, char *name, int line, const char *file)
{
  pcodehl *node = s_node(H_LABEL, statement, nullptr, line, file);
  node->value[0] = reinterpret_cast<intptr_t>(name);
  return node;
}

// The case value is the left child and the statement the right one; a default label, having no
// value, keeps its statement on the left.
pcodehl *case_label_statement(pcodehl *statement, pcodehl *value, int line, const char *file)
{
  return s_node(H_CASE, value, statement, line, file);
}

pcodehl *default_label_statement(pcodehl *statement, int line, const char *file)
{
  return s_node(H_DEFAULT, statement, nullptr, line, file);
}

pcodehl *if_statement(pcodehl *condition, pcodehl *statement, int line, const char *file)
{
  return s_node(H_IF, condition, statement, line, file);
}

// Gives IFE(condition, ELSE(then, else)). The H_ELSE node carries the position of the else,
// separate from that of the if.
pcodehl *if_else_statement(pcodehl *condition, pcodehl *then_statement, pcodehl *else_statement,
                           int line, const char *file, int else_line, const char *else_file)
{
  pcodehl *branches = s_node(H_ELSE, then_statement, else_statement, else_line, else_file);
  return s_node(H_IFE, condition, branches, line, file);
}

pcodehl *switch_statement(pcodehl *expression, pcodehl *statement, int line, const char *file)
{
  return s_node(H_SWITCH, expression, statement, line, file);
}

pcodehl *while_statement(pcodehl *expression, pcodehl *statement, int line, const char *file)
{
  return s_node(H_WHILE, expression, statement, line, file);
}

// The condition is the left child and the body the right one, as in a while loop, although the
// source has them the other way round.
pcodehl *do_statement(pcodehl *condition, pcodehl *body, int line, const char *file)
{
  return s_node(H_DO, condition, body, line, file);
}

// Four parts are chained through the right links: FORPRE(init, FORCOND(condition, FORPOST(step,
// body))). The nodes are built from the inside out, each being the right child of the next.
pcodehl *for_statement(pcodehl *init, pcodehl *condition, pcodehl *step, pcodehl *body, int line,
                       const char *file)
{
  pcodehl *post = s_node(H_FORPOST, step, body, line, file);
  pcodehl *test = s_node(H_FORCOND, condition, post, line, file);
  return s_node(H_FORPRE, init, test, line, file);
}

pcodehl *goto_statement(char *name, int line, const char *file)
{
  // The target is wrapped in an H_IDENT node, which then owns name and frees it with the tree.
  return s_node(H_JMP, identifier(name, line, file), nullptr, line, file);
}

pcodehl *continue_statement(int line, const char *file)
{
  return s_node(H_CONTINUE, nullptr, nullptr, line, file);
}

pcodehl *break_statement(int line, const char *file)
{
  return s_node(H_BREAK, nullptr, nullptr, line, file);
}

pcodehl *return_statement(pcodehl *expression, int line, const char *file)
{
  return s_node(H_RETURN, expression, nullptr, line, file);
}

pcodehl *compound_statement(pcodehl *declarations, pcodehl *statements, int line,
                            const char *file, int close_line, const char *close_file)
{
  // An empty part becomes an H_NOP, so both children of an H_CSTMT are present even for "{}".
  if (declarations == nullptr)
    declarations = s_nop(line, file);
  if (statements == nullptr)
    statements = s_nop(line, file);
  pcodehl *node = s_node(H_CSTMT, declarations, statements, line, file);
  // The node's own position is that of the line and file arguments; the closing brace's position
  // goes into the two value words, with a copy of its file name.
  node->value[0] = close_line;
  node->value[1] = reinterpret_cast<intptr_t>(s_strdup(close_file));
  return node;
}

// The list so far becomes the left child and the new item the right one, the reverse of the
// parameter order. Three items nest as ((a, b), c), so a long list is deep on the left.
pcodehl *pcodehl_head_list(int opcode, pcodehl *item, pcodehl *list, int line, const char *file)
{
  return s_node(opcode, list, item, line, file);
}

pcodehl *initializer_list(pcodehl *left, pcodehl *right, int line, const char *file)
{
  return s_node(H_ILIST, left, right, line, file);
}

// ---- Declarations ----

// The H_DECL of one declarator; the declaration's words are declared as a
// typedef when is_typedef is set.
static pcodehl *s_declaration(int is_typedef, pcodehl *declarator, typehl *type,
                              pcodehl *initializer, int line, const char *file)
{
  // A declarator reaching this point is a bare name; its pointer, array and function parts are
  // already words of type.
  KORVASH_ASSERT(declarator->opcode == H_IDENT);
  pcodehl *node;
  if (is_typedef) {
    const char *name = reinterpret_cast<const char *>(declarator->value[0]);
    // Has to come before the declarator is freed, since name points into it, and before type is
    // stored below, since it takes the typedef word out of the list.
    s_declare_typedef(name, type);
    // A missing initializer comes as an H_NOP node, not as null; anything else on a typedef is
    // error 1220.
    if (initializer->opcode != H_NOP)
      post_error(1220, name);
    hl_free_ast(declarator);
    hl_free_ast(initializer);
    // A typedef still leaves an H_DECL with an empty declarator, so the words of its type, such as
    // a struct defined inside it, remain in the tree.
    node = s_node(H_DECL, s_nop(line, file), nullptr, line, file);
  } else {
    node = s_node(H_DECL, declarator, initializer, line, file);
  }
  // The node owns the words from here on; hl_free_ast frees them through value[0].
  node->value[0] = reinterpret_cast<intptr_t>(type);
  return node;
}

// Appends a copy of extra's words to type and leaves extra as it was. Declarators of one
// declaration share their specifiers, and each H_DECL frees its own list, so each needs separate
// words: in "int *p, a;" both p and a get an int word.
static void s_append_copy(typehl *type, typehl *extra)
{
  typehl *copy = typehl_copy(extra);
  if (copy == nullptr)
    return;
  typehl_append(type, copy->head);
  // Only the list record goes; its words now belong to type.
  typehl_free_record(copy);
}

// Starts a declaration list with its first declarator. The specifiers are appended before the
// search, so a typedef word is found in type whether it came with extra or was already there.
pcodehl *new_declaring_list(typehl *extra, pcodehl *declarator, typehl *type,
                            pcodehl *initializer, int line, const char *file)
{
  s_append_copy(type, extra);
  return s_declaration(s_find_word(type, D_TYPEDEF) != nullptr, declarator, type, initializer,
                       line, file);
}

pcodehl *declaring_list(pcodehl *list, typehl *specifiers, pcodehl *declarator, typehl *type,
                        pcodehl *initializer, int line, const char *file)
{
  // The copy has to come first: s_declaration removes the typedef word from type, although the
  // test below looks for it in the specifiers.
  s_append_copy(type, specifiers);
  pcodehl *declaration = s_declaration(s_find_word(specifiers, D_TYPEDEF) != nullptr, declarator,
                                       type, initializer, line, file);
  return s_node(H_DECLLST, list, declaration, line, file);
}

pcodehl *declaration_list(pcodehl *list, pcodehl *declaration)
{
  // The list node takes the position of the declaration being added, not that of the first one.
  return s_node(H_DECLLST, list, declaration, declaration->line, declaration->file);
}

// Handles a declaration without declarators, which matters only for a struct, union or enum it
// introduces. The other words are dropped: "const struct s { int a; };" keeps just the struct
// word.
pcodehl *sue_specifier(typehl *type, int line, const char *file)
{
  typenodehl *tag = nullptr;
  for (typenodehl *word = type->head; word && !tag; word = word->next)
    if (word->code == D_STRUCT || word->code == D_UNION || word->code == D_ENUM)
      tag = word;
  // Something like "int;" declares nothing, so its words are freed and an H_NOP stands in its
  // place.
  if (tag == nullptr) {
    typehl_free(type);
    return s_nop(line, file);
  }
  // Only the tag word stays.
  if (tag->prev) {
    // Cuts the list in front of the tag word, so that freeing from the head stops before it.
    tag->prev->next = nullptr;
    typenodehl_free(type->head);
  }
  typenodehl_free(tag->next);
  // The words on both sides are gone, so the links are cleared and the tag word becomes the whole
  // list, head and tail alike.
  tag->prev = tag->next = nullptr;
  type->head = type->tail = tag;
  pcodehl *node = s_node(H_DECL, s_nop(line, file), nullptr, line, file);
  node->value[0] = reinterpret_cast<intptr_t>(type);
  return node;
}

typehl *aggregate_name(int is_union, char *tag, typehl *members, typehl *base)
{
  typenodehl *word = new_typenodehl(is_union ? D_UNION : D_STRUCT);
  // An untagged struct or union gets a made-up name, so the word always has one. It is copied to
  // the heap because the buffer ends with this block.
  if (tag == nullptr) {
    char name[64];
    sym_get_fake_tag_name(name, sizeof name);
    tag = s_strdup(name);
  }
  word->data.su.name = tag;
  word->data.su.base = base;
  word->data.su.members = members;
  typehl *type = new_typehl();
  typehl_append(type, word);
  return type;
}

typenodehl *member_declaring_list(typehl *specifiers, pcodehl *declarator, pcodehl *width,
                                  typehl *type)
{
  typenodehl *word = new_typenodehl(D_MEMBER);
  // An unnamed bit-field may come without a declarator, in which case the name is not set here.
  if (declarator != nullptr) {
    word->data.mem.name = reinterpret_cast<char *>(declarator->value[0]);
    // The name has moved to the member word; clearing it keeps hl_free_ast from freeing it with
    // the declarator.
    declarator->value[0] = 0;
    hl_free_ast(declarator);
  }
  // A member without pointer, array or function parts has no list yet; the specifiers then make up
  // its whole type.
  if (type == nullptr)
    type = new_typehl();
  s_append_copy(type, specifiers);
  word->data.mem.type = type;
  word->data.mem.width = width;
  return word;
}

pcodehl *function_definition(typehl *specifiers, typehl *type, const char *name, pcodehl *body,
                             int line, const char *file)
{
  (void)specifiers;
  // The first word is the outermost derivation, so a function's list starts with D_FUNCTION even
  // when it returns a pointer. Any other start is error 1100.
  typenodehl *function = type->head;
  if (function == nullptr || function->code != D_FUNCTION) {
    post_error(1100);
    return s_nop(line, file);
  }
  pcodehl *declarations = nullptr;
  if (function->data.fn.flags & 1) {
    int position = 0;
    // Turns the named parameters into declarations in source order, stopping at an ellipsis. One
    // parameter gives a bare H_DECL; from the second on, H_DECLLST nodes join them.
    for (param_record *param = function->data.fn.params; param && !param->is_ellipsis;
         param = param->next) {
      position++;
      // A definition's parameter needs a name. The error gives its position counted from 1, and
      // the loop goes on so that later unnamed parameters are reported too.
      if (param->declarator == nullptr) {
        post_error(1154, position, name);
        continue;
      }
      pcodehl *declaration = new_declaring_list(nullptr, param->declarator, param->type,
                                                s_nop(line, file), line, file);
      declarations = declarations ? declaration_list(declarations, declaration) : declaration;
    }
  }
  pcodehl *node = s_node(H_FUNCT, declarations ? declarations : s_nop(line, file), body, line,
                         file);
  // Copied because hl_free_ast frees value[0] of an H_FUNCT, while name still belongs to the
  // caller.
  node->value[0] = reinterpret_cast<intptr_t>(s_strdup(name));
  return node;
}

// ---- In-line assembly constants ----

static int32_t s_signed(uint32_t value) { return static_cast<int32_t>(value); }

// The value of a constant expression in 32-bit two's complement, wrapping on
// overflow; anything not constant is 1253 and counts as 0.
static uint32_t s_compute_asm_constant(const pcodehl *node)
{
  // The function calls itself once per nesting level, so the input decides how much stack it
  // takes.
  stack_check();
  switch (node->opcode) {
  case H_CNST: {
    const_value constant;
    constant.kind = static_cast<int32_t>(node->value[0]);
    constant.value.int32 = static_cast<int32_t>(node->value[1]);
    // Narrow signed kinds are sign-extended, so a char constant holding the byte 0xFF counts as
    // 0xFFFFFFFF, while an unsigned char with the same byte counts as 255.
    return static_cast<uint32_t>(get_signed_constant_value(constant));
  }
  case H_CAST:
  case H_PLUS:
    // A cast does not change the value here, not even one to a narrower type.
    return s_compute_asm_constant(node->left);
  case H_MINUS:
    // Unsigned subtraction wraps, so negating 0x80000000 gives 0x80000000 again with no signed
    // overflow.
    return 0u - s_compute_asm_constant(node->left);
  case H_BNOT:
    return ~s_compute_asm_constant(node->left);
  case H_LNOT:
    return s_compute_asm_constant(node->left) == 0;
  case H_LAND:
    // The right operand is evaluated only when the left is nonzero, so after a zero a non-constant
    // right operand raises no 1253.
    return s_compute_asm_constant(node->left) != 0 && s_compute_asm_constant(node->right) != 0;
  case H_LOR:
    return s_compute_asm_constant(node->left) != 0 || s_compute_asm_constant(node->right) != 0;
  default:
    break;
  }
  // Lets only the binary operators through, before the children are visited: other nodes may lack
  // a left or right child.
  switch (node->opcode) {
  case H_ADD: case H_SUB: case H_MUL: case H_DIV: case H_MOD: case H_EQ: case H_NE:
  case H_LT: case H_GT: case H_LTE: case H_GTE: case H_BAND: case H_BOR: case H_BXOR:
  case H_SHL: case H_SHR:
    break;
  default:
    post_error(1253);
    return 0;
  }
  // Both sides are evaluated before the operator is applied, so errors in either are reported.
  uint32_t left = s_compute_asm_constant(node->left);
  uint32_t right = s_compute_asm_constant(node->right);
  switch (node->opcode) {
  case H_ADD: return left + right;
  case H_SUB: return left - right;
  case H_MUL: return left * right;
  case H_DIV:
  case H_MOD:
    // Division or remainder by zero is error 1104 and counts as 0.
    if (right == 0) {
      post_error(1104);
      return 0;
    }
    return wrap_word(node->opcode == H_DIV ? wrap_div(s_signed(left), s_signed(right))
                                           : wrap_rem(s_signed(left), s_signed(right)));
  case H_EQ: return left == right;
  case H_NE: return left != right;
  // The values are carried unsigned but ordered as signed: 0xFFFFFFFF is -1 and so less than 0.
  case H_LT: return s_signed(left) < s_signed(right);
  case H_GT: return s_signed(left) > s_signed(right);
  case H_LTE: return s_signed(left) <= s_signed(right);
  case H_GTE: return s_signed(left) >= s_signed(right);
  case H_BAND: return left & right;
  case H_BOR: return left | right;
  case H_BXOR: return left ^ right;
  // The count is taken modulo 32, because C++ leaves shifts by 32 or more undefined; a count of 33
  // shifts by 1.
  case H_SHL: return left << (right & 31);
  default: {  // H_SHR, arithmetic
    unsigned count = right & 31;
    // Shifts in copies of the sign bit using unsigned shifts only. For -8 >> 1, ~left is 7,
    // shifted it is 3, and ~3 is -4.
    return (left & 0x80000000u) ? ~(~left >> count) : left >> count;
  }
  }
}

// Moves the name out of an H_IDENT. Clearing value[0] leaves hl_free_ast nothing to free, so the
// taker now owns the text.
static char *s_take_name(pcodehl *ident)
{
  char *name = reinterpret_cast<char *>(ident->value[0]);
  ident->value[0] = 0;
  return name;
}

// Accepts a name, a name plus or minus a constant, or a constant alone, and consumes the
// expression. A name in another place, as in 3 + x, falls to the last branch, where it is error
// 1253.
void resolve_asm_constant_expression(hinst_operand *operand, pcodehl *expression)
{
  memset(operand, 0, sizeof *operand);
  const pcodehl *e = expression;
  // Looks through one cast, so a cast name is still recognized as a name.
  if (e->opcode == H_CAST)
    e = e->left;
  if (e->opcode == H_IDENT) {
    operand->name = s_take_name(const_cast<pcodehl *>(e));
  } else if ((e->opcode == H_ADD || e->opcode == H_SUB) && e->left->opcode == H_IDENT) {
    uint32_t offset = s_compute_asm_constant(e->right);
    // For x - 3 the offset becomes 0 - 3, which reads as -3 when signed.
    if (e->opcode == H_SUB)
      offset = 0u - offset;
    operand->name = s_take_name(e->left);
    operand->offset = s_signed(offset);
  } else {
    operand->offset = s_signed(s_compute_asm_constant(expression));
  }
  // Frees the whole tree from its top, including a skipped cast; a name taken above is no longer
  // attached to it.
  hl_free_ast(expression);
}

// ---- Freeing ----

void hl_free_unit(pcodehl *ast)
{
  hl_free_ast(ast);
  // Closes whatever scopes are still open, one per pass, as may happen when parsing ends inside a
  // block.
  while (s_typedef_scope_stack != nullptr)
    exit_typedef_scope();
  hl_release_trees();
}

void hl_type_free(typehl *list) { typehl_free(list); }

// The tree's lists nest as deep as the input is long (a block's statements on
// the left, a call's arguments on the right), so the walk keeps its own stack.
// It frees in the order of a recursive walk: the left subtree, the right
// subtree, a declaration's initializer, then the node itself.
void hl_free_ast(pcodehl *node)
{
  if (node == nullptr)
    return;
  struct pending {
    pcodehl *node;
    int done;  // children already pushed: 0 none, 1 left, 2 right, 3 initializer
  };
  std::vector<pending> stack;
  stack.push_back({node, 0});
  while (!stack.empty()) {
    // The reference is valid only until the push_back or pop_back below, which is why the node is
    // copied out and done is advanced before either of them.
    pending &top = stack.back();
    pcodehl *n = top.node;
    pcodehl *child = nullptr;
    // A node comes to the top four times: three visits fetch a child and the fourth frees it, by
    // which time its subtrees are gone.
    switch (top.done++) {
    case 0: child = n->left; break;
    case 1: child = n->right; break;
    case 2:
      // Only an H_DECL is taken to hold a subtree in value[1]. Elsewhere that word is plain data,
      // such as a string's length or a constant's bits, and must not be followed as a pointer.
      if (n->opcode == H_DECL)
        child = reinterpret_cast<pcodehl *>(n->value[1]);
      break;
    default:
      switch (n->opcode) {
      case H_IDENT:
      case H_STRING:
      case H_FUNCT:
        // May be null when the name was taken by s_take_name or member_declaring_list; free
        // ignores null.
        free(reinterpret_cast<void *>(n->value[0]));
        break;
      case H_DECL:
        hl_type_free(reinterpret_cast<typehl *>(n->value[0]));
        break;
      default:
        break;
      }
      // The node's file name stays: translation may have kept it for the
      // positions of what it built.
      pcodehl_free_node(n);
      stack.pop_back();
      continue;
    }
    // A missing child is not pushed; the next pass goes on with the same node at its next step.
    if (child != nullptr)
      stack.push_back({child, 0});
  }
}
