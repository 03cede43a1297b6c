// The C parser with the tree builders: tree shapes, type-word lists, typedef
// scopes, in-line assembly records and the errors that the parser reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/asm.h"
#include "frontend/cparse.h"
#include "frontend/interhl.h"
#include "frontend/pcodehl.h"
#include "support/cerror.h"
#include "syntax_fixture.h"

namespace {

// The tree of a unit that must parse without errors.
const pcodehl *Tree(const std::string &text)
{
  // The expectations here don't end the test, so a text that fails still yields whatever tree
  // hl_get_ast has, possibly null. Callers therefore compare strings or test the pointer before
  // following it.
  unsigned errors = 0;
  EXPECT_EQ(syntax_parse(text, &errors), 0) << text;
  EXPECT_EQ(errors, 0u) << text;
  return hl_get_ast();
}

std::string Shape(const std::string &text)
{
  // The placeholder turns a null tree into an ordinary string mismatch instead of a null
  // dereference inside syntax_shape.
  const pcodehl *root = Tree(text);
  return root ? syntax_shape(root) : "<none>";
}

// Errors counted while parsing text, and whether the parse was accepted.
unsigned Errors(const std::string &text, int *result = nullptr)
{
  // Zeroed first because the count comes back through a pointer. The parser's own result is kept
  // apart, since a parse can count errors and still return 0.
  unsigned errors = 0;
  int r = syntax_parse(text, &errors);
  if (result)
    *result = r;
  return errors;
}

const typehl *DeclWords(const pcodehl *decl)
{
  // An H_DECL keeps its word list as a pointer stored in value[0]. The node must be an H_DECL,
  // because value[0] is cast whatever the opcode.
  EXPECT_EQ(decl->opcode, H_DECL);
  return reinterpret_cast<const typehl *>(decl->value[0]);
}

// The body of "void f() { ... }": the statements of its compound statement.
const pcodehl *Body(const std::string &statements)
{
  const pcodehl *root = Tree("void f() {" + statements + "}");
  if (!root)
    return nullptr;
  // Three steps to the right lead from the definition to its statements. The path holds only while
  // f is the sole definition in the unit, and declarations at the start of the body are not
  // reached, as they hang on the left of the H_CSTMT.
  return root->right->right->right;  // H_DEFLST(d, H_FUNCT(params, H_CSTMT(decls, stmts)))
}

std::string BodyShape(const std::string &statements)
{
  const pcodehl *body = Body(statements);
  return body ? syntax_shape(body) : "<none>";
}

TEST(Parser, ExpressionsNestByPrecedenceAndAssociativity)
{
  // In the long case each operator binds more loosely than the one before it, so the nest is
  // deepest at the left: a << 1 is innermost and || is the root. Assignments and ?: nest to the
  // right instead. Arguments form a chain ended by NOP, which is why f() still has a NOP child.
  // Member names and the type in sizeof(int) are not child nodes, so they don't show in the shape.
  const std::pair<const char *, const char *> cases[] = {
      {"a = b = c;", "ASSIGN(IDENT,ASSIGN(IDENT,IDENT))"},
      {"a - b - c;", "SUB(SUB(IDENT,IDENT),IDENT)"},
      {"a ? b : c ? d : e;", "COND(IDENT,CONDSEP(IDENT,COND(IDENT,CONDSEP(IDENT,IDENT))))"},
      {"x = 1, y = 2;", "COMMA(ASSIGN(IDENT,CNST),ASSIGN(IDENT,CNST))"},
      {"a + b * c;", "ADD(IDENT,MUL(IDENT,IDENT))"},
      {"a << 1 < b == c & d ^ e | f && g || h;",
       "LOR(LAND(BOR(BXOR(BAND(EQ(LT(SHL(IDENT,CNST),IDENT),IDENT),IDENT),IDENT),IDENT),IDENT),"
       "IDENT)"},
      {"a += b >>= c;", "ADDA(IDENT,SHRA(IDENT,IDENT))"},
      {"f();", "CALL(IDENT,NOP)"},
      {"f(a, b, c);", "CALL(IDENT,ARG(IDENT,ARG(IDENT,ARG(IDENT,NOP))))"},
      {"a[i].m->n++;", "PSTINC(MEMBER(MEMBER(INDEX(IDENT,IDENT))))"},
      {"--*p;", "PREDEC(INDIR(IDENT))"},
      {"!~-+&x;", "LNOT(BNOT(MINUS(PLUS(REF(IDENT)))))"},
      {"sizeof x + sizeof(int);", "ADD(SIZEOFEXPR(IDENT),SIZEOFTYPE)"},
      {"(char)(x);", "CAST(IDENT)"},
      {"\"ab\" \"c\";", "STRING"},
      {";", "NOP"},
  };
  for (const auto &[text, shape] : cases)
    EXPECT_EQ(BodyShape(text), shape) << text;
}

TEST(Parser, CallMarksItsCalleeAndStringsJoin)
{
  const pcodehl *call = Body("f(1);");
  ASSERT_EQ(call->opcode, H_CALL);
  // The identifier that is called carries a 1 in value[1], which a shape can't show.
  EXPECT_EQ(call->left->value[1], 1);
  const pcodehl *s = Body("\"a\\0b\" \"c\";");
  ASSERT_EQ(s->opcode, H_STRING);
  // The length counts a, the zero byte, b and c, but not the terminator. The comparison below
  // takes 5 bytes explicitly, because a plain C string comparison would stop at the embedded zero.
  EXPECT_EQ(s->value[1], 4);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(s->value[0]), 5), std::string("a\0bc\0", 5));
  const pcodehl *m = Body("s.T;");
  ASSERT_EQ(m->opcode, H_MEMBER);
  EXPECT_STREQ(reinterpret_cast<const char *>(m->value[0]), "T");
  EXPECT_EQ(m->value[1], 1);
}

TEST(Parser, StatementShapes)
{
  // The first case pins the dangling else: it belongs to the inner if, so the outer node is IF and
  // the inner one IFE. A for statement becomes three nested nodes holding start, condition and
  // step on their left, with the loop body at the far right; an omitted part is NOP. In the last
  // case Body has already stripped the function's own CSTMT, so the one shown is the inner block.
  const std::pair<const char *, const char *> cases[] = {
      {"if (a) if (b) x; else y;", "IF(IDENT,IFE(IDENT,ELSE(IDENT,IDENT)))"},
      {"for (;;) ;", "FORPRE(NOP,FORCOND(NOP,FORPOST(NOP,NOP)))"},
      {"for (i = 0; i < n; i++) s;",
       "FORPRE(ASSIGN(IDENT,CNST),FORCOND(LT(IDENT,IDENT),FORPOST(PSTINC(IDENT),IDENT)))"},
      {"while (a) b;", "WHILE(IDENT,IDENT)"},
      {"do b; while (a);", "DO(IDENT,IDENT)"},
      {"switch (a) { case 1: b; default: ; }",
       "SWITCH(IDENT,CSTMT(NOP,STMTLST(CASE(CNST,IDENT),DEFAULT(NOP))))"},
      {"L: goto L;", "LABEL(JMP(IDENT))"},
      {"return;", "RETURN(NOP)"},
      {"return a;", "RETURN(IDENT)"},
      {"break;", "BREAK"},
      {"continue;", "CONTINUE"},
      {"a; b; c;", "STMTLST(STMTLST(IDENT,IDENT),IDENT)"},
      {"{ int x; x = 1; }", "CSTMT(DECL(IDENT,NOP),ASSIGN(IDENT,CNST))"},
  };
  for (const auto &[text, shape] : cases)
    EXPECT_EQ(BodyShape(text), shape) << text;
}

TEST(Parser, TranslationUnitIsALeftLeaningChain)
{
  // Separate declarations are joined by DEFLST, while declarators sharing one set of type words
  // are joined by DECLLST. A single declaration has no list node around it, so the root is the
  // DECL itself.
  EXPECT_EQ(Shape("int a;"), "DECL(IDENT,NOP)");
  EXPECT_EQ(Shape("int a; int b; int c;"),
            "DEFLST(DEFLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),DECL(IDENT,NOP))");
  EXPECT_EQ(Shape("int a, b;"), "DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP))");
  // A definition comes with a declaration of its name; each named parameter
  // is declared.
  EXPECT_EQ(Shape("int f(int a, char b) { return a; }"),
            "DEFLST(DECL(IDENT,NOP),FUNCT(DECLLST(DECL(IDENT,NOP),DECL(IDENT,NOP)),"
            "CSTMT(NOP,RETURN(IDENT))))");
  // Without type words, parameters or statements the tree keeps its full form, with NOP in each
  // empty place. Body relies on this fixed form.
  EXPECT_EQ(Shape("f() { }"), "DEFLST(DECL(IDENT,NOP),FUNCT(NOP,CSTMT(NOP,NOP)))");
}

TEST(Parser, InitializerListsRunFromTheLastItem)
{
  // The left child of an ILIST is an item and the right child leads to the item before it, so 2
  // comes ahead of 1. The trailing comma adds no node. Bit 0 of value[0] is set on the outermost
  // node of this list and clear on the next one.
  const pcodehl *decl = Tree("int a[] = { 1, 2, };");
  EXPECT_EQ(syntax_shape(decl), "DECL(IDENT,ILIST(CNST,ILIST(CNST,NOP)))");
  EXPECT_EQ(decl->right->value[0] & 1, 1);
  EXPECT_EQ(decl->right->right->value[0] & 1, 0);
  // The outer item is the plain 2; the nested ILIST for {1} follows because it was written first.
  EXPECT_EQ(syntax_shape(Tree("int b[2][2] = { {1}, 2 };")),
            "DECL(IDENT,ILIST(CNST,ILIST(ILIST(CNST,NOP),NOP)))");
}

struct WordsCase {
  const char *text;
  const char *words;  // of the first declaration's H_DECL
};

TEST(Parser, DeclaratorsListTheirWordsFromTheNameOutward)
{
  // Read each list as a sentence starting at the name: int (*a)[3] is a pointer to an array of
  // int, hence "* [] int", while int *a[3] gives "[] * int". Qualifiers after a star describe the
  // pointer and so stand before its "*". No int is supplied when the source leaves the type out,
  // as "static x;" shows.
  const WordsCase cases[] = {
      {"int *a[3];", "[] * int"},
      {"int (*a)[3];", "* [] int"},
      {"int *f(void);", "() * int"},
      {"int * const volatile p;", "const volatile * int"},
      {"char * rom s;", "rom * char"},
      {"far rom char * p;", "* far rom char"},
      {"static unsigned const int x;", "static unsigned const int"},
      {"int a[2][3];", "[] [] int"},
      {"static x;", "static"},
      {"const y;", "const"},
      {"int (*(*f)(int))[2];", "* () * [] int"},
  };
  // Each text holds exactly one declarator, so the root is the H_DECL that DeclWords expects.
  for (const WordsCase &c : cases)
    EXPECT_EQ(syntax_words(DeclWords(Tree(c.text))), c.words) << c.text;
}

const param_record *Params(const std::string &text, int *prototyped)
{
  const typehl *words = DeclWords(Tree(text));
  // The function word must come first, so the declared name has to be a function itself and not,
  // say, a pointer to one.
  const typenodehl *function = words->head;
  EXPECT_EQ(function->code, D_FUNCTION) << text;
  *prototyped = function->data.fn.flags & 1;
  return function->data.fn.params;
}

TEST(Parser, ParameterLists)
{
  int prototyped = 0;
  // (void) and () both give a null parameter list; only the prototype flag tells them apart. A
  // named void parameter gives no record either.
  EXPECT_EQ(Params("void f(void);", &prototyped), nullptr);
  EXPECT_EQ(prototyped, 1);
  EXPECT_EQ(Params("void f(void x);", &prototyped), nullptr);
  EXPECT_EQ(Params("void f();", &prototyped), nullptr);
  EXPECT_EQ(prototyped, 0);
  // Records follow source order. An unnamed parameter has a null declarator, and the ellipsis
  // takes a record of its own at the end.
  const param_record *p = Params("int f(int, char *c, ...);", &prototyped);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->declarator, nullptr);
  EXPECT_EQ(syntax_words(p->type), "int");
  ASSERT_NE(p->next, nullptr);
  EXPECT_EQ(syntax_words(p->next->type), "* char");
  EXPECT_STREQ(reinterpret_cast<const char *>(p->next->declarator->value[0]), "c");
  ASSERT_NE(p->next->next, nullptr);
  EXPECT_EQ(p->next->next->is_ellipsis, 1);
  EXPECT_EQ(p->next->next->next, nullptr);
}

TEST(Parser, CastTypesAndQualifierOnlyTypeNames)
{
  // The target type hangs on value[0] as a word list, not on a child node, so the shape
  // CAST(IDENT) says nothing about it.
  const pcodehl *cast = Body("(rom char *) p;");
  ASSERT_EQ(cast->opcode, H_CAST);
  EXPECT_EQ(syntax_words(reinterpret_cast<const typehl *>(cast->value[0])), "* rom char");
  const pcodehl *qualifiers = Body("(const) p;");
  ASSERT_EQ(qualifiers->opcode, H_CAST);
  EXPECT_EQ(syntax_words(reinterpret_cast<const typehl *>(qualifiers->value[0])), "const");
}

TEST(Parser, StructsUnionsAndEnums)
{
  // One member declaration with two declarators gives two member words, so the list is c, a, b.
  // The star belongs to b alone, and the width is kept on a.
  const pcodehl *s = Tree("struct S : (int) { char c; int a : 3, *b; };");
  const typehl *words = DeclWords(s);
  ASSERT_EQ(syntax_words(words), "struct");
  const typenodehl *su = words->head;
  EXPECT_STREQ(su->data.su.name, "S");
  EXPECT_EQ(syntax_words(su->data.su.base), "int");
  EXPECT_EQ(syntax_words(su->data.su.members), "member member member");
  const typenodehl *b = su->data.su.members->tail;
  EXPECT_STREQ(b->data.mem.name, "b");
  EXPECT_EQ(syntax_words(b->data.mem.type), "* int");
  EXPECT_NE(su->data.su.members->head->next->data.mem.width, nullptr);

  const typenodehl *e = DeclWords(Tree("enum { A, B = 2 };"))->head;
  ASSERT_EQ(e->code, D_ENUM);
  // An enum without a tag is given a generated name. Calling rfind with position 0 tests only
  // whether the name begins with the prefix.
  EXPECT_EQ(std::string(e->data.en.name).rfind("__tag_", 0), 0u);
  ASSERT_NE(e->data.en.list, nullptr);
  EXPECT_STREQ(e->data.en.list->name, "A");
  // The value stays null when the source gives none; the parser does not fill in the implied 0
  // here.
  EXPECT_EQ(e->data.en.list->value, nullptr);
  ASSERT_NE(e->data.en.list->next, nullptr);
  EXPECT_NE(e->data.en.list->next->value, nullptr);

  // A trailing comma is accepted after a tag but counts as an error without one. Likewise a
  // typedef name as the base type is accepted only in parentheses.
  EXPECT_EQ(Errors("enum E { A, };"), 0u);
  EXPECT_EQ(Errors("enum { A, };"), 1u);
  EXPECT_EQ(Errors("struct S : T2 { int a; };"), 1u);
  EXPECT_EQ(Errors("typedef int T3; struct S : T3 { int a; };"), 1u);
  EXPECT_EQ(Errors("typedef int T4; struct S : (T4) { int a; };"), 0u);
  // A typedef of a struct defined in the same declaration names the tag only.
  const pcodehl *root = Tree("typedef struct P { int x; } TP; TP v;");
  // The typedef is the left child of the DEFLST and v the right. The words of v are those behind
  // TP, not a reference to the name TP.
  const typehl *v = DeclWords(root->right);
  ASSERT_EQ(syntax_words(v), "struct");
  EXPECT_STREQ(v->head->data.su.name, "P");
  EXPECT_EQ(v->head->data.su.members, nullptr);
}

TEST(Parser, TypedefScopes)
{
  // A name stops being a type once an ordinary declaration in the same scope reuses it: after "int
  // T;" the text "T y;" is an error. A local redeclaration lasts until the body ends, so "T z;"
  // after the function parses again. Labels don't hide the typedef. Repeating the name without
  // using it as a type afterwards is no error.
  const std::pair<const char *, unsigned> cases[] = {
      {"typedef int T; T x;", 0},
      {"typedef int T; int T;", 0},
      {"typedef int T; int T; T y;", 1},
      {"typedef int T; void f() { T T; } T z;", 0},
      {"typedef int T; void f() { T T; T y; }", 1},
      {"typedef int T; int f(T T); T w;", 1},
      {"typedef int T; static T;", 1},
      {"typedef int T; T;", 1},
      {"x;", 1},
      {"typedef int T, *PT; PT p; T t;", 0},
      {"typedef int T; void f() { int T; T = 1; }", 0},
      {"typedef int T; void f() { T: goto T; }", 0},
      {"typedef int T; struct { T T; } s; T a;", 1},
  };
  for (const auto &[text, errors] : cases)
    EXPECT_EQ(Errors(text), errors) << text;
}

TEST(Parser, DeclarationsStandBeforeStatements)
{
  EXPECT_EQ(Errors("void f() { int x; x = 1; int y; }"), 1u);
  EXPECT_EQ(Errors("void f() { x = 1; }"), 0u);
}

TEST(Parser, StopsAtTheFirstSyntaxError)
{
  int result = 0;
  // Three faulty declarations count as one error, because the parse ends at the first instead of
  // resuming after the semicolon.
  EXPECT_EQ(Errors("int a = ; int b = ; int c = ;", &result), 1u);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Errors("int a; $", &result), 1u);
  EXPECT_EQ(Errors("int a :: b;", &result), 1u);
  // A character that begins no token is skipped: the parser sees what follows.
  EXPECT_EQ(Errors("int a @;", &result), 0u);
  EXPECT_EQ(Errors("int a @ = ;", &result), 1u);
  // An empty unit is a syntax error: at least one declaration is needed.
  EXPECT_EQ(Errors("", &result), 1u);
}

TEST(Parser, ReportedConstructs)
{
  int result = 0;
  // Some reports end the parse and others don't, which is why the result is checked beside the
  // count. Here the broken "int g(;" would add a second error if parsing went on.
  EXPECT_EQ(Errors("int f(a) int a; { } int g(;", &result), 1u);  // 1302, then nothing
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Errors("int b = { };", &result), 1u);  // 1221, parsing goes on
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Errors("typedef int T = 1;", &result), 1u);  // 1220
  // Each unnamed parameter of a definition is reported separately; the named b is not.
  EXPECT_EQ(Errors("void f(int, int b, char) { }", &result), 2u);  // 1154 twice
  EXPECT_EQ(Errors("int x { }", &result), 1u);  // no function type
  EXPECT_EQ(result, 0);
}

// The records of a block; errors of its operands are allowed.
const hinst *Asm(const std::string &block)
{
  // Only acceptance is required, since a bad operand is counted as an error without ending the
  // parse.
  EXPECT_EQ(syntax_parse("void f() {" + block + "}"), 0) << block;
  const pcodehl *root = hl_get_ast();
  const pcodehl *node = root ? root->right->right->right : nullptr;
  // An empty block becomes a NOP rather than an H_ASM, so it gives null here.
  if (!node || node->opcode != H_ASM)
    return nullptr;
  return reinterpret_cast<const hinst *>(node->value[0]);
}

TEST(Parser, AssemblyBlocks)
{
  // Instructions need no separator; a comma joins the operands of one instruction. Labels are
  // records in the same chain, told apart by type. A numeric operand has a null name and its value
  // in offset, so 0x12 arrives as 18.
  const hinst *i = Asm("_asm movlw 0x12 movwf x, 0 L1: nop goto L1 _endasm");
  ASSERT_NE(i, nullptr);
  ASSERT_EQ(i->type, INST_HINST);
  EXPECT_STREQ(i->text, "movlw");
  ASSERT_NE(i->operands, nullptr);
  EXPECT_EQ(i->operands->name, nullptr);
  EXPECT_EQ(i->operands->offset, 18);
  EXPECT_EQ(i->operands->next, nullptr);
  i = i->next;
  ASSERT_NE(i, nullptr);
  EXPECT_STREQ(i->text, "movwf");
  ASSERT_NE(i->operands, nullptr);
  EXPECT_STREQ(i->operands->name, "x");
  ASSERT_NE(i->operands->next, nullptr);
  EXPECT_EQ(i->operands->next->offset, 0);
  i = i->next;
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->type, LABEL_HINST);
  EXPECT_STREQ(i->text, "L1");
  i = i->next;
  ASSERT_NE(i, nullptr);
  EXPECT_STREQ(i->text, "nop");
  EXPECT_EQ(i->operands, nullptr);
  i = i->next;
  ASSERT_NE(i, nullptr);
  EXPECT_STREQ(i->text, "goto");
  EXPECT_STREQ(i->operands->name, "L1");
  EXPECT_EQ(i->next, nullptr);

  EXPECT_EQ(BodyShape("_asm _endasm"), "NOP");
  const hinst *upper = Asm("_asm\nMOVLW 1\n_endasm");
  ASSERT_NE(upper, nullptr);
  EXPECT_STREQ(upper->text, "MOVLW");
  EXPECT_EQ(upper->line, 1);
  EXPECT_STREQ(upper->file, "t.c");
}

struct OperandCase {
  const char *operand;
  const char *name;  // null for a number
  int offset;
  unsigned errors;
};

TEST(Parser, AssemblyOperandsAreReducedAtOnce)
{
  // An operand is folded to at most one name plus a number: buf+3*2 becomes buf with 6. Arithmetic
  // is 32-bit: 1<<33 gives 2, as a shift by 1 would, and 0x7FFFFFFF+1 wraps to the lowest int.
  // Division by zero, a name inside a product and a sum of two names each count one error and
  // leave offset 0, with the first name kept in buf+y.
  const OperandCase cases[] = {
      {"buf+2", "buf", 2, 0},
      {"buf-1", "buf", -1, 0},
      {"buf+3*2", "buf", 6, 0},
      {"buf-4", "buf", -4, 0},
      {"(char)buf", "buf", 0, 0},
      {"3*4", nullptr, 12, 0},
      {"1<<33", nullptr, 2, 0},
      {"-8>>1", nullptr, -4, 0},
      {"7/2+7%2", nullptr, 4, 0},
      {"1<2 && 3 || 0", nullptr, 1, 0},
      {"~0 ^ 0xF0 | 1", nullptr, (int)((~0 ^ 0xF0) | 1), 0},
      {"1/0", nullptr, 0, 1},
      {"5%0", nullptr, 0, 1},
      {"2*x", nullptr, 0, 1},
      {"buf+y", "buf", 0, 1},
      {"0x7FFFFFFF+1", nullptr, (int)0x80000000u, 0},
  };
  for (const OperandCase &c : cases) {
    // The error count runs on across tests and Asm doesn't return its share, so the difference is
    // taken here.
    unsigned before = get_error_count();
    const hinst *i = Asm(std::string("_asm movlw ") + c.operand + " _endasm");
    unsigned errors = get_error_count() - before;
    ASSERT_NE(i, nullptr) << c.operand;
    ASSERT_NE(i->operands, nullptr) << c.operand;
    if (c.name)
      EXPECT_STREQ(i->operands->name, c.name) << c.operand;
    else
      EXPECT_EQ(i->operands->name, nullptr) << c.operand;
    EXPECT_EQ(i->operands->offset, c.offset) << c.operand;
    EXPECT_EQ(errors, c.errors) << c.operand;
  }
}

TEST(Parser, AssemblySyntaxErrors)
{
  // A label needs its colon directly attached, as in "L1:" above; a blank between them is an
  // error. So are a semicolon after an instruction and a block outside a function.
  EXPECT_EQ(Errors("void f() { _asm L1 : nop _endasm }"), 1u);
  EXPECT_EQ(Errors("void f() { _asm nop; _endasm }"), 1u);
  EXPECT_EQ(Errors("_asm nop _endasm"), 1u);
}

TEST(Parser, StatementsCarryTheLineOfTheirKeyword)
{
  const pcodehl *body = Body("\nwhile\n(a)\nb;\n");
  ASSERT_EQ(body->opcode, H_WHILE);
  EXPECT_EQ(body->line, 1);
  const pcodehl *f = Body("\nfor\n(;;)\n;\n");
  EXPECT_EQ(f->line, 1);
  EXPECT_EQ(f->right->line, 1);
  const pcodehl *e = Body("if (a)\nb;\nelse\nc;");
  ASSERT_EQ(e->opcode, H_IFE);
  EXPECT_EQ(e->line, 0);
  // The ELSE node takes the line of the else keyword, not that of its if.
  EXPECT_EQ(e->right->line, 2);
  const pcodehl *l = Body("\nL\n:\nx;");
  ASSERT_EQ(l->opcode, H_LABEL);
  // A label takes the line of its colon, here one below its name.
  EXPECT_EQ(l->line, 2);
}

}  // namespace
