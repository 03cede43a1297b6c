%{
// The translation driver and the tree grammar. The high-level tree is linked
// into prefix order; each node's operator code is one token, and the grammar
// below, which mirrors the shapes the C parser builds, parses that sequence.
// Its actions call the translators, which check C semantics and build the
// low-level trees of the unit's statement list.

// Parse errors go to the compiler's shared yyerror.
#define zzerror yyerror

#include "options/options.h"
#include "translate/ptrans.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/asm.h"
#include "frontend/const.h"
#include "frontend/pcodehl.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trndecl.h"
#include "translate/trndepth.h"
#include "translate/trnexpr.h"
#include "translate/trnexprtypes.h"
#include "translate/trnfunction.h"
#include "translate/trninit.h"
#include "translate/trnlayer.h"
#include "translate/trnpasses.h"
#include "translate/trnseq.h"
#include "translate/trnstmt.h"
#include "translate/trnswitch.h"
#include "translate/trntype.h"
#include "translate/trnunit.h"

// The value of every grammar symbol: five words, whose meaning depends on
// the symbol (see the rules). A token's value is its node in w0.
struct zz_value {
    intptr_t w0, w1, w2, w3, w4;
};
#define YYSTYPE zz_value

#define YYERROR_DECL() yyerror(const char *format, ...)
#define YYINITSTACKSIZE 200
// A block's statement list nests one level per statement in the tree.
#define YYMAXDEPTH 4194304
#define YYERROR_CALL(msg) yyparse_error(msg, YYMAXDEPTH)

// korvash-traditional begins functions with its own operations.
#if !KORVASH_EXTENDED_MODE
#define TRN_BEGIN_FUNCTION trnBeginFunction
#define TRN_BEGIN_FUNCTION_BODY trnBeginFunctionBody
#else
#define TRN_BEGIN_FUNCTION trn_begin_function
#define TRN_BEGIN_FUNCTION_BODY trn_begin_function_body
#endif


static pcodehl *ast;
static stmt *sPcodeLL;
static symbol *decl_sym;

int zzlex(void);

#define W(p) reinterpret_cast<intptr_t>(p)
#define NODE(v) reinterpret_cast<pcodehl *>((v).w0)
#define TREE(v) reinterpret_cast<pcodell_t *>((v).w0)
#define LIST(v) reinterpret_cast<stmt *>((v).w0)
#define ITEMS(v) reinterpret_cast<initializer_item *>((v).w0)
#define SYM(v) reinterpret_cast<symbol *>((v).w0)
#define SYM_W1(v) reinterpret_cast<symbol *>((v).w1)
// Value word k of a token's node.
#define VALUE(v, k) (NODE(v)->value[(k) - 1])
#define TEXT(v, k) reinterpret_cast<char *>(VALUE(v, k))
#define POS(v) NODE(v)->line, NODE(v)->file
#define TREE_POS(v) TREE(v)->line, TREE(v)->file

static stmt *s_nop_statement(const zz_value &token) {
    return stmtCreate(trnNop(POS(token)));
}

// The declarator_begin marker: resolves the declaration's type and declares
// its name; decl_sym stays null when the declaration is rejected.
static type_node *s_declarator_begin(const zz_value &decl, const zz_value &ident) {
    decl_sym = nullptr;
    const typehl *words = reinterpret_cast<const typehl *>(VALUE(decl, 1));
    type_node *type = trnResolveType(words, POS(decl));
    if (trn_check_illegal_tag_reference(type))
        return type;
    int sclass = trnResolveSclass(words);
    int parameter = trnInFunction() && !trnInFunctionBody();
    decl_sym = trn_declare_sym(TEXT(ident, 1), type, sclass, 0, parameter, POS(decl));
    return type;
}

// The call_begin marker: what the arguments are checked against.
static zz_value s_call_begin(const zz_value &callee) {
    zz_value v{};
    const type_node *t = TREE(callee)->type;
    if (t && t->type == POINTER_TYPE && t->next && t->next->type == FUNCTION_TYPE) {
        const type_node *f = t->next;
        v.w0 = f->modifiers & (TM_PROTOTYPED | TM_VARIADIC);
        v.w2 = W(f->data.function.params);
        v.w4 = callee.w0;
    }
    return v;
}

// The argument_begin marker, given the argument, its H_ARG node and the
// context of the preceding argument (or of the call).
static zz_value s_argument_begin(const zz_value &argument, const zz_value &arg_node,
                                 const zz_value &context) {
    zz_value v{};
    const param_node *param = reinterpret_cast<const param_node *>(context.w2);
    int extra_allowed = (context.w0 & (TM_PROTOTYPED | TM_VARIADIC)) != TM_PROTOTYPED;
    v.w3 = context.w3 + 1;
    v.w1 = W(trnArg(TREE(argument), param, reinterpret_cast<pcodell_t *>(context.w4),
                    static_cast<int>(v.w3), extra_allowed, POS(arg_node)));
    if (param)
        v.w2 = W(param->next);
    v.w0 = context.w0 & (TM_PROTOTYPED | TM_VARIADIC);
    v.w4 = context.w4;
    return v;
}

static zz_value s_loop_begin(const char *prefix) {
    zz_value v{};
    symbol *continue_label, *break_label;
    trnEnterLoopStatement(prefix, &continue_label, &break_label);
    v.w0 = W(break_label);
    v.w1 = W(continue_label);
    return v;
}

static const_value s_constant(const zz_value &token) {
    const_value c{};
    c.kind = static_cast<int32_t>(VALUE(token, 1));
    c.value.int32 = static_cast<int32_t>(VALUE(token, 2));
    return c;
}

// An operator that needs a modifiable lvalue; without one the value is the
// last operand.
#define LVAL_OP(result, lvalue, value, call) \
    (result).w0 = trnConfirmLval(TREE(lvalue)) ? W(call) : (value).w0
%}

%token H_NOP 1000 H_ADD 1001 H_SUB 1002 H_MUL 1003 H_DIV 1004 H_MOD 1005
%token H_PREINC 1006 H_PSTINC 1007 H_MINUS 1008 H_PLUS 1009 H_PREDEC 1010
%token H_PSTDEC 1011 H_INDIR 1012 H_REF 1013 H_INDEX 1014 H_EQ 1015 H_NE 1016
%token H_LT 1017 H_GT 1018 H_LTE 1019 H_GTE 1020 H_LNOT 1021 H_LAND 1022
%token H_LOR 1023 H_BNOT 1024 H_BAND 1025 H_BOR 1026 H_BXOR 1027 H_SHR 1028
%token H_SHL 1029 H_IF 1030 H_IFE 1031 H_JMP 1032 H_CALL 1033 H_SWITCH 1034
%token H_CASE 1035 H_WHILE 1036 H_DO 1037 H_FORPRE 1038 H_FORCOND 1039
%token H_FORPOST 1040 H_BREAK 1041 H_CONTINUE 1042 H_ELSE 1043 H_RETURN 1044
%token H_DEFAULT 1045 H_ASSIGN 1046 H_MULA 1047 H_DIVA 1048 H_MODA 1049
%token H_ADDA 1050 H_SUBA 1051 H_SHLA 1052 H_SHRA 1053 H_ANDA 1054 H_ORA 1055
%token H_XORA 1056 H_COMMA 1057 H_MEMBER 1058 H_COND 1059 H_CONDSEP 1060
%token H_IDENT 1061 H_CNST 1062 H_STRING 1063 H_ASM 1064 H_SIZEOFEXPR 1065
%token H_SIZEOFTYPE 1066 H_CAST 1067 H_STMTLST 1068 H_LABEL 1069 H_CSTMT 1070
%token H_DECL 1071 H_DECLLST 1072 H_FUNCT 1073 H_DEF 1074 H_DEFLST 1075
%token H_ARG 1076 H_ILIST 1077 H_PRAGMA 1078

%start unit

%%

unit
    : external_definition
        { sPcodeLL = trnPostProcess(LIST($1)); }
    ;

external_definition
    : definition_list
    | declaration_list
    | function_definition
    | H_PRAGMA
        { $$.w0 = W(stmtCreate(trnPragma(&VALUE($1, 1), static_cast<int>(VALUE($1, 2)),
                                         TEXT($1, 3)))); }
    ;

definition_list
    : H_DEFLST external_definition external_definition
        { $$.w0 = W(stmtAppend(LIST($2), LIST($3))); }
    ;

function_begin
    : /* empty */
        { symbol *f = TRN_BEGIN_FUNCTION(TEXT($0, 1), POS($0));
          sym_begin_function(f, POS($0));
          $$ = zz_value{};
          $$.w0 = W(f); }
    ;

function_body_begin
    : /* empty */
        { TRN_BEGIN_FUNCTION_BODY(); $$ = zz_value{}; }
    ;

function_definition
    : H_FUNCT function_begin opt_declarations function_body_begin compound_statement
        { int end_line = static_cast<int>($5.w1);
          const char *end_file = reinterpret_cast<const char *>($5.w2);
          sym_end_function(SYM($2), end_line, end_file);
          $$.w0 = W(trnFunction(SYM($2), LIST($3), LIST($5), POS($1), end_line, end_file)); }
    ;

opt_declarations
    : H_NOP
        { $$.w0 = W(s_nop_statement($1)); }
    | declaration_list
    ;

declaration_list
    : H_DECLLST declaration_list declaration_list
        { $$.w0 = W(stmtAppend(LIST($2), LIST($3))); }
    | declaration
    ;

declarator_begin
    : /* empty */
        { $$ = zz_value{}; $$.w0 = W(s_declarator_begin($-1, $0)); }
    ;

declaration
    : H_DECL H_IDENT declarator_begin initializer
        { /* A rejected declaration stands as an empty statement. */
          $$.w0 = decl_sym ? W(trnProcessInitializers(decl_sym, ITEMS($4)))
                           : W(s_nop_statement($1)); }
    | H_DECL H_NOP
        { const typehl *words = reinterpret_cast<const typehl *>(VALUE($1, 1));
          type_node *type = words ? trnResolveTagDeclaration(words, POS($1)) : nullptr;
          stmt *s = type ? trnDeclareType(type) : nullptr;
          $$.w0 = W(s ? s : s_nop_statement($1)); }
    ;

initializer
    : H_NOP
        { $$.w0 = 0; }
    | expression
        { $$.w0 = W(trnInitializerValue(TREE($1))); }
    | H_ILIST initializer initializer
        { $$.w0 = W(trnInitializerList(ITEMS($2), ITEMS($3), VALUE($1, 1) & 1)); }
    ;

expression
    : H_ADD expression expression
        { $$.w0 = W(trnAdd(TREE($2), TREE($3), 1, POS($1))); }
    | H_SUB expression expression
        { $$.w0 = W(trnSub(TREE($2), TREE($3), POS($1))); }
    | H_MUL expression expression
        { $$.w0 = W(trnMul(TREE($2), TREE($3), POS($1))); }
    | H_DIV expression expression
        { $$.w0 = W(trnDiv(TREE($2), TREE($3), POS($1))); }
    | H_MOD expression expression
        { $$.w0 = W(trnMod(TREE($2), TREE($3), POS($1))); }
    | H_BAND expression expression
        { $$.w0 = W(trnBitwiseAnd(TREE($2), TREE($3), POS($1))); }
    | H_BOR expression expression
        { $$.w0 = W(trnBitwiseOr(TREE($2), TREE($3), POS($1))); }
    | H_BXOR expression expression
        { $$.w0 = W(trnBitwiseXor(TREE($2), TREE($3), POS($1))); }
    | H_SHL expression expression
        { $$.w0 = W(trnShiftLeft(TREE($2), TREE($3), POS($1))); }
    | H_SHR expression expression
        { $$.w0 = W(trnShiftRight(TREE($2), TREE($3), POS($1))); }
    | H_BNOT expression
        { $$.w0 = W(trnBitwiseNot(TREE($2), POS($1))); }
    | H_ASSIGN lvalue expression
        { LVAL_OP($$, $2, $3, trnAssign(TREE($2), TREE($3), 1, POS($1))); }
    | H_ADDA lvalue expression
        { LVAL_OP($$, $2, $3, trnAddAssign(TREE($2), TREE($3), POS($1))); }
    | H_SUBA lvalue expression
        { LVAL_OP($$, $2, $3, trnSubAssign(TREE($2), TREE($3), POS($1))); }
    | H_MULA lvalue expression
        { LVAL_OP($$, $2, $3, trnMulAssign(TREE($2), TREE($3), POS($1))); }
    | H_DIVA lvalue expression
        { LVAL_OP($$, $2, $3, trnDivAssign(TREE($2), TREE($3), POS($1))); }
    | H_MODA lvalue expression
        { LVAL_OP($$, $2, $3, trnModAssign(TREE($2), TREE($3), POS($1))); }
    | H_SHLA lvalue expression
        { LVAL_OP($$, $2, $3, trnShiftLeft_assign(TREE($2), TREE($3), POS($1))); }
    | H_SHRA lvalue expression
        { LVAL_OP($$, $2, $3, trnShiftRight_assign(TREE($2), TREE($3), POS($1))); }
    | H_ANDA lvalue expression
        { LVAL_OP($$, $2, $3, trnAndAssign(TREE($2), TREE($3), POS($1))); }
    | H_ORA lvalue expression
        { LVAL_OP($$, $2, $3, trnOrAssign(TREE($2), TREE($3), POS($1))); }
    | H_XORA lvalue expression
        { LVAL_OP($$, $2, $3, trnXorAssign(TREE($2), TREE($3), POS($1))); }
    | H_EQ expression expression
        { $$.w0 = W(trnEqual(TREE($2), TREE($3), POS($1))); }
    | H_NE expression expression
        { $$.w0 = W(trnNotEqual(TREE($2), TREE($3), POS($1))); }
    | H_LT expression expression
        { $$.w0 = W(trnLessThan(TREE($2), TREE($3), POS($1))); }
    | H_LTE expression expression
        { $$.w0 = W(trnLessThanEqual(TREE($2), TREE($3), POS($1))); }
    | H_GT expression expression
        { $$.w0 = W(trnGreaterThan(TREE($2), TREE($3), POS($1))); }
    | H_GTE expression expression
        { $$.w0 = W(trnGreaterThanEqual(TREE($2), TREE($3), POS($1))); }
    | H_LOR expression expression
        { $$.w0 = W(trn_logical_or(TREE($2), TREE($3), POS($1))); }
    | H_LAND expression expression
        { $$.w0 = W(trnLogicalAnd(TREE($2), TREE($3), POS($1))); }
    | H_COND expression H_CONDSEP expression expression
        { $$.w0 = W(trnConditional(TREE($2), TREE($4), TREE($5), POS($1))); }
    | H_COMMA expression expression
        { $$.w0 = W(trnCommaExpression(TREE($2), TREE($3), POS($1))); }
    | lvalue
        { $$.w0 = W(trnLvalueToRvalue(TREE($1), TREE_POS($1))); }
    | H_REF lvalue
        { LVAL_OP($$, $2, $2, trnReference(TREE($2), POS($1))); }
    | H_LNOT expression
        { $$.w0 = W(trnLogicalNot(TREE($2), POS($1))); }
    | H_PLUS expression
        { $$.w0 = W(trnUnaryPlus(TREE($2))); }
    | H_MINUS expression
        { $$.w0 = W(trnUnaryMinus(TREE($2), POS($1))); }
    | H_PREINC lvalue
        { LVAL_OP($$, $2, $2, trnPreIncrement(TREE($2), POS($1))); }
    | H_PSTINC lvalue
        { LVAL_OP($$, $2, $2, trnPostIncrement(TREE($2), POS($1))); }
    | H_PREDEC lvalue
        { LVAL_OP($$, $2, $2, trnPreDecrement(TREE($2), POS($1))); }
    | H_PSTDEC lvalue
        { LVAL_OP($$, $2, $2, trnPostDecrement(TREE($2), POS($1))); }
    | H_CAST expression
        { type_node *type = trnResolveType(reinterpret_cast<typehl *>(VALUE($1, 1)), POS($1));
          $$.w0 = W(trnCast(TREE($2), type, POS($1))); }
    | H_CNST
        { $$.w0 = W(trnConstant(s_constant($1), POS($1))); }
    | H_SIZEOFEXPR sizeof_begin expression
        { trn_leave_sizeof_operand();
          $$.w0 = W(trnSizeofExpression(TREE($3), POS($1))); }
    | H_SIZEOFTYPE
        { $$.w0 = W(trn_sizeof_type(reinterpret_cast<typehl *>(VALUE($1, 1)), POS($1))); }
    | H_CALL expression call_begin argument_list
        { $$.w0 = W(trn_call(TREE($2), reinterpret_cast<pcodell_t *>($4.w1), POS($1))); }
    ;

lvalue
    : H_IDENT
        { $$.w0 = W(trnIdent(TEXT($1, 1), 1, static_cast<int>(VALUE($1, 2)), POS($1))); }
    | H_INDIR expression
        { $$.w0 = W(trnIndir(TREE($2), POS($1))); }
    | H_INDEX expression expression
        { $$.w0 = W(trnIndex(TREE($2), TREE($3), POS($1))); }
    | H_MEMBER expression
        { $$.w0 = W(trnMemberAccess(TREE($2), TEXT($1, 1), static_cast<int>(VALUE($1, 2)),
                                    POS($1))); }
    | H_STRING
        { $$.w0 = W(trnStringLiteral(TEXT($1, 1), static_cast<int>(VALUE($1, 2)), POS($1))); }
    ;

compound_statement
    : block_begin declaration_list statement_list
        { int line = static_cast<int>(VALUE($1, 1));
          const char *file = TEXT($1, 2);
          sym_end_block(line, file);
          $$.w0 = W(trnCompoundStatement(LIST($3), LIST($2)));
          $$.w1 = line;
          $$.w2 = W(file); }
    | block_begin H_NOP statement_list
        { int line = static_cast<int>(VALUE($1, 1));
          const char *file = TEXT($1, 2);
          sym_end_block(line, file);
          $$.w0 = W(trnCompoundStatement(LIST($3), nullptr));
          $$.w1 = line;
          $$.w2 = W(file); }
    ;

block_begin
    : H_CSTMT
        { $$ = $1; sym_begin_block(POS($1)); }
    ;

statement_list
    : H_STMTLST statement_list statement
        { $$.w0 = W(stmtAppend(LIST($2), LIST($3))); }
    | statement
    ;

statement
    : compound_statement
    | H_ASM
        { $$.w0 = W(trnAssembly(reinterpret_cast<hinst *>(VALUE($1, 1)))); }
    | expression
        { $$.w0 = W(stmtCreate(trn_discarded_value(TREE($1), TREE_POS($1)))); }
    | H_NOP
        {
          if (VALUE($1, 1) == HL_NOP_EMPTY_ASM)
            trnMarkInlineAssembly();
          $$.w0 = W(s_nop_statement($1));
        }
    | H_PRAGMA
        { $$.w0 = W(stmtCreate(trnPragma(&VALUE($1, 1), POS($1)))); }
    | H_IF expression statement
        { $$.w0 = W(trnIfStatement(TREE($2), LIST($3), POS($1))); }
    | H_IFE expression H_ELSE statement statement
        { $$.w0 = W(trnIfElseStatement(TREE($2), LIST($4), LIST($5), POS($1), POS($3))); }
    | H_JMP H_IDENT
        { $$.w0 = W(trnJumpStatement(TEXT($2, 1), POS($1))); }
    | H_SWITCH expression switch_begin statement
        { $$.w0 = W(trnSwitchStatementEnd(TREE($2), LIST($4), POS($1))); }
    | H_WHILE while_begin expression statement
        { $$.w0 = W(trnWhileStatement(TREE($3), LIST($4), SYM_W1($2), SYM($2), POS($1))); }
    | H_DO do_begin expression statement
        { $$.w0 = W(trnDoWhileStatement(TREE($3), LIST($4), SYM_W1($2), SYM($2),
                                        TREE_POS($3))); }
    | H_FORPRE opt_expression for_begin H_FORCOND opt_expression H_FORPOST opt_expression
      statement
        { $$.w0 = W(trnForStatement(TREE($2), TREE($5), TREE($7), LIST($8), SYM_W1($3),
                                    SYM($3), POS($1))); }
    | H_RETURN H_NOP
        { $$.w0 = W(trnReturnStatement(nullptr, POS($1))); }
    | H_RETURN expression
        { $$.w0 = W(trnReturnStatement(TREE($2), POS($1))); }
    | H_BREAK
        { $$.w0 = W(trnBreakStatement(POS($1))); }
    | H_CONTINUE
        { $$.w0 = W(trnContinueStatement(POS($1))); }
    | H_LABEL statement
        { $$.w0 = W(trnLabel(TEXT($1, 1), LIST($2), POS($1))); }
    | H_CASE expression statement
        { $$.w0 = W(trnCaseStatement(TREE($2), LIST($3), POS($1))); }
    | H_DEFAULT statement
        { $$.w0 = W(trnDefaultStatement(LIST($2), POS($1))); }
    ;

sizeof_begin
    : /* empty */
        { trn_enter_sizeof_operand(); }
    ;

call_begin
    : /* empty */
        { $$ = s_call_begin($0); }
    ;

argument_begin
    : /* empty */
        { $$ = s_argument_begin($0, $-1, $-2); }
    ;

argument_list
    : H_ARG expression argument_begin argument_list
        { $$ = $3;
          reinterpret_cast<pcodell_t *>($3.w1)->left = reinterpret_cast<pcodell_t *>($4.w1); }
    | H_NOP
        { zz_value context = $0;
          $$ = zz_value{};
          if (context.w2)
              post_error(1203);
          $$.w1 = W(trnNop(POS($1))); }
    ;

switch_begin
    : /* empty */
        { $0.w0 = W(trnSwitchStatementBegin(TREE($0), POS($-1))); $$ = zz_value{}; }
    ;

while_begin
    : /* empty */
        { $$ = s_loop_begin("while"); }
    ;

do_begin
    : /* empty */
        { $$ = s_loop_begin("do"); }
    ;

for_begin
    : /* empty */
        { $$ = s_loop_begin("for"); }
    ;

opt_expression
    : expression
    | H_NOP
        { $$.w0 = 0; }
    ;

%%

// Links the tree in prefix order: a node, its left subtree, its right
// subtree. The right subtrees still to link wait on a stack of their own,
// since a list of declarations or statements nests one level per element.
void trnFlattenAST(pcodehl *root) {
    pcodehl *last = nullptr;
    std::vector<pcodehl *> pending;
    pcodehl *p = root;
    while (p || !pending.empty()) {
        if (!p) {
            p = pending.back();
            pending.pop_back();
        }
        if (last)
            last->link = p;
        last = p;
        if (p->right)
            pending.push_back(p->right);
        p = p->left;
    }
}

int zzlex(void) {
    static pcodehl *next;
    static int done;
    static int first_time = 1;
    if (first_time)
        next = ast;
    if (done)
        return -1;
    if (first_time) {
        sym_enter_file(getSourceFilePath(), NO_LINENO, 0);
        first_time = 0;
    }
    pcodehl *node = next;
    yylineno = node->line;
    strncpy(yyfilename, node->file ? node->file : "", sizeof yyfilename - 1);
    yyfilename[sizeof yyfilename - 1] = '\0';
    zzlval = zz_value{};
    zzlval.w0 = W(node);
    next = node->link;
    if (!next)
        done = 1;
    return node->opcode;
}

stmt *trnTranslateAST(pcodehl *root) {
    KORVASH_ASSERT(trn_passes_joined());
    ast = root;
    yyfilename[0] = '\0';
    yylineno = 1;
    sym_begin_module();
    trnInitialize();
    genInitSymbols();
    if (debug_trans_flag)
        hl_print_ast(ast);
    trnFlattenAST(ast);
    if (!ast)
        return sPcodeLL;
    zzparse();
    trn_post_too_deep();
    if (debug_code_gen_flag && get_error_count() == 0)
        for (stmt *s = sPcodeLL; s; s = s->next)
            pcodell_dbg_dump_tree(s->tree);
    return sPcodeLL;
}
