%{
// The C parser: C90 with the target's qualifiers, the overlay storage class,
// in-line assembly blocks and pragma items. It checks syntax only and builds
// the high-level tree through the builders; the typedef scopes it opens and
// closes, and the typedef names its declarators override, steer the lexer.
// The grammar tells typedef names from identifiers so that one token of
// lookahead always decides; its only conflict is the dangling else, which is
// resolved by shifting.
#include <cstdlib>
#include <cstring>

#include "frontend/asm.h"
#include "frontend/cparse.h"
#include "frontend/interhl.h"
#include "frontend/pcodehl.h"
#include "frontend/pragma.h"
#include "frontend/scan.h"
#include "frontend/symtbl.h"
#include "support/cerror.h"

#define YYERROR_DECL() yyerror(const char *format, ...)
#define YYINITSTACKSIZE 200
#define YYMAXDEPTH 4096
#define YYERROR_CALL(msg) yyparse_error(msg, YYMAXDEPTH)

// The position of a reduction: the last token read.
#define POS yylineno, yyfilename

static pcodehl *ast;

static void *s_alloc(size_t size)
{
  void *p = calloc(1, size);
  if (p == nullptr)
    post_error(101);
  return p;
}

static pcodehl *s_nop(void) { return new_pcodehl(H_NOP, nullptr, nullptr, POS); }

// A new type list that starts with word.
static typehl *s_list(typenodehl *word)
{
  typehl *list = new_typehl();
  typehl_insert(list, word);
  return list;
}

// Moves the words of more behind those of list and frees more's record.
static typehl *s_join(typehl *list, typehl *more)
{
  if (more != nullptr) {
    typehl_append(list, more->head);
    typehl_free_record(more);
  }
  return list;
}

static typehl *s_append_word(typehl *list, int kind)
{
  typehl_append(list, new_typenodehl(kind));
  return list;
}

// The words of a typedef name used as a type.
static typehl *s_typedef_words(YYSTYPE name)
{
  free(name.type_name.text);
  return typehl_copy(name.type_name.type);
}

static YYSTYPE s_declarator(pcodehl *name, typehl *type)
{
  YYSTYPE value;
  memset(&value, 0, sizeof value);
  value.decl.name = name;
  value.decl.type = type;
  return value;
}

// A typedef name declared again as an ordinary identifier.
static YYSTYPE s_typedef_declarator(char *name, typehl *type)
{
  YYSTYPE value = s_declarator(identifier(name, POS), type);
  override_typedef(name);
  return value;
}

// A core declarator followed by a suffix: the suffix's words, then the core's.
static YYSTYPE s_suffixed(YYSTYPE core, typehl *suffix)
{
  return s_declarator(core.decl.name, s_join(suffix, core.decl.type));
}

// "*" with optional qualifiers in front of a declarator.
static YYSTYPE s_pointer_to(YYSTYPE declarator, typehl *qualifiers)
{
  s_join(declarator.decl.type, qualifiers);
  s_append_word(declarator.decl.type, D_POINTER);
  return declarator;
}

static param_record *s_param(pcodehl *name, typehl *type)
{
  param_record *param = static_cast<param_record *>(s_alloc(sizeof(param_record)));
  param->declarator = name;
  param->type = type;
  return param;
}

static typehl *s_function_word(param_record *params, int prototyped)
{
  typenodehl *word = new_typenodehl(D_FUNCTION);
  word->data.fn.params = params;
  word->data.fn.flags = prototyped ? 1 : 0;
  return s_list(word);
}

static typehl *s_array_word(pcodehl *size)
{
  typenodehl *word = new_typenodehl(D_ARRAY);
  word->data.ar.size = size;
  return s_list(word);
}

static typehl *s_enumeration(char *tag, enumerator_record *list)
{
  typenodehl *word = new_typenodehl(D_ENUM);
  word->data.en.name = tag;
  word->data.en.list = list;
  return s_list(word);
}

static YYSTYPE s_enumerator(YYSTYPE list, char *name, pcodehl *value)
{
  enumerator_record *e = static_cast<enumerator_record *>(s_alloc(sizeof(enumerator_record)));
  e->name = name;
  e->value = value;
  if (list.enumerators.last)
    list.enumerators.last->next = e;
  else
    list.enumerators.first = e;
  list.enumerators.last = e;
  return list;
}

static YYSTYPE s_member_list(typehl *specifiers, YYSTYPE member)
{
  YYSTYPE value;
  memset(&value, 0, sizeof value);
  value.member_list.members = new_typehl();
  typehl_append(value.member_list.members, member_declaring_list(specifiers, member.decl.name,
                                                                 member.decl.width,
                                                                 member.decl.type));
  value.member_list.specifiers = specifiers;
  return value;
}

static YYSTYPE s_more_members(YYSTYPE list, YYSTYPE member)
{
  typehl_append(list.member_list.members,
                member_declaring_list(list.member_list.specifiers, member.decl.name,
                                      member.decl.width, member.decl.type));
  return list;
}

static YYSTYPE s_first_declarator(typehl *specifiers, YYSTYPE declarator, pcodehl *initializer)
{
  YYSTYPE value;
  memset(&value, 0, sizeof value);
  value.decl_list.node = new_declaring_list(specifiers, declarator.decl.name, declarator.decl.type,
                                            initializer, POS);
  value.decl_list.specifiers = specifiers;
  return value;
}

static YYSTYPE s_next_declarator(YYSTYPE list, YYSTYPE declarator, pcodehl *initializer)
{
  list.decl_list.node = declaring_list(list.decl_list.node, list.decl_list.specifiers,
                                       declarator.decl.name, declarator.decl.type, initializer,
                                       POS);
  return list;
}

// A function definition comes with a declaration of its own name in front.
static pcodehl *s_function(typehl *specifiers, YYSTYPE declarator, pcodehl *body)
{
  pcodehl *name = declarator.decl.name;
  int line = name->line;
  char *file = strdup(name->file);
  if (file == nullptr)
    post_error(101);
  pcodehl *f = function_definition(specifiers, declarator.decl.type,
                                   reinterpret_cast<const char *>(name->value[0]), body, line,
                                   file);
  pcodehl *d = new_declaring_list(specifiers, name, declarator.decl.type, s_nop(), POS);
  pcodehl *node = new_pcodehl(H_DEFLST, d, f, line, file);
  free(file);
  typehl_free(specifiers);
  return node;
}

// Old-style definitions are rejected; parsing stops.
#define OLD_STYLE_DEFINITION \
  do {                         \
    post_error(1302);          \
    YYABORT;                   \
  } while (0)

%}

%token CONSTANT 257 FLOAT_CONSTANT 258 IDENTIFIER 259 STRING_LITERAL 260 KW_SIZEOF 261
%token PTR_OP 262 INC_OP 263 DEC_OP 264 LEFT_OP 265 RIGHT_OP 266 LE_OP 267 GE_OP 268
%token EQ_OP 269 NE_OP 270 AND_OP 271 OR_OP 272 MUL_ASSIGN 273 DIV_ASSIGN 274
%token MOD_ASSIGN 275 ADD_ASSIGN 276 SUB_ASSIGN 277 LEFT_ASSIGN 278 RIGHT_ASSIGN 279
%token AND_ASSIGN 280 XOR_ASSIGN 281 OR_ASSIGN 282
%token KW_TYPEDEF 284 KW_EXTERN 285 KW_STATIC 286 KW_AUTO 287 KW_REGISTER 288 KW_CHAR 289
%token KW_SHORT 290 KW_INT 291 KW_LONG 292 KW_SIGNED 293 KW_UNSIGNED 294 KW_FLOAT 295
%token KW_DOUBLE 296 KW_CONST 297 KW_VOLATILE 298 KW_VOID 299 KW_STRUCT 300 KW_UNION 301
%token KW_ENUM 302 ELLIPSIS 303 KW_CASE 304 KW_DEFAULT 305 KW_IF 306 KW_SWITCH 307
%token KW_WHILE 308 KW_DO 309 KW_FOR 310 KW_GOTO 311 KW_CONTINUE 312 KW_BREAK 313
%token KW_RETURN 314 KW_ELSE 315 KW_OVERLAY 316
%token TYPE_NAME 700 SCOPE_OP 701
%token KW_NEAR 806 KW_FAR 807 KW_RAM 808 KW_ROM 809
%token ASM_BEGIN 900 ASM_END 901 ASM_MNEMONIC 902 ASM_LABEL 903
%token PRAGMA 1000

/* After a tag, ":" always begins a base: a tag written directly before a
   bit-field width is not accepted. TAG_ONLY is a precedence only; the lexer
   never returns it. */
%token TAG_ONLY 1001
%nonassoc TAG_ONLY
%nonassoc ':'

%start program

%%

/* ---- Expressions ---- */

constant
    : CONSTANT
    | FLOAT_CONSTANT
    ;

string_literal_list
    : STRING_LITERAL
        { $$.string.capacity = $1.string.length + 1; }
    | string_literal_list STRING_LITERAL
        {
          int length = $1.string.length + $2.string.length;
          char *bytes = $1.string.bytes;
          int capacity = $1.string.capacity;
          if (length + 1 > capacity) {
            capacity = length + 1 > 2 * capacity ? length + 1 : 2 * capacity;
            bytes = static_cast<char *>(realloc(bytes, capacity));
            if (bytes == nullptr)
              post_error(101);
          }
          memcpy(bytes + $1.string.length, $2.string.bytes, $2.string.length);
          bytes[length] = '\0';
          free($2.string.bytes);
          $$.string.bytes = bytes;
          $$.string.length = length;
          $$.string.capacity = capacity;
        }
    ;

primary_expression
    : IDENTIFIER            { $$.node = identifier($1.text, POS); }
    | constant              { $$.node = constant_primary_expression($1.constant, POS); }
    | string_literal_list   { $$.node = string_literal_expression($1.string.bytes, $1.string.length, POS); }
    | '(' expression ')'    { $$.node = $2.node; }
    ;

postfix_expression
    : primary_expression
    | postfix_expression '[' expression ']'
        { $$.node = index_expression($1.node, $3.node, POS); }
    | postfix_expression '(' ')'
        { $$.node = call_expression($1.node, s_nop(), POS); }
    | postfix_expression '(' argument_expression_list ')'
        { $$.node = call_expression($1.node, $3.node, POS); }
    | postfix_expression '.' member_name
        { $$.node = member_access_expression($1.node, $3.text, 1, POS); }
    | postfix_expression PTR_OP member_name
        { $$.node = member_access_expression($1.node, $3.text, 0, POS); }
    | postfix_expression INC_OP
        { $$.node = post_increment_expression($1.node, POS); }
    | postfix_expression DEC_OP
        { $$.node = post_decrement_expression($1.node, POS); }
    ;

member_name
    : IDENTIFIER
    | TYPE_NAME             { $$.text = $1.type_name.text; }
    ;

argument_expression_list
    : assignment_expression
        { $$.args.node = argument_expression(nullptr, &$$.args.last, $1.node, POS); }
    | argument_expression_list ',' assignment_expression
        { $$.args.last = $1.args.last;
          $$.args.node = argument_expression($1.args.node, &$$.args.last, $3.node, POS); }
    ;

unary_expression
    : postfix_expression
    | INC_OP unary_expression   { $$.node = pre_increment_expression($2.node, POS); }
    | DEC_OP unary_expression   { $$.node = pre_decrement_expression($2.node, POS); }
    | unary_operator cast_expression
        { $$.node = unary_expression($1.code, $2.node, POS); }
    | KW_SIZEOF unary_expression
        { $$.node = sizeof_expression_expression($2.node, POS); }
    | KW_SIZEOF '(' type_name ')'
        { $$.node = sizeof_type_expression($3.type, POS); }
    ;

unary_operator
    : '&'   { $$.code = '&'; }
    | '*'   { $$.code = '*'; }
    | '+'   { $$.code = '+'; }
    | '-'   { $$.code = '-'; }
    | '~'   { $$.code = '~'; }
    | '!'   { $$.code = '!'; }
    ;

cast_expression
    : unary_expression
    | '(' type_name ')' cast_expression
        { $$.node = explicit_cast_expression($2.type, $4.node, POS); }
    ;

multiplicative_expression
    : cast_expression
    | multiplicative_expression '*' cast_expression
        { $$.node = multiplicative_expression('*', $1.node, $3.node, POS); }
    | multiplicative_expression '/' cast_expression
        { $$.node = multiplicative_expression('/', $1.node, $3.node, POS); }
    | multiplicative_expression '%' cast_expression
        { $$.node = multiplicative_expression('%', $1.node, $3.node, POS); }
    ;

additive_expression
    : multiplicative_expression
    | additive_expression '+' multiplicative_expression
        { $$.node = additive_expression('+', $1.node, $3.node, POS); }
    | additive_expression '-' multiplicative_expression
        { $$.node = additive_expression('-', $1.node, $3.node, POS); }
    ;

shift_expression
    : additive_expression
    | shift_expression LEFT_OP additive_expression
        { $$.node = shift_expression(LEFT_OP, $1.node, $3.node, POS); }
    | shift_expression RIGHT_OP additive_expression
        { $$.node = shift_expression(RIGHT_OP, $1.node, $3.node, POS); }
    ;

relational_expression
    : shift_expression
    | relational_expression '<' shift_expression
        { $$.node = comparison_expression('<', $1.node, $3.node, POS); }
    | relational_expression '>' shift_expression
        { $$.node = comparison_expression('>', $1.node, $3.node, POS); }
    | relational_expression LE_OP shift_expression
        { $$.node = comparison_expression(LE_OP, $1.node, $3.node, POS); }
    | relational_expression GE_OP shift_expression
        { $$.node = comparison_expression(GE_OP, $1.node, $3.node, POS); }
    ;

equality_expression
    : relational_expression
    | equality_expression EQ_OP relational_expression
        { $$.node = comparison_expression(EQ_OP, $1.node, $3.node, POS); }
    | equality_expression NE_OP relational_expression
        { $$.node = comparison_expression(NE_OP, $1.node, $3.node, POS); }
    ;

and_expression
    : equality_expression
    | and_expression '&' equality_expression
        { $$.node = binary_bitwise_expression('&', $1.node, $3.node, POS); }
    ;

exclusive_or_expression
    : and_expression
    | exclusive_or_expression '^' and_expression
        { $$.node = binary_bitwise_expression('^', $1.node, $3.node, POS); }
    ;

inclusive_or_expression
    : exclusive_or_expression
    | inclusive_or_expression '|' exclusive_or_expression
        { $$.node = binary_bitwise_expression('|', $1.node, $3.node, POS); }
    ;

logical_and_expression
    : inclusive_or_expression
    | logical_and_expression AND_OP inclusive_or_expression
        { $$.node = logical_expression(AND_OP, $1.node, $3.node, POS); }
    ;

logical_or_expression
    : logical_and_expression
    | logical_or_expression OR_OP logical_and_expression
        { $$.node = logical_expression(OR_OP, $1.node, $3.node, POS); }
    ;

conditional_expression
    : logical_or_expression
    | logical_or_expression '?' expression ':' conditional_expression
        { $$.node = conditional_expression($1.node, $3.node, $5.node, POS); }
    ;

assignment_expression
    : conditional_expression
    | unary_expression assignment_operator assignment_expression
        { $$.node = assignment_expression($2.code, $1.node, $3.node, POS); }
    ;

assignment_operator
    : '='           { $$.code = '='; }
    | MUL_ASSIGN    { $$.code = MUL_ASSIGN; }
    | DIV_ASSIGN    { $$.code = DIV_ASSIGN; }
    | MOD_ASSIGN    { $$.code = MOD_ASSIGN; }
    | ADD_ASSIGN    { $$.code = ADD_ASSIGN; }
    | SUB_ASSIGN    { $$.code = SUB_ASSIGN; }
    | LEFT_ASSIGN   { $$.code = LEFT_ASSIGN; }
    | RIGHT_ASSIGN  { $$.code = RIGHT_ASSIGN; }
    | AND_ASSIGN    { $$.code = AND_ASSIGN; }
    | XOR_ASSIGN    { $$.code = XOR_ASSIGN; }
    | OR_ASSIGN     { $$.code = OR_ASSIGN; }
    ;

expression
    : assignment_expression
    | expression ',' assignment_expression
        { $$.node = comma_expression($1.node, $3.node, POS); }
    ;

constant_expression
    : conditional_expression
        { $$.node = constant_expression($1.node, POS); }
    ;

/* ---- Declarations ---- */

declaration
    : tag_declaration_specifier ';'     { $$.node = sue_specifier($1.type, POS); }
    | tag_type_specifier ';'            { $$.node = sue_specifier($1.type, POS); }
    | typed_declaring_list ';'
        { $$.node = $1.decl_list.node; typehl_free($1.decl_list.specifiers); }
    | untyped_declaring_list ';'
        { $$.node = $1.decl_list.node; typehl_free($1.decl_list.specifiers); }
    ;

typed_declaring_list
    : declaration_specifiers declarator initializer_opt
        { $$ = s_first_declarator($1.type, $2, $3.node); }
    | type_specifiers declarator initializer_opt
        { $$ = s_first_declarator($1.type, $2, $3.node); }
    | typed_declaring_list ',' declarator initializer_opt
        { $$ = s_next_declarator($1, $3, $4.node); }
    ;

untyped_declaring_list
    : storage_qualifier_list id_declarator initializer_opt
        { $$ = s_first_declarator($1.type, $2, $3.node); }
    | qualifier_list id_declarator initializer_opt
        { $$ = s_first_declarator($1.type, $2, $3.node); }
    | untyped_declaring_list ',' id_declarator initializer_opt
        { $$ = s_next_declarator($1, $3, $4.node); }
    ;

initializer_opt
    : /* empty */       { $$.node = s_nop(); }
    | '=' initializer   { $$.node = $2.node; }
    ;

storage_class
    : KW_TYPEDEF    { $$.word = new_typenodehl(D_TYPEDEF); }
    | KW_EXTERN     { $$.word = new_typenodehl(D_EXTERN); }
    | KW_STATIC     { $$.word = new_typenodehl(D_STATIC); }
    | KW_OVERLAY    { $$.word = new_typenodehl(D_OVERLAY); }
    | KW_AUTO       { $$.word = new_typenodehl(D_AUTO); }
    | KW_REGISTER   { $$.word = new_typenodehl(D_REGISTER); }
    ;

type_qualifier
    : KW_CONST      { $$.word = new_typenodehl(D_CONST); }
    | KW_VOLATILE   { $$.word = new_typenodehl(D_VOLATILE); }
    | KW_RAM        { $$.word = new_typenodehl(D_RAM); }
    | KW_ROM        { $$.word = new_typenodehl(D_ROM); }
    | KW_NEAR       { $$.word = new_typenodehl(D_NEAR); }
    | KW_FAR        { $$.word = new_typenodehl(D_FAR); }
    ;

base_type_keyword
    : KW_INT        { $$.word = new_typenodehl(D_INT); }
    | KW_CHAR       { $$.word = new_typenodehl(D_CHAR); }
    | KW_SHORT      { $$.word = new_typenodehl(D_SHORT); }
    | KW_LONG       { $$.word = new_typenodehl(D_LONG); }
    | KW_FLOAT      { $$.word = new_typenodehl(D_FLOAT); }
    | KW_DOUBLE     { $$.word = new_typenodehl(D_DOUBLE); }
    | KW_SIGNED     { $$.word = new_typenodehl(D_SIGNED); }
    | KW_UNSIGNED   { $$.word = new_typenodehl(D_UNSIGNED); }
    | KW_VOID       { $$.word = new_typenodehl(D_VOID); }
    ;

qualifier_list
    : type_qualifier                    { $$.type = s_list($1.word); }
    | qualifier_list type_qualifier     { $$.type = typehl_append($1.type, $2.word); }
    ;

storage_or_qualifier
    : storage_class
    | type_qualifier
    ;

storage_qualifier_list
    : storage_class                                 { $$.type = s_list($1.word); }
    | qualifier_list storage_class                  { $$.type = typehl_append($1.type, $2.word); }
    | storage_qualifier_list storage_or_qualifier   { $$.type = typehl_append($1.type, $2.word); }
    ;

base_type_specifier
    : base_type_keyword                         { $$.type = s_list($1.word); }
    | qualifier_list base_type_keyword          { $$.type = typehl_append($1.type, $2.word); }
    | base_type_specifier type_qualifier        { $$.type = typehl_append($1.type, $2.word); }
    | base_type_specifier base_type_keyword     { $$.type = typehl_append($1.type, $2.word); }
    ;

base_declaration_specifier
    : storage_qualifier_list base_type_keyword          { $$.type = typehl_append($1.type, $2.word); }
    | base_type_specifier storage_class                 { $$.type = typehl_append($1.type, $2.word); }
    | base_declaration_specifier storage_or_qualifier   { $$.type = typehl_append($1.type, $2.word); }
    | base_declaration_specifier base_type_keyword      { $$.type = typehl_append($1.type, $2.word); }
    ;

tagged_type
    : struct_or_union_specifier
    | enum_specifier
    ;

tag_type_specifier
    : tagged_type
    | qualifier_list tagged_type            { $$.type = s_join($1.type, $2.type); }
    | tag_type_specifier type_qualifier     { $$.type = typehl_append($1.type, $2.word); }
    ;

tag_declaration_specifier
    : storage_qualifier_list tagged_type                { $$.type = s_join($1.type, $2.type); }
    | tag_type_specifier storage_class                  { $$.type = typehl_append($1.type, $2.word); }
    | tag_declaration_specifier storage_or_qualifier    { $$.type = typehl_append($1.type, $2.word); }
    ;

typedef_type_specifier
    : TYPE_NAME                             { $$.type = s_typedef_words($1); }
    | qualifier_list TYPE_NAME              { $$.type = s_join($1.type, s_typedef_words($2)); }
    | typedef_type_specifier type_qualifier { $$.type = typehl_append($1.type, $2.word); }
    ;

typedef_declaration_specifier
    : typedef_type_specifier storage_class                  { $$.type = typehl_append($1.type, $2.word); }
    | storage_qualifier_list TYPE_NAME                      { $$.type = s_join($1.type, s_typedef_words($2)); }
    | typedef_declaration_specifier storage_or_qualifier    { $$.type = typehl_append($1.type, $2.word); }
    ;

type_specifiers
    : base_type_specifier
    | tag_type_specifier
    | typedef_type_specifier
    ;

declaration_specifiers
    : base_declaration_specifier
    | tag_declaration_specifier
    | typedef_declaration_specifier
    ;

/* ---- Struct, union and enum ---- */

struct_or_union_specifier
    : struct_or_union '{' member_declaration_list '}'
        { $$.type = aggregate_name($1.code, nullptr, $3.type, nullptr); }
    | struct_or_union any_identifier aggregate_base '{' member_declaration_list '}'
        { $$.type = aggregate_name($1.code, $2.text, $5.type, $3.type); }
    | struct_or_union any_identifier %prec TAG_ONLY
        { $$.type = aggregate_name($1.code, $2.text, nullptr, nullptr); }
    ;

struct_or_union
    : KW_STRUCT     { $$.code = 0; }
    | KW_UNION      { $$.code = 1; }
    ;

aggregate_base
    : /* empty */               { $$.type = nullptr; }
    | ':' '(' type_name ')'     { $$.type = $3.type; }
    | ':' TYPE_NAME
        {
          // A base needs its type name in parentheses.
          yyerror("syntax error");
          YYABORT;
        }
    ;

member_declaration_list
    : member_declaration
    | member_declaration_list member_declaration    { $$.type = s_join($1.type, $2.type); }
    ;

member_declaration
    : tag_type_specifier ';'
        {
          $$.type = new_typehl();
          typehl_append($$.type, member_declaring_list($1.type, nullptr, nullptr, nullptr));
          typehl_free($1.type);
        }
    | typed_member_list ';'
        { $$.type = $1.member_list.members; typehl_free($1.member_list.specifiers); }
    | untyped_member_list ';'
        { $$.type = $1.member_list.members; typehl_free($1.member_list.specifiers); }
    ;

typed_member_list
    : type_specifiers member_declarator             { $$ = s_member_list($1.type, $2); }
    | typed_member_list ',' member_declarator       { $$ = s_more_members($1, $3); }
    ;

untyped_member_list
    : qualifier_list untyped_member_declarator          { $$ = s_member_list($1.type, $2); }
    | untyped_member_list ',' untyped_member_declarator { $$ = s_more_members($1, $3); }
    ;

member_declarator
    : declarator bit_field_width    { $$ = $1; $$.decl.width = $2.node; }
    | declarator
    | bit_field_width               { $$ = s_declarator(nullptr, nullptr); $$.decl.width = $1.node; }
    ;

untyped_member_declarator
    : id_declarator bit_field_width { $$ = $1; $$.decl.width = $2.node; }
    | id_declarator
    | bit_field_width               { $$ = s_declarator(nullptr, nullptr); $$.decl.width = $1.node; }
    ;

bit_field_width
    : ':' constant_expression       { $$.node = $2.node; }
    ;

enum_specifier
    : KW_ENUM '{' enumerator_list '}'
        {
          char name[64];
          sym_get_fake_tag_name(name, sizeof name);
          char *tag = strdup(name);
          if (tag == nullptr)
            post_error(101);
          $$.type = s_enumeration(tag, $3.enumerators.first);
        }
    | KW_ENUM any_identifier '{' enumerator_list '}'
        { $$.type = s_enumeration($2.text, $4.enumerators.first); }
    | KW_ENUM any_identifier '{' enumerator_list ',' '}'
        { $$.type = s_enumeration($2.text, $4.enumerators.first); }
    | KW_ENUM any_identifier
        { $$.type = s_enumeration($2.text, nullptr); }
    ;

enumerator_list
    : any_identifier enumerator_value
        { YYSTYPE empty; memset(&empty, 0, sizeof empty); $$ = s_enumerator(empty, $1.text, $2.node); }
    | enumerator_list ',' any_identifier enumerator_value
        { $$ = s_enumerator($1, $3.text, $4.node); }
    ;

enumerator_value
    : /* empty */                   { $$.node = nullptr; }
    | '=' constant_expression       { $$.node = $2.node; }
    ;

/* ---- Declarators ---- */

declarator
    : id_declarator
    | tn_declarator
    ;

id_declarator
    : id_pointer_declarator
    | id_core_declarator
    ;

id_pointer_declarator
    : id_suffixed_declarator
    | '*' id_declarator                     { $$ = s_pointer_to($2, nullptr); }
    | '*' qualifier_list id_declarator      { $$ = s_pointer_to($3, $2.type); }
    ;

id_suffixed_declarator
    : id_core_declarator suffix_abstract_declarator         { $$ = s_suffixed($1, $2.type); }
    | '(' id_pointer_declarator ')'                         { $$ = $2; }
    | '(' id_pointer_declarator ')' suffix_abstract_declarator
        { $$ = $2; s_join($$.decl.type, $4.type); }
    ;

id_core_declarator
    : IDENTIFIER                        { $$ = s_declarator(identifier($1.text, POS), new_typehl()); }
    | '(' id_core_declarator ')'        { $$ = $2; }
    ;

tn_declarator
    : tn_paren_declarator
    | tn_param_declarator
    ;

tn_param_declarator
    : TYPE_NAME             { $$ = s_typedef_declarator($1.type_name.text, new_typehl()); }
    | TYPE_NAME suffix_abstract_declarator
        { $$ = s_typedef_declarator($1.type_name.text, $2.type); }
    | tn_param_pointer_declarator
    ;

tn_param_pointer_declarator
    : tn_param_paren_declarator
    | '*' tn_param_declarator                   { $$ = s_pointer_to($2, nullptr); }
    | '*' qualifier_list tn_param_declarator    { $$ = s_pointer_to($3, $2.type); }
    ;

tn_param_paren_declarator
    : '(' tn_param_pointer_declarator ')'       { $$ = $2; }
    | '(' tn_param_pointer_declarator ')' suffix_abstract_declarator
        { $$ = $2; s_join($$.decl.type, $4.type); }
    ;

tn_paren_declarator
    : tn_paren_suffixed_declarator
    | '*' '(' tn_core_declarator ')'                    { $$ = s_pointer_to($3, nullptr); }
    | '*' qualifier_list '(' tn_core_declarator ')'     { $$ = s_pointer_to($4, $2.type); }
    | '*' tn_paren_declarator                           { $$ = s_pointer_to($2, nullptr); }
    | '*' qualifier_list tn_paren_declarator            { $$ = s_pointer_to($3, $2.type); }
    ;

tn_paren_suffixed_declarator
    : '(' tn_paren_declarator ')'                               { $$ = $2; }
    | '(' tn_core_declarator suffix_abstract_declarator ')'     { $$ = s_suffixed($2, $3.type); }
    | '(' tn_paren_declarator ')' suffix_abstract_declarator
        { $$ = $2; s_join($$.decl.type, $4.type); }
    ;

tn_core_declarator
    : TYPE_NAME                     { $$ = s_typedef_declarator($1.type_name.text, new_typehl()); }
    | '(' tn_core_declarator ')'    { $$ = $2; }
    ;

/* Old-style function declarators: only in function definitions, which are
   rejected. */
kr_function_declarator
    : kr_function_core
    | '*' kr_function_declarator
    | '*' qualifier_list kr_function_declarator
    ;

kr_function_core
    : id_core_declarator '(' identifier_list ')'
    | '(' kr_function_declarator ')'
    | '(' kr_function_declarator ')' suffix_abstract_declarator
    ;

identifier_list
    : IDENTIFIER
    | identifier_list ',' IDENTIFIER
    ;

/* ---- Abstract declarators, parameters and type names ---- */

abstract_declarator
    : pointer_abstract_declarator
    | paren_abstract_declarator
    | suffix_abstract_declarator
    ;

pointer_abstract_declarator
    : '*'                                   { $$.type = s_list(new_typenodehl(D_POINTER)); }
    | '*' qualifier_list                    { $$.type = s_append_word($2.type, D_POINTER); }
    | '*' abstract_declarator               { $$.type = s_append_word($2.type, D_POINTER); }
    | '*' qualifier_list abstract_declarator
        { $$.type = s_append_word(s_join($3.type, $2.type), D_POINTER); }
    ;

paren_abstract_declarator
    : '(' pointer_abstract_declarator ')'   { $$.type = $2.type; }
    | '(' paren_abstract_declarator ')'     { $$.type = $2.type; }
    | '(' suffix_abstract_declarator ')'    { $$.type = $2.type; }
    | '(' pointer_abstract_declarator ')' suffix_abstract_declarator
        { $$.type = s_join($2.type, $4.type); }
    ;

suffix_abstract_declarator
    : array_suffix
    | '(' ')'                           { $$.type = s_function_word(nullptr, 0); }
    | '(' parameter_type_list ')'       { $$.type = s_function_word($2.params.first, 1); }
    ;

array_suffix
    : '[' ']'                                   { $$.type = s_array_word(nullptr); }
    | '[' constant_expression ']'               { $$.type = s_array_word($2.node); }
    | array_suffix '[' constant_expression ']'  { $$.type = s_join($1.type, s_array_word($3.node)); }
    ;

parameter_type_list
    : parameter_list
        {
          // "(void)" declares no parameters.
          param_record *first = $1.params.first;
          typehl *type = first->type;
          if (first == $1.params.last && type->head && type->head == type->tail
              && type->head->code == D_VOID)
            $$.params.first = $$.params.last = nullptr;
        }
    | parameter_list ',' ELLIPSIS
        {
          param_record *ellipsis = s_param(nullptr, nullptr);
          ellipsis->is_ellipsis = 1;
          $1.params.last->next = ellipsis;
          $$.params.first = $1.params.first;
          $$.params.last = ellipsis;
        }
    ;

parameter_list
    : parameter_declaration
        { $$.params.first = $$.params.last = $1.params.first; }
    | parameter_list ',' parameter_declaration
        { $1.params.last->next = $3.params.first; $$.params.first = $1.params.first; $$.params.last = $3.params.first; }
    ;

parameter_declaration
    : declaration_specifiers
        { $$.params.first = s_param(nullptr, $1.type); }
    | storage_qualifier_list
        { $$.params.first = s_param(nullptr, $1.type); }
    | type_specifiers
        { $$.params.first = s_param(nullptr, $1.type); }
    | qualifier_list
        { $$.params.first = s_param(nullptr, $1.type); }
    | declaration_specifiers abstract_declarator
        { $$.params.first = s_param(nullptr, s_join($2.type, $1.type)); }
    | storage_qualifier_list abstract_declarator
        { $$.params.first = s_param(nullptr, s_join($2.type, $1.type)); }
    | type_specifiers abstract_declarator
        { $$.params.first = s_param(nullptr, s_join($2.type, $1.type)); }
    | qualifier_list abstract_declarator
        { $$.params.first = s_param(nullptr, s_join($2.type, $1.type)); }
    | declaration_specifiers id_declarator
        { $$.params.first = s_param($2.decl.name, s_join($2.decl.type, $1.type)); }
    | storage_qualifier_list id_declarator
        { $$.params.first = s_param($2.decl.name, s_join($2.decl.type, $1.type)); }
    | type_specifiers id_declarator
        { $$.params.first = s_param($2.decl.name, s_join($2.decl.type, $1.type)); }
    | qualifier_list id_declarator
        { $$.params.first = s_param($2.decl.name, s_join($2.decl.type, $1.type)); }
    | declaration_specifiers tn_param_declarator
        { $$.params.first = s_param($2.decl.name, s_join($2.decl.type, $1.type)); }
    | type_specifiers tn_param_declarator
        { $$.params.first = s_param($2.decl.name, s_join($2.decl.type, $1.type)); }
    ;

type_name
    : type_specifiers
    | qualifier_list
    | type_specifiers abstract_declarator   { $$.type = s_join($2.type, $1.type); }
    | qualifier_list abstract_declarator    { $$.type = s_join($2.type, $1.type); }
    ;

/* ---- Initializers ---- */

initializer
    : assignment_expression
    | '{' initializer_list '}'          { $$.node = $2.node; $$.node->value[0] |= 1; }
    | '{' initializer_list ',' '}'      { $$.node = $2.node; $$.node->value[0] |= 1; }
    | '{' '}'                           { post_error(1221); $$.node = s_nop(); }
    ;

initializer_list
    : initializer
        { $$.node = initializer_list($1.node, s_nop(), POS); }
    | initializer_list ',' initializer
        { $$.node = initializer_list($3.node, $1.node, POS); }
    ;

/* ---- Statements ---- */

statement
    : labeled_statement
    | compound_statement
    | expression_statement
    | selection_statement
    | iteration_statement
    | jump_statement
    | asm_statement
    | pragma_item
    ;

pragma_item
    : PRAGMA
        {
          pragma_record record;
          memcpy(&record, &$1, sizeof record);
          $$.node = new_pcodehl(H_PRAGMA, nullptr, nullptr, static_cast<int>(record.word[1]),
                                reinterpret_cast<const char *>(record.word[2]));
          memcpy($$.node->value, record.word, sizeof record.word);
        }
    ;

labeled_statement
    : any_identifier label_mark ':' statement
        { $$.node = label_statement($4.node, $1.text, $2.code, yyfilename); }
    | KW_CASE case_mark constant_expression ':' statement
        { $$.node = case_label_statement($5.node, $3.node, $2.code, yyfilename); }
    | KW_DEFAULT default_mark ':' statement
        { $$.node = default_label_statement($4.node, $2.code, yyfilename); }
    ;

block_start
    : '{'   { $$.pos = getLineno(POS); enter_typedef_scope(); }
    ;

compound_statement
    : block_start '}'
        { $$.node = compound_statement(nullptr, nullptr, $1.pos.line, $1.pos.file, POS); free($1.pos.file); exit_typedef_scope(); }
    | block_start declaration_list '}'
        { $$.node = compound_statement($2.node, nullptr, $1.pos.line, $1.pos.file, POS); free($1.pos.file); exit_typedef_scope(); }
    | block_start statement_list '}'
        { $$.node = compound_statement(nullptr, $2.node, $1.pos.line, $1.pos.file, POS); free($1.pos.file); exit_typedef_scope(); }
    | block_start declaration_list statement_list '}'
        { $$.node = compound_statement($2.node, $3.node, $1.pos.line, $1.pos.file, POS); free($1.pos.file); exit_typedef_scope(); }
    ;

declaration_list
    : declaration
    | declaration_list declaration      { $$.node = declaration_list($1.node, $2.node); }
    ;

statement_list
    : statement
    | statement_list statement          { $$.node = pcodehl_head_list(H_STMTLST, $2.node, $1.node, POS); }
    ;

expression_statement
    : optional_expression ';'
    ;

optional_expression
    : /* empty */       { $$.node = s_nop(); }
    | expression
    ;

selection_statement
    : KW_IF '(' expression ')' statement
        { $$.node = if_statement($3.node, $5.node, $3.node->line, $3.node->file); }
    | KW_IF '(' expression ')' statement KW_ELSE else_mark statement
        { $$.node = if_else_statement($3.node, $5.node, $8.node, $3.node->line, $3.node->file, $7.code, yyfilename); }
    | KW_SWITCH switch_mark '(' expression ')' statement
        { $$.node = switch_statement($4.node, $6.node, $2.code, yyfilename); }
    ;

iteration_statement
    : KW_WHILE while_mark '(' expression ')' statement
        { $$.node = while_statement($4.node, $6.node, $2.code, yyfilename); }
    | KW_DO do_mark statement KW_WHILE '(' expression ')' ';'
        { $$.node = do_statement($6.node, $3.node, $2.code, yyfilename); }
    | KW_FOR for_mark '(' optional_expression ';' optional_expression ';' optional_expression ')' statement
        { $$.node = for_statement($4.node, $6.node, $8.node, $10.node, $2.code, yyfilename); }
    ;

jump_statement
    : KW_GOTO any_identifier ';'        { $$.node = goto_statement($2.text, POS); }
    | KW_CONTINUE ';'                   { $$.node = continue_statement(POS); }
    | KW_BREAK ';'                      { $$.node = break_statement(POS); }
    | KW_RETURN optional_expression ';' { $$.node = return_statement($2.node, POS); }
    ;

label_mark      : /* empty */ { $$.code = yylineno; } ;
case_mark       : /* empty */ { $$.code = yylineno; } ;
default_mark    : /* empty */ { $$.code = yylineno; } ;
else_mark       : /* empty */ { $$.code = yylineno; } ;
switch_mark     : /* empty */ { $$.code = yylineno; } ;
while_mark      : /* empty */ { $$.code = yylineno; } ;
do_mark         : /* empty */ { $$.code = yylineno; } ;
for_mark        : /* empty */ { $$.code = yylineno; } ;

any_identifier
    : IDENTIFIER
    | TYPE_NAME         { $$.text = $1.type_name.text; }
    ;

/* ---- In-line assembly ---- */

asm_statement
    : ASM_BEGIN asm_body ASM_END
        {
          if ($2.insts.first == nullptr) {
            $$.node = s_nop();
            $$.node->value[0] = HL_NOP_EMPTY_ASM;
          } else {
            $$.node = new_pcodehl(H_ASM, nullptr, nullptr, POS);
            $$.node->value[0] = reinterpret_cast<intptr_t>($2.insts.first);
          }
        }
    ;

asm_body
    : /* empty */       { $$.insts.first = $$.insts.last = nullptr; }
    | asm_line_list
    ;

asm_line_list
    : asm_line                  { $$.insts.first = $$.insts.last = $1.insts.first; }
    | asm_line_list asm_line
        { $1.insts.last->next = $2.insts.first; $$.insts.first = $1.insts.first; $$.insts.last = $2.insts.first; }
    ;

asm_line
    : ASM_MNEMONIC asm_operands
        { $$.insts.first = asmInstruction($1.mnemonic.text, $2.operands.first, $1.mnemonic.pos.line, $1.mnemonic.pos.file); }
    | ASM_LABEL
        { $$.insts.first = asmLabel($1.text, POS); }
    ;

asm_operands
    : /* empty */       { $$.operands.first = $$.operands.last = nullptr; }
    | asm_operand_list
    ;

asm_operand_list
    : asm_operand               { $$.operands.first = $$.operands.last = $1.operands.first; }
    | asm_operand_list ',' asm_operand
        { $1.operands.last->next = $3.operands.first; $$.operands.first = $1.operands.first; $$.operands.last = $3.operands.first; }
    ;

asm_operand
    : constant_expression
        {
          $$.operands.first = static_cast<hinst_operand *>(s_alloc(sizeof(hinst_operand)));
          resolve_asm_constant_expression($$.operands.first, $1.node);
        }
    ;

/* ---- External definitions ---- */

program
    : translation_unit
    ;

translation_unit
    : external_definition
        { ast = $1.node; $$.node = ast; }
    | translation_unit external_definition
        { ast = new_pcodehl(H_DEFLST, ast, $2.node, ast->line, ast->file); $$.node = ast; }
    ;

external_definition
    : function_definition
    | declaration
    | pragma_item
    ;

function_definition
    : id_declarator compound_statement                              { $$.node = s_function(nullptr, $1, $2.node); }
    | declaration_specifiers id_declarator compound_statement       { $$.node = s_function($1.type, $2, $3.node); }
    | type_specifiers id_declarator compound_statement              { $$.node = s_function($1.type, $2, $3.node); }
    | storage_qualifier_list id_declarator compound_statement       { $$.node = s_function($1.type, $2, $3.node); }
    | qualifier_list id_declarator compound_statement               { $$.node = s_function($1.type, $2, $3.node); }
    | kr_function_declarator compound_statement                     { OLD_STYLE_DEFINITION; }
    | declaration_specifiers kr_function_declarator compound_statement  { OLD_STYLE_DEFINITION; }
    | type_specifiers kr_function_declarator compound_statement     { OLD_STYLE_DEFINITION; }
    | storage_qualifier_list kr_function_declarator compound_statement  { OLD_STYLE_DEFINITION; }
    | qualifier_list kr_function_declarator compound_statement      { OLD_STYLE_DEFINITION; }
    | kr_function_declarator declaration_list compound_statement    { OLD_STYLE_DEFINITION; }
    | declaration_specifiers kr_function_declarator declaration_list compound_statement  { OLD_STYLE_DEFINITION; }
    | type_specifiers kr_function_declarator declaration_list compound_statement         { OLD_STYLE_DEFINITION; }
    | storage_qualifier_list kr_function_declarator declaration_list compound_statement  { OLD_STYLE_DEFINITION; }
    | qualifier_list kr_function_declarator declaration_list compound_statement          { OLD_STYLE_DEFINITION; }
    ;

%%

int yyinitparse(void)
{
  if (yyinitlex() != 0)
    return 1;
  enter_typedef_scope();
  return 0;
}

void yyuninitparse(void)
{
  exit_typedef_scope();
  yyuninitlex();
}

pcodehl *hl_get_ast(void) { return ast; }

line_info getLineno(int line, const char *file)
{
  line_info pos;
  pos.line = line;
  pos.file = strdup(file);
  if (pos.file == nullptr)
    post_error(101);
  return pos;
}
