// Declarations as firmware writes them, each compiled by korvash-extended
// and korvash-traditional: accepted ones (at the default and at -O-) give
// an object and no error, refused ones their numbered message and no
// object, and none ends in an internal error. The families: arrays of
// unknown size inside types (members, typedefs, elements, sizeof,
// initializers), redeclarations of the registers that the compilers
// declare themselves, and functions defined under names declared otherwise.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/common/e2e_run.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *kCompilers[] = {"korvash-extended", "korvash-traditional"};

struct Outcome {
  int status;
  std::string out;
  bool object;
};

// One declaration and what it gives: message 0 is acceptance without a
// message, a warning number acceptance with that warning, an error number
// refusal with it.
struct Case {
  const char *name;
  const char *source;
  int message;
};

class Declarations : public ::testing::Test {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/korvash-e2e-declarations-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = fs::canonical(pattern);
  }
  void TearDown() override { fs::remove_all(work_); }

  Outcome Compile(const std::string &source, const char *compiler,
                  const std::vector<std::string> &options = {})
  {
    WriteFile(work_ / "t.c", source);
    fs::remove(work_ / "t.o");
    std::vector<std::string> args = {"-p", "8F8722", "-I", PROGRAMS_DIR};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back((work_ / "t.c").string());
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    int status = RunProgram((fs::path(KORVASH_BIN_DIR) / compiler).string(), args, work_,
                            work_ / "out.txt", true);
    return {status, ReplaceAll(ReadFile(work_ / "out.txt"), work_.string() + "/", ""),
            fs::exists(work_ / "t.o")};
  }

  void Check(const Case &c)
  {
    const bool refused = c.message > 0 && c.message < 2000;
    for (const char *compiler : kCompilers) {
      std::vector<std::vector<std::string>> settings = {{}};
      if (!refused)
        settings.push_back({"-O-"});
      for (const auto &options : settings) {
        SCOPED_TRACE(std::string(c.name) + ", " + compiler + (options.empty() ? "" : " -O-"));
        Outcome r = Compile(c.source, compiler, options);
        EXPECT_EQ(r.out.find("nternal"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Fatal"), std::string::npos) << r.out;
        if (refused) {
          EXPECT_GE(r.status, 1) << r.out;
          EXPECT_NE(r.out.find("Error [" + std::to_string(c.message) + "]"), std::string::npos)
              << r.out;
          EXPECT_FALSE(r.object);
        } else {
          EXPECT_EQ(r.status, 0) << r.out;
          EXPECT_EQ(r.out.find("Error"), std::string::npos) << r.out;
          if (c.message)
            EXPECT_NE(r.out.find("Warning [" + std::to_string(c.message) + "]"), std::string::npos)
                << r.out;
          else
            EXPECT_EQ(r.out, "");
          EXPECT_TRUE(r.object);
        }
      }
    }
  }

  fs::path work_;
};

#define NB "typedef unsigned char NB[];\n"
#define FLEX "struct S { unsigned char len; unsigned int s[]; };\n"

// An array without size keeps its unknown size inside types: its size is
// the element's, and it is initialized as one element, as a member and as
// the element of an array (an array typedef without size). Only a written
// size of zero or less is refused (1516); void and functions are no element
// type (1166).
TEST_F(Declarations, ArraysOfUnknownSizeInsideTypes)
{
  const Case cases[] = {
      {"last member", FLEX "extern rom struct S d;\n"
                           "unsigned int f(void) { return d.s[1] + sizeof d; }\n", 0},
      {"member not last", "struct S { char s[]; char len; } x;\n"
                          "char f(void) { return x.len + x.s[0]; }\n", 0},
      {"typedef member of a union", NB "union U { NB nodevars; int x; } u;\n"
                                       "char f(void) { return u.nodevars[1]; }\n", 0},
      {"union initialized through it", NB "union U { NB nodevars; int x; } u = { { 5 } };\n", 0},
      {"structure of it as an element", FLEX "struct S a[2];\n", 0},
      {"structure of it as a member", FLEX "struct T { struct S a; char b; } t;\n", 0},
      {"initialized as one element", FLEX "struct S x = { 1, { 2 } };\n", 0},
      {"initialized without it", FLEX "rom struct S x = { 1 };\n", 0},
      {"initialized in the frame", FLEX "void f(void) { struct S x = { 1, { 2 } }; }\n", 0},
      {"string for one element", "struct C { char len; char s[]; } x = { 1, \"ab\" };\n", 2073},
      {"two elements", FLEX "struct S x = { 1, { 2, 3 } };\n", 1218},
      {"typedef sized by its initializer", NB "NB v = { 1, 2, 3 };\nrom NB w = { 1 };\n", 0},
      {"pointer to the typedef", NB "NB *p;\nunsigned char f(void) { return (*p)[1]; }\n", 0},
      {"sizeof the typedef", NB "unsigned char n = sizeof(NB);\n", 0},
      {"array of the typedef", NB "NB v[2] = { 1, 2 };\n", 0},
      {"rom array of the typedef", NB "rom NB v[4] = { 1, 2 };\n", 0},
      {"array of it, elements braced", NB "NB v[2] = { { 1 }, { 2 } };\n", 0},
      {"array of it, too many values", NB "NB v[2] = { 1, 2, 3 };\n", 1218},
      {"array of it, two values for an element", NB "NB v[2] = { { 1, 2 } };\n", 1218},
      {"array of it sized by its initializer", NB "NB v[] = { 1, 2, 3 };\n"
                                                  "unsigned char n = sizeof v;\n", 0},
      {"without initializer", NB "NB v[2];\n", 0},
      {"extern", NB "extern NB v[2];\nunsigned char f(void) { return v[1][0]; }\n", 0},
      {"in the frame", NB "void f(void) { NB v[2]; v[1][0] = 3; }\n", 0},
      {"initialized in the frame", NB "void f(void) { NB v[2] = { 1, 2 }; }\n", 0},
      {"static in a function", NB "void f(void) { static NB v[2] = { 1 }; }\n", 0},
      {"parameter of a definition", NB "unsigned char f(NB v[2]) { return v[1][0]; }\n", 0},
      {"member", NB "struct M { NB m[2]; char c; } s = { { 1, 2 }, 3 };\n", 0},
      {"member of a union, elided braces", NB "union U { NB m[16]; struct { char a, b; } p; };\n"
                                              "rom union U t = { 1, 2, 3, 4, 5, 6, 7, 8, 9,"
                                              " 10, 11, 12, 13, 14, 15, 16 };\n"
                                              "rom NB *q;\n"
                                              "void f(void) { q = &(t.m[0]); }\n", 0},
      {"address of an element of a const table", "typedef unsigned char BYTE;\n"
                                                 "typedef BYTE NodeBytes[];\n"
                                                 "typedef union {\n"
                                                 "    NodeBytes nodevars[16];\n"
                                                 "    struct { BYTE a, b; } module_nodevars;\n"
                                                 "} NodevarTable;\n"
                                                 "const rom NodevarTable nodevartable = { 1, 2, 3, 4,"
                                                 " 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };\n"
                                                 "rom NodeBytes *NVPtr;\n"
                                                 "void f(void) { NVPtr = &(nodevartable.nodevars[0]); }\n",
       2066},
      {"of a structure", "struct P { char a; int b; };\ntypedef struct P SA[];\n"
                         "SA v[2] = { 1, 2, 3, 4 };\n", 0},
      {"of pointers", "char x;\ntypedef char *PA[];\nPA v[2] = { &x, 0 };\n", 0},
      {"typedef of an array of it", NB "typedef NB NB2[3];\nNB2 x;\n", 0},
      {"pointer to an array of it", NB "NB (*p)[2];\n", 0},
      {"sizeof an array of it", NB "unsigned char n = sizeof(NB[2]);\n", 0},
      {"array of it of size zero", NB "NB v[0];\n", 1516},
      {"array of it of negative size", NB "NB v[-2];\n", 1516},
      {"array of size zero", "char a[0];\n", 1516},
      {"member of size zero", "struct Z { char a[0]; } z;\n", 1516},
      {"array typedef of size zero", "typedef char Z[0];\nZ z;\n", 1516},
      {"array of arrays without sizes", "int a[][];\n", 1100},
      {"array of void", "void a[3];\n", 1166},
      {"array of a void typedef", "typedef void V;\nV a[2] = { 1 };\n", 1166},
      {"array of functions", "typedef int F(void);\nF a[2] = { 1 };\n", 1166},
      {"array of an incomplete structure", "struct X a[3];\n", 1165},
  };
  for (const Case &c : cases)
    Check(c);
}

// The registers that the compilers declare themselves may be declared again
// the way device headers do, with or without volatile; any other difference
// is a type mismatch (1109).
TEST_F(Declarations, RedeclarationsOfTheCompilersRegisters)
{
  const Case cases[] = {
      {"byte", "extern volatile near unsigned char PRODH;\nvoid f(void) { PRODH = PRODH + 1; }\n", 0},
      {"pair", "extern volatile near unsigned PROD;\nunsigned f(void) { return PROD; }\n", 0},
      {"pair written as int", "extern volatile near unsigned int FSR0;\n", 0},
      {"three bytes", "extern volatile near unsigned short long TOS;\n"
                      "unsigned short long f(void) { return TOS; }\n", 0},
      {"list", "extern volatile near unsigned char STATUS, WREG, BSR, INDF0, INDF1, INDF2;\n", 0},
      {"without volatile", "extern near unsigned char PRODL;\n", 0},
      {"twice", "extern volatile near unsigned char PRODL;\n"
                "extern volatile near unsigned char PRODL;\n", 0},
      {"then without volatile", "extern volatile near unsigned char PRODL;\n"
                                "extern near unsigned char PRODL;\n", 0},
      {"after a use", "unsigned char f(void) { return PRODL; }\n"
                      "extern volatile near unsigned char PRODL;\n"
                      "unsigned char g(void) { return PRODL; }\n", 0},
      {"in a block", "void f(void) { extern volatile near unsigned char PRODL; PRODL = 1; }\n", 0},
      {"volatile register without volatile", "extern near unsigned char POSTINC0;\n", 0},
      {"volatile register as the compiler has it",
       "extern volatile near unsigned char POSTINC0;\n", 0},
      {"every register", "#include \"device_registers.h\"\n", 0},
      {"pointer", "char *PRODL;\n", 1109},
      {"without near", "extern volatile unsigned char PRODH;\n", 1109},
      {"signed", "extern volatile near signed char PRODH;\n", 1109},
      {"plain char", "extern volatile near char PRODH;\n", 1109},
      {"const", "extern const volatile near unsigned char PRODH;\n", 1109},
      {"program memory", "extern volatile near rom unsigned char PRODH;\n", 1109},
      {"byte for a pair", "extern volatile near unsigned char PROD;\n", 1109},
      {"pair for three bytes", "extern volatile near unsigned TOS;\n", 1109},
      {"three bytes for a pair", "extern volatile near unsigned short long FSR2;\n", 1109},
      {"pair for a byte", "extern volatile near unsigned WREG;\n", 1109},
      {"pair as short, another type", "extern volatile near unsigned short PROD;\n", 1109},
      {"volatile register without near", "extern volatile unsigned char POSTINC0;\n", 1109},
      {"defined without extern", "volatile near unsigned char PRODH;\n", 1303},
      {"static", "static volatile near unsigned char PRODH;\n", 1508},
  };
  for (const Case &c : cases)
    Check(c);
}

// A function defined under a name the unit has declared otherwise: the
// refused declaration leaves the earlier symbol, and the body is still
// checked, against a function that no name refers to.
TEST_F(Declarations, FunctionDefinitionsOfNamesDeclaredOtherwise)
{
  const Case cases[] = {
      {"variable, then a static function", "unsigned char c1;\nstatic void c1(void) { }\n", 1508},
      {"used as both", "unsigned char c1;\nstatic int c1(int a) { return a + c1; }\n"
                       "void main(void) { c1 = 2; }\n", 1508},
      {"called after", "extern int f;\nstatic void f(void) { }\nvoid g(void) { f(); }\n", 1508},
      {"static function, then a variable", "static void f(void) { }\nint f;\n", 1508},
  };
  for (const Case &c : cases)
    Check(c);
}

// An extern declaration (or a function declaration) in a block hides a
// name that an enclosing block declares without linkage and refers to the
// file-scope one; its type must agree with that one (1109), whose linkage
// must be external (1508), also when the file-scope declaration or another
// block's comes later. In the block of the local itself it is a
// redeclaration (1505).
TEST_F(Declarations, BlockExternsHidingLocals)
{
  const Case cases[] = {
      {"a local", "int x;\nvoid f(void) { int x = 1; { extern int x; x = 5; } x = 2; }\n", 0},
      {"a parameter", "int x;\nvoid f(int x) { { extern int x; x = 5; } x = 2; }\n", 0},
      {"a static local", "int x;\nvoid f(void) { static int x; { extern int x; x = 5; } }\n", 0},
      {"defined after", "void f(void) { int x; { extern int x; x = 5; } }\nint x = 3;\n", 0},
      {"declared nowhere else", "void f(void) { char x; { extern int x; x = 5; } }\n", 0},
      {"nested externs", "int x;\nvoid f(void) { int x; { extern int x; { extern int x; x++; } } }\n",
       0},
      {"nested, each hiding a local", "int x;\nvoid f(void) { int x; { extern int x;\n"
                                      "{ int x; { extern int x; x++; } x = 1; } } }\n", 0},
      {"a function hiding a local", "void g(void);\n"
                                    "void f(void) { int g = 1; { void g(void); g(); } g = 2; }\n", 0},
      {"an extern function", "int n;\nvoid f(void) { int g; { extern int g(void); n = g(); } g = n; }\n",
       0},
      {"in two functions", "void f(void) { extern int y; y = 1; }\n"
                           "void g(void) { int y; { extern int y; y = 2; } }\nint y;\n", 0},
      {"another type", "int x;\nvoid f(void) { int x; { extern long x; x = 5; } }\n", 1109},
      {"another type defined after", "void f(void) { int x; { extern int x; x = 5; } }\nlong x;\n",
       1109},
      {"another type in another function", "void f(void) { extern int y; y = 1; }\n"
                                           "void g(void) { extern char y; y = 2; }\n", 1109},
      {"a static object defined after", "void f(void) { extern int x; x = 5; }\nstatic int x;\n",
       1508},
      {"a function for an object", "int g;\nvoid f(void) { int g; { void g(void); } }\n", 1109},
      {"a static object", "static int x;\nvoid f(void) { int x; { extern int x; } }\n", 1508},
      {"a static function", "static void g(void) { }\n"
                            "void f(void) { int g; { void g(void); g(); } }\n", 1508},
      {"in the local's block", "int x;\nvoid f(void) { int x; extern int x; }\n", 1505},
      {"in the parameter's block", "int x;\nvoid f(int x) { extern int x; }\n", 1505},
      {"a local after it in its block", "int x;\nvoid f(void) { int x; { extern int x; int x; } }\n",
       1505},
  };
  for (const Case &c : cases)
    Check(c);
}

// An array declared without size needs one: at file scope with external
// linkage the unit gives it one element at its end (a later declaration
// may size it first); elsewhere it is defined where it is declared, and
// without an initializer it is refused as an array of no size (1516).
TEST_F(Declarations, ArraysDeclaredWithoutSize)
{
  const Case cases[] = {
      {"file scope", "int a[];\nvoid f(void) { a[0] = 1; }\n", 0},
      {"sized later", "int a[];\nint a[3];\nunsigned char n = sizeof a;\n", 0},
      {"then extern", "int a[];\nextern int a[];\n", 0},
      {"extern", "extern int a[];\nint *f(void) { return a; }\n", 0},
      {"extern in a block", "void f(void) { extern int a[]; a[1] = 2; }\n", 0},
      {"initialized in a block", "void f(void) { int a[] = { 1, 2 }; static char s[] = \"ab\"; }\n",
       0},
      {"static initialized", "static int a[] = { 1, 2 };\n", 0},
      {"static sized by a later declaration", "static int a[3];\nstatic int a[];\n", 0},
      {"static", "static int a[];\n", 1516},
      {"static, sized later", "static int a[];\nstatic int a[3];\n", 1516},
      {"in a block", "void f(void) { int a[]; }\n", 1516},
      {"static in a block", "void f(void) { static int a[]; }\n", 1516},
  };
  for (const Case &c : cases)
    Check(c);
}

// The symbol's section number and value in the object's dump: 0 for the
// section of an undefined one.
std::pair<int, long> SymbolPlace(const std::string &dump, const std::string &name)
{
  static const std::regex entry(
      "_n_name=([^,\\s]+), n_value=0x([0-9a-f]+), n_scnum=(-?\\d+)");
  for (std::sregex_iterator i(dump.begin(), dump.end(), entry), end; i != end; ++i)
    if ((*i)[1] == name)
      return {std::stoi((*i)[3]), std::stol((*i)[2], nullptr, 16)};
  return {-100, -1};
}

// The element a file-scope array gets at the end of the unit is storage of
// its own (the next object lies after it), while an extern one stays a
// reference to an object of another unit.
TEST_F(Declarations, AnArrayWithoutSizeIsDefinedWithOneElement)
{
  for (const char *compiler : kCompilers) {
    SCOPED_TRACE(compiler);
    Outcome r = Compile("int a[];\nint b;\nextern int e[];\n"
                        "int *f(void) { b = 1; a[0] = 2; return e; }\n", compiler);
    ASSERT_TRUE(r.object) << r.out;
    ASSERT_EQ(RunProgram(COFFDUMP_PATH, {(work_ / "t.o").string()}, work_, work_ / "dump.txt"), 0);
    const std::string dump = ReadFile(work_ / "dump.txt");
    const auto a = SymbolPlace(dump, "a"), b = SymbolPlace(dump, "b");
    EXPECT_GT(a.first, 0);
    EXPECT_EQ(b.first, a.first);
    EXPECT_EQ(b.second, a.second + 2);
    EXPECT_EQ(SymbolPlace(dump, "e").first, 0);
  }
}

// A pointer to void converts to a pointer to any object type of the same
// memory, and back, where the target's pointed-to type has at least the
// value's qualifiers: in assignments, arguments, returns and after a
// conditional. Dropping a qualifier stays refused (1131), and a pointer to
// data memory does not become one to program memory.
TEST_F(Declarations, PointersToVoidAndQualifiers)
{
#define PTRS "void *vp; const void *cvp; volatile char *wp; const char *cp; char *p;\n" \
             "rom char *rp; rom void *rvp; far rom char *frp;\n"
  const Case cases[] = {
      {"to const", PTRS "void f(void) { cp = vp; }\n", 0},
      {"to volatile", PTRS "void f(void) { wp = vp; }\n", 0},
      {"to const volatile", PTRS "void f(void) { const volatile int *q; q = vp; }\n", 0},
      {"to const void", PTRS "void f(void) { cvp = p; cvp = cp; }\n", 0},
      {"const to const", PTRS "void f(void) { cp = cvp; }\n", 0},
      {"through a conditional", PTRS "void f(int i) { cp = i ? vp : p; }\n", 0},
      {"argument", PTRS "void g(const char *q);\nvoid f(void) { g(vp); }\n", 0},
      {"return", PTRS "const char *f(void) { return vp; }\n", 0},
      {"initializer", PTRS "const char *q = (void *)0;\nvoid f(void) { const char *l = vp; }\n", 0},
      {"program memory", PTRS "void f(void) { rp = rvp; rvp = rp; }\n", 0},
      {"dropping const", PTRS "void f(void) { p = cvp; }\n", 1131},
      {"dropping const into void", PTRS "void f(void) { vp = cp; }\n", 1131},
      {"to program memory", PTRS "void f(void) { rp = vp; }\n", 1131},
      {"from program memory", PTRS "void f(void) { vp = rp; }\n", 1131},
      {"near to far program memory", PTRS "void f(void) { frp = rvp; }\n", 1131},
      {"argument dropping const", PTRS "void g(void *q);\nvoid f(void) { g(cp); }\n", 2054},
      {"return dropping const", PTRS "void *f(void) { return cp; }\n", 2054},
  };
#undef PTRS
  for (const Case &c : cases)
    Check(c);
}

// Addresses from a null pointer constant are pointers like any other: its
// element, the constant plus or minus an integer, its difference with a
// pointer. Two pointers subtract when what they point to lies in one memory
// and range, wherever the pointers themselves are stored: a pointer object
// minus the table it points into (an index) in data memory, near and far
// program memory, a pointer stored in program memory minus its array.
TEST_F(Declarations, PointerArithmeticOfTablesAndNullPointers)
{
#define TABLES "char buf[4]; char *p; char *rom pr = buf; unsigned char x; int n; short long d;\n" \
               "rom char table[] = \"abc\"; rom char *rp; rom char *rom rpr = table;\n" \
               "far rom char ftable[4]; far rom char *frp; rom int itable[3]; rom int *ip;\n"
  const Case cases[] = {
      {"element of a null pointer", TABLES "void f(void) { x = ((char *)0)[1]; }\n", 0},
      {"integer index of a null pointer", TABLES "void f(void) { x = 1[(char *)0]; }\n", 0},
      {"null pointer plus one", TABLES "void f(void) { p = (char *)0 + 1; p = 1 + (char *)0; }\n", 0},
      {"null pointer minus one", TABLES "void f(void) { p = (char *)0 - 1; }\n", 0},
      {"null program-memory pointer plus", TABLES "void f(void) { rp = (rom char *)0 + 2; }\n", 0},
      {"null pointer minus a pointer", TABLES "void f(void) { n = (char *)0 - p; n = p - (char *)0; }\n", 0},
      {"address of a null pointer's element", TABLES "void f(void) { p = &((char *)0)[3]; }\n", 0},
      {"index into a table", TABLES "void f(void) { n = rp - table; n = table - rp; }\n", 0},
      {"index into a table of ints", TABLES "void f(void) { n = ip - itable; }\n", 0},
      {"index into a far table", TABLES "void f(void) { d = frp - ftable; }\n", 0},
      {"index into a data array", TABLES "void f(void) { n = p - buf; }\n", 0},
      {"pointer stored in program memory", TABLES "void f(void) { n = pr - buf; n = rpr - rp; }\n", 0},
      {"index of a parameter", TABLES "int f(rom char *q) { return q - table; }\n", 0},
      {"program memory minus data memory", TABLES "void f(void) { n = rp - buf; }\n", 1143},
      {"data memory minus program memory", TABLES "void f(void) { n = p - table; }\n", 1143},
      {"near minus far program memory", TABLES "void f(void) { n = rp - ftable; }\n", 1143},
      {"char minus int table", TABLES "void f(void) { n = rp - itable; }\n", 1143},
      {"null pointer of another type", TABLES "void f(void) { n = rp - (char *)0; }\n", 1143},
      {"integer minus null pointer", TABLES "void f(void) { n = 1 - (char *)0; }\n", 1145},
      {"null pointer plus a pointer", TABLES "void f(void) { n = (char *)0 + p; }\n", 1141},
  };
#undef TABLES
  for (const Case &c : cases)
    Check(c);
}

#define SU "struct S { char a; int b; char c; } gs;\nstruct S fs(void);\n" \
           "union U { int i; char c; } gu;\nunion U fu(void);\n"

// An automatic structure or union initialized with one value of its type
// is assigned that value; a value of another type is refused as such an
// assignment is (1131). A value that is not of a structure or union type,
// and any value for a structure or union of static storage, which needs
// constants, are refused as before (1213).
TEST_F(Declarations, StructuresInitializedWithValues)
{
  const Case cases[] = {
      {"call", SU "void f(void) { struct S l = fs(); }\n", 0},
      {"conditional in a block", SU "void f(char c) { { struct S l = c ? fs() : gs; } }\n", 0},
      {"two-byte call", "struct P { int v; } fp(void);\nvoid f(void) { struct P l = fp(); }\n", 0},
      {"union call", SU "void f(void) { union U u = fu(); }\n", 0},
      {"type of the same members", SU "void f(void) { struct T { char a; int b; char c; } t = gs; }\n",
       0},
      {"another structure", SU "struct T { char x; int b; char c; };\n"
                               "void f(void) { struct T t = gs; }\n", 1131},
      {"another structure's call", SU "struct T { char x; int b; char c; };\n"
                                      "void f(void) { struct T t = fs(); }\n", 1131},
      {"union for a structure", SU "void f(void) { struct S l = gu; }\n", 1131},
      {"structure for a union", SU "void f(void) { union U u = gs; }\n", 1131},
      {"structure for a union of it", SU "union W { struct S s; char c; };\n"
                                         "void f(void) { union W w = gs; }\n", 1131},
      {"scalar constant", SU "void f(void) { struct S l = 5; }\n", 1213},
      {"scalar variable", SU "void f(char c) { struct S l = c; }\n", 1213},
      {"pointer to the type", SU "void f(void) { struct S l = &gs; }\n", 1213},
      {"array", SU "void f(void) { struct S a[2] = gs; }\n", 1213},
      {"global", SU "struct S g2 = gs;\n", 1213},
      {"global from a call", SU "struct S g2 = fs();\n", 1213},
      {"static local", SU "void f(void) { static struct S l = gs; }\n", 1213},
      {"global union", SU "union U u2 = gu;\n", 1213},
      {"static local union from a call", SU "void f(void) { static union U u = fu(); }\n", 1213},
  };
  for (const Case &c : cases)
    Check(c);
}

// A structure or union value for a scalar, alone or in a list (a member,
// an element, a bit-field, a union's first member), is refused as its
// assignment to the scalar is (1131), for objects of every storage.
TEST_F(Declarations, ScalarsInitializedWithStructureValues)
{
  const Case cases[] = {
      {"int in the frame", SU "void f(void) { int x = gs; }\n", 1131},
      {"pointer in the frame", SU "void f(void) { char *p = gs; }\n", 1131},
      {"pointer to the type", SU "void f(void) { struct S *p = gs; }\n", 1131},
      {"union for an int", SU "void f(void) { int x = gu; }\n", 1131},
      {"call for an int", SU "void f(void) { int x = fs(); }\n", 1131},
      {"conditional for an int", SU "void f(char c) { int x = c ? gs : gs; }\n", 1131},
      {"comma for an int", SU "void f(void) { int x = (1, gs); }\n", 1131},
      {"register", SU "void f(void) { register int x = gs; }\n", 1131},
      {"braced", SU "void f(void) { int x = { gs }; }\n", 1131},
      {"float", SU "void f(void) { float x = gs; }\n", 1131},
      {"enumeration", SU "void f(void) { enum E { A, B } e = gu; }\n", 1131},
      {"static local", SU "void f(void) { static int x = gs; }\n", 1131},
      {"global int", SU "int x = gs;\n", 1131},
      {"global pointer", SU "char *p = gs;\n", 1131},
      {"global from a union", SU "int x = gu;\n", 1131},
      {"global enumeration", SU "enum E { A, B } e = gs;\n", 1131},
      {"rom", SU "rom int x = gs;\n", 1131},
      {"member in the frame", SU "void f(void) { struct O { int a; int b; } o = { gs, 1 }; }\n",
       1131},
      {"global member", SU "struct O { int a; int b; } o = { 1, gs };\n", 1131},
      {"element in the frame", SU "void f(void) { int a[2] = { gs, 1 }; }\n", 1131},
      {"global element", SU "int a[2] = { 1, gu };\n", 1131},
      {"byte element", SU "char c[2] = { gs };\n", 1131},
      {"member array", SU "void f(void) { struct O { int a[2]; } o = { gs }; }\n", 1131},
      {"bit-field in the frame",
       SU "void f(void) { struct B { unsigned a : 3; unsigned b : 5; } o = { 1, gs }; }\n", 1131},
      {"global bit-field", SU "struct B { unsigned a : 3; unsigned b : 5; } o = { gs, 1 };\n",
       1131},
      {"first member of a union", SU "void f(void) { union V { int i; char c; } v = { gs }; }\n",
       1131},
      {"first member of a global union", SU "union V { int i; char c; } v = { gu };\n", 1131},
      {"cast", SU "void f(void) { int x = (int)gs; }\n", 1152},
      {"global cast", SU "int x = (int)gs;\n", 1152},
      {"global not", SU "int x = !gs;\n", 1122},
      {"global sum", SU "int x = gs + 1;\n", 1142},
      {"global conditional", SU "int x = gs ? 1 : 2;\n", 1121},
  };
  for (const Case &c : cases)
    Check(c);
}

// A structure or union value where a scalar is due elsewhere is refused
// with the message of that place.
TEST_F(Declarations, StructureValuesWhereScalarsAreDue)
{
  const Case cases[] = {
      {"assignment", SU "void f(void) { int x; x = gs; }\n", 1131},
      {"compound assignment", SU "void f(void) { int x = 0; x += gu; }\n", 1131},
      {"cast", SU "int f(void) { return (int)gs; }\n", 1152},
      {"cast to a pointer", SU "char *f(void) { return (char *)gu; }\n", 1152},
      {"return", SU "int f(void) { return gs; }\n", 1116},
      {"return of a call", SU "char *f(void) { return fs(); }\n", 1116},
      {"argument", SU "void g(int);\nvoid f(void) { g(gs); }\n", 1146},
      {"union argument", SU "void g(char *);\nvoid f(void) { g(gu); }\n", 1146},
      {"condition of a conditional", SU "int f(void) { return gs ? 1 : 2; }\n", 1121},
      {"if", SU "void f(void) { if (gs) ; }\n", 1117},
      {"while", SU "void f(void) { while (gu) ; }\n", 1118},
      {"do", SU "void f(void) { do ; while (gs); }\n", 1119},
      {"for", SU "void f(void) { for (; gs; ) ; }\n", 1120},
      {"not", SU "int f(void) { return !gs; }\n", 1122},
      {"or", SU "int f(char c) { return c || gs; }\n", 1123},
      {"and", SU "int f(char c) { return gs && c; }\n", 1124},
      {"sum", SU "int f(void) { return gs + 1; }\n", 1142},
      {"comparison", SU "int f(void) { return gs < 1; }\n", 1128},
      {"negation", SU "int f(void) { return -gu; }\n", 1150},
      {"increment", SU "void f(void) { gs++; }\n", 1147},
      {"switch", SU "void f(void) { switch (gs) { case 1: ; } }\n", 1112},
      {"union switch", SU "void f(void) { switch (gu) { default: ; } }\n", 1112},
      {"case label", SU "void f(int x) { switch (x) { case gs: ; } }\n", 1113},
      {"array size", SU "int a[gs];\n", 1219},
      {"index", SU "int f(void) { int a[2]; return a[gs]; }\n", 1129},
  };
  for (const Case &c : cases)
    Check(c);
}

// The number of relocations in the object that name the symbol: the
// instructions that reach it.
int References(const std::string &dump, const std::string &name)
{
  static const std::regex entry("Index\\[(\\d+)\\]=Symbol: _n_name=([^,\\s]+)");
  std::string index;
  for (std::sregex_iterator i(dump.begin(), dump.end(), entry), end; i != end; ++i)
    if ((*i)[2] == name)
      index = (*i)[1];
  if (index.empty())
    return 0;
  const std::string key = "r_symndx=" + index + ",";
  int count = 0;
  for (size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at + 1))
    ++count;
  return count;
}

// Once volatile, the register's reads are all kept: two reads of PRODL
// into the same variable are two instructions that name it, while the
// compiler's own register leaves the optimiser free to keep one.
TEST_F(Declarations, ARegisterDeclaredVolatileKeepsEveryRead)
{
  const std::string body = "unsigned char x;\nvoid main(void) { x = PRODL; x = PRODL; }\n";
  for (const char *compiler : kCompilers) {
    SCOPED_TRACE(compiler);
    auto references = [&](const std::string &source) {
      Outcome r = Compile(source, compiler);
      EXPECT_TRUE(r.object) << r.out;
      EXPECT_EQ(RunProgram(COFFDUMP_PATH, {(work_ / "t.o").string()}, work_, work_ / "dump.txt"), 0);
      return References(ReadFile(work_ / "dump.txt"), "PRODL");
    };
    EXPECT_LT(references(body), 2);
    EXPECT_EQ(references("extern volatile near unsigned char PRODL;\n" + body), 2);
  }
}

}  // namespace
