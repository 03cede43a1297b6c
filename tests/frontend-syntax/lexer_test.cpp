// The lexer: constant kinds and values, escapes, keywords and operators, the
// in-line assembly mode, directive lines and position counting.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "driver/main.h"
#include "frontend/const.h"
#include "frontend/cparse.h"
#include "frontend/scan.h"
#include "support/cerror.h"
#include "support/list.h"
#include "syntax_fixture.h"

namespace {

// Token numbers as yylex returns them. The tables below write other tokens as bare numbers, such
// as 287 for auto; a single-character operator is its own character code.
constexpr int kConstant = 257, kFloat = 258, kIdentifier = 259, kString = 260;
constexpr int kAsmMnemonic = 902, kAsmLabel = 903;

// A copy of what yylval held for one token, taken before the next yylex call can overwrite it.
// Operators leave both text and constant empty.
struct Token {
  int token;
  std::string text;     // identifiers, keywords, labels, mnemonics, strings
  const_value constant; // constants
  long line;            // yylineno after the token
};

// Sets up the lexer anew for each test. The lexer works on globals, so whatever a test changes in
// them has to be put back before the next one runs.
class Lexer : public ::testing::Test {
protected:
  void SetUp() override { yyinitlex(); }
  void TearDown() override
  {
    syntax_finish();
    yyuninitlex();
    // One test clears this flag to act as the compiler without the extended mode; it is set again
    // here even if that test fails halfway.
    yy_asm_extended = 1;
  }

  // Runs the lexer over the whole text until it returns 0 at the end of the input, so a test can
  // call it several times with separate inputs.
  std::vector<Token> Lex(const std::string &text)
  {
    syntax_start(text);
    std::vector<Token> tokens;
    for (int token; (token = yylex()) != 0;) {
      // yylineno is read after the token has been scanned. A string that spans lines therefore
      // carries the line on which it ends, counted from 0.
      Token t{token, "", {}, yylineno};
      // The length is taken from yylval because a string may contain zero bytes, at which a plain
      // assignment from a char pointer would stop.
      if (token == kString)
        t.text.assign(yylval.string.bytes, yylval.string.length);
      else if (token == kConstant || token == kFloat)
        t.constant = yylval.constant;
      else if (token == kIdentifier || token == kAsmLabel || token == kAsmMnemonic ||
               (token >= 284 && token <= 316 && token != 303) || token == 261 || (token >= 806 && token <= 809))
        t.text = yylval.text;
      tokens.push_back(t);
    }
    return tokens;
  }

  // Expects exactly one token. With none, it returns a token numbered 0, so the caller's own
  // checks fail with a message and nothing is read from an empty vector.
  Token One(const std::string &text)
  {
    std::vector<Token> tokens = Lex(text);
    EXPECT_EQ(tokens.size(), 1u) << text;
    return tokens.empty() ? Token{0, "", {}, 0} : tokens[0];
  }
};

std::vector<int> Numbers(const std::vector<Token> &tokens)
{
  std::vector<int> numbers;
  for (const Token &t : tokens)
    numbers.push_back(t.token);
  return numbers;
}

// Even kinds are signed and odd ones unsigned, each pair wider than the last: 0 reaches 127, 1
// reaches 255, 2 reaches 32767, 3 reaches 65535, 4 reaches 8388607, 5 reaches 0xFFFFFF, and 6 and
// 7 are long and unsigned long.
struct IntegerCase {
  const char *text;
  int kind;
  long long value;  // as the kind reads it
};

// A decimal constant passes over the unsigned kinds up to long, so 128 has kind 2, while
// hexadecimal, octal and binary ones may take them, so 0x80 has kind 1. A "u" suffix leaves only
// the odd kinds: 256u has kind 3. A value beyond 32 bits becomes 0xFFFFFFFF and does not wrap,
// which reads as -1 under "L". Digits after an invalid octal digit stay in the token without
// counting: 019 is 1.
TEST_F(Lexer, IntegerConstantsTakeTheSmallestKind)
{
  const IntegerCase cases[] = {
      {"0", 0, 0},
      {"127", 0, 127},
      {"128", 2, 128},
      {"32767", 2, 32767},
      {"40000", 4, 40000},
      {"8388607", 4, 8388607},
      {"8388608", 6, 8388608},
      {"2147483647", 6, 2147483647},
      // A decimal constant beyond long is unsigned long.
      {"3000000000", 7, 3000000000LL},
      {"4294967295", 7, 4294967295LL},
      {"99999999999", 7, 0xFFFFFFFFLL},
      {"0x7F", 0, 127},
      {"0x80", 1, 128},
      {"0xFF", 1, 255},
      {"0x100", 2, 256},
      {"0x9C40", 3, 40000},
      {"0xFFFF", 3, 65535},
      {"0x7FFFFF", 4, 0x7FFFFF},
      {"0x800000", 5, 0x800000},
      {"0xFFFFFF", 5, 0xFFFFFF},
      {"0x1000000", 6, 0x1000000},
      {"0x80000000", 7, 0x80000000LL},
      {"0xFFFFFFFF", 7, 0xFFFFFFFFLL},
      {"0x1FFFFFFFF", 7, 0xFFFFFFFFLL},
      {"0XabcU", 3, 0xABC},
      {"0B101", 0, 5},
      {"0b11111111", 1, 255},
      {"017", 0, 15},
      {"0377", 1, 255},
      {"08", 0, 0},
      {"019", 0, 1},
      {"255u", 1, 255},
      {"256u", 3, 256},
      {"65536U", 5, 65536},
      {"16777216u", 7, 16777216},
      {"1L", 6, 1},
      {"1LL", 6, 1},
      {"1ul", 7, 1},
      {"1LUL", 7, 1},
      {"0x10L", 6, 16},
      // With "L" a constant is long whatever its value, as the dialect has it.
      {"2147483647L", 6, 2147483647},
      {"2147483648L", 6, -2147483648LL},
      {"4294967295l", 6, -1},
      {"0x80000000L", 6, -2147483648LL},
      {"020000000000L", 6, -2147483648LL},
      {"99999999999L", 6, -1},
  };
  for (const IntegerCase &c : cases) {
    Token t = One(c.text);
    EXPECT_EQ(t.token, kConstant) << c.text;
    EXPECT_EQ(t.constant.kind, c.kind) << c.text;
    // The kind's parity picks the getter. Kind 6 read as signed turns 0x80000000 into -2147483648,
    // where kind 7 gives 2147483648.
    long long value = c.kind % 2 == 0 && c.kind != 7 ? (long long)get_signed_constant_value(t.constant)
                                                     : (long long)get_unsigned_constant_value(t.constant);
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST_F(Lexer, LineConstantIsTheCurrentLine)
{
  syntax_start("__LINE__");
  // Set after syntax_start so that the number belongs to the input just started.
  yylineno = 42;
  ASSERT_EQ(yylex(), kConstant);
  EXPECT_EQ(yylval.constant.kind, 0);
  EXPECT_EQ(get_signed_constant_value(yylval.constant), 42);
  // The newline before the name is counted first, taking 199 to 200. As 200 does not fit kind 0,
  // the constant has kind 2, just as a decimal 200 would.
  syntax_start("\n__LINE__");
  yylineno = 199;
  ASSERT_EQ(yylex(), kConstant);
  EXPECT_EQ(yylval.constant.kind, 2);
  EXPECT_EQ(get_signed_constant_value(yylval.constant), 200);
}

TEST_F(Lexer, FileConstantIsTheCurrentFileName)
{
  Token t = One("__FILE__");
  EXPECT_EQ(t.token, kString);
  EXPECT_EQ(t.text, "t.c");
}

// error tells whether the constant reports an error. Even then a constant token comes out, with
// the value 0.
struct CharacterCase {
  const char *text;
  int value;
  bool error;
};

// The kind is 1 even for 'a', whose value would fit kind 0. Characters after the first are
// dropped: '\08' is the octal escape \0 followed by an ignored 8. A hexadecimal escape keeps its
// low byte, so '\x141' gives 0x41. \N and \e are errors here although strings accept them.
TEST_F(Lexer, CharacterConstantsAreUnsignedCharOfTheFirstCharacter)
{
  const CharacterCase cases[] = {
      {"'a'", 97, false},       {"'ab'", 97, false},     {"L'a'", 97, false},
      {"'\\n'", 10, false},     {"'\\t'", 9, false},     {"'\\a'", 7, false},
      {"'\\v'", 11, false},     {"'\\''", 39, false},    {"'\\\\'", 92, false},
      {"'\\\"'", 34, false},    {"'\\?'", 63, false},    {"'\\0'", 0, false},
      {"'\\101'", 65, false},   {"'\\08'", 0, false},    {"'\\x41'", 65, false},
      {"'\\x141'", 0x41, false}, {"'\\377'", 255, false}, {"'\\q'", 0, true},
      {"'\\N'", 0, true},       {"'\\e'", 0, true},
  };
  for (const CharacterCase &c : cases) {
    // The error count keeps growing over the whole run, so the checks look at the difference.
    unsigned before = get_error_count();
    Token t = One(c.text);
    EXPECT_EQ(t.token, kConstant) << c.text;
    EXPECT_EQ(t.constant.kind, 1) << c.text;
    EXPECT_EQ((int)get_unsigned_constant_value(t.constant), c.value) << c.text;
    EXPECT_EQ(get_error_count() - before, c.error ? 1u : 0u) << c.text;
  }
}

TEST_F(Lexer, FloatingConstantsAreSinglePrecision)
{
  const std::pair<const char *, float> cases[] = {
      {"1.5e+3F", 1500.0f}, {".5E-2l", 0.005f}, {"5.", 5.0f}, {"1e5", 1e5f}, {"0.1", 0.1f},
      {"3.f", 3.0f},
  };
  for (const auto &[text, value] : cases) {
    Token t = One(text);
    EXPECT_EQ(t.token, kFloat) << text;
    EXPECT_EQ(t.constant.kind, 8) << text;
    // An exact comparison: 0.1 has to be the float nearest to it, not a double that merely comes
    // close.
    EXPECT_EQ(get_float_constant_value(t.constant), value) << text;
  }
  // Without a point or an exponent the digits form an integer constant, and the f is left over as
  // a name.
  std::vector<Token> tokens = Lex("12f");
  ASSERT_EQ(Numbers(tokens), (std::vector<int>{kConstant, kIdentifier}));
  EXPECT_EQ(tokens[1].text, "f");
}

// A hexadecimal escape takes all the digits that follow and keeps the low byte, so \x414 is 0x14,
// while an octal one stops after three digits, so \1234 is S and then 4. \x without digits gives a
// zero byte, and an unknown escape such as \q yields the bare character. None of these reports an
// error, unlike '\q' as a character constant.
TEST_F(Lexer, StringEscapes)
{
  const std::pair<const char *, std::string> cases[] = {
      {"\"ab\"", "ab"},
      {"\"\\e\"", "\x1b"},
      {"\"\\E\"", "\x1b"},
      {"\"\\N\"", "\n"},
      {"\"\\n\\t\\r\\a\\b\\f\\v\"", "\n\t\r\a\b\f\v"},
      {"\"\\x414\"", "\x14"},
      {"\"\\x41g\"", "Ag"},
      {"\"\\x\"", std::string(1, '\0')},
      {"\"\\^A\\^a\"", "\x01\x01"},
      {"\"\\101\\0\"", std::string("A\0", 2)},
      {"\"a\\0b\"", std::string("a\0b", 3)},
      {"\"\\1234\"", "S4"},
      {"\"\\q\\\"\\\\\"", "q\"\\"},
      {"\"\"", ""},
  };
  for (const auto &[text, value] : cases) {
    unsigned before = get_error_count();
    Token t = One(text);
    EXPECT_EQ(t.token, kString) << text;
    EXPECT_EQ(t.text, value) << text;
    EXPECT_EQ(get_error_count(), before) << text;
  }
}

// Keywords are case-sensitive and must match the whole word: Int, _ASM and _asmx are plain names.
// So is movlw, because it stands outside an assembly block.
TEST_F(Lexer, KeywordsAndTheTargetsReservedWords)
{
  const std::pair<const char *, int> cases[] = {
      {"auto", 287},    {"break", 313},  {"case", 304},     {"char", 289},     {"const", 297},
      {"continue", 312}, {"default", 305}, {"do", 309},      {"double", 296},   {"else", 315},
      {"enum", 302},    {"extern", 285}, {"far", 807},      {"float", 295},    {"for", 310},
      {"goto", 311},    {"if", 306},     {"int", 291},      {"long", 292},     {"near", 806},
      {"overlay", 316}, {"ram", 808},    {"register", 288}, {"return", 314},   {"rom", 809},
      {"short", 290},   {"signed", 293}, {"sizeof", 261},   {"static", 286},   {"struct", 300},
      {"switch", 307},  {"typedef", 284}, {"union", 301},   {"unsigned", 294}, {"void", 299},
      {"volatile", 298}, {"while", 308}, {"_asm", 900},     {"_endasm", 901},  {"_ASM", kIdentifier},
      {"_asmx", kIdentifier}, {"Int", kIdentifier}, {"_Pragma", kIdentifier},
      {"movlw", kIdentifier}, {"__LINE__x", kIdentifier},
  };
  for (const auto &[text, token] : cases) {
    std::vector<Token> tokens = Lex(text);
    ASSERT_EQ(tokens.size(), 1u) << text;
    EXPECT_EQ(tokens[0].token, token) << text;
  }
  // The table contains _asm, which switches the lexer into assembly mode; clearing the global
  // leaves the next test outside a block.
  in_asm = 0;
}

TEST_F(Lexer, OperatorsAndPunctuators)
{
  std::vector<Token> tokens =
      Lex(">>= <<= += -= *= /= %= &= ^= |= >> << ++ -- -> && || <= >= == != ... :: "
          "; { } , : = ( ) [ ] . & ! ~ - + * / % < > ^ | ? $");
  // The codes of the multi-character operators, in the order of the first line of input; 303 is
  // "..." and 701 is "::".
  std::vector<int> expected = {279, 278, 276, 277, 273, 274, 275, 280, 281, 282, 266, 265,
                               263, 264, 262, 271, 272, 267, 268, 269, 270, 303, 701};
  for (char c : std::string(";{},:=()[].&!~-+*/%<>^|?$"))
    expected.push_back(c);
  EXPECT_EQ(Numbers(tokens), expected);
  // Longest match: ">>=" is one token, "->-" two, ". . ." three.
  EXPECT_EQ(Numbers(Lex("a>>=b->-c. . .")),
            (std::vector<int>{kIdentifier, 279, kIdentifier, 262, '-', kIdentifier, '.', '.', '.'}));
}

// Inside a block, a:: gives the label a and then a single ':'; outside it gives a name and the
// "::" token. A blank before the colon, as in "L1 :", makes no label. Mnemonics are known in upper
// and lower case and keep their spelling.
TEST_F(Lexer, AssemblyBlocksHaveMnemonicsAndLabels)
{
  std::vector<Token> tokens = Lex("_asm a:: MOVLW ADDFSR x L1 : _endasm a:: movlw");
  EXPECT_EQ(Numbers(tokens),
            (std::vector<int>{900, kAsmLabel, ':', kAsmMnemonic, kAsmMnemonic, kIdentifier,
                              kIdentifier, ':', 901, kIdentifier, 701, kIdentifier}));
  EXPECT_EQ(tokens[1].text, "a");
  EXPECT_EQ(tokens[3].text, "MOVLW");
  EXPECT_EQ(in_asm, 0);

  // The extended-mode-only instructions are mnemonics only for the
  // extended-mode compiler.
  yy_asm_extended = 0;
  EXPECT_EQ(Numbers(Lex("_asm ADDFSR addwf _endasm")),
            (std::vector<int>{900, kIdentifier, kAsmMnemonic, 901}));
  // Inside a block a mnemonic wins over a keyword of the same spelling.
  EXPECT_EQ(Numbers(Lex("_asm return goto _endasm return")),
            (std::vector<int>{900, kAsmMnemonic, kAsmMnemonic, 901, 314}));
}

TEST_F(Lexer, MnemonicCarriesItsPosition)
{
  syntax_start("_asm\n\n  nop\n_endasm");
  ASSERT_EQ(yylex(), 900);
  ASSERT_EQ(yylex(), kAsmMnemonic);
  EXPECT_STREQ(yylval.mnemonic.text, "nop");
  EXPECT_EQ(yylval.mnemonic.pos.line, 2);
  EXPECT_STREQ(yylval.mnemonic.pos.file, "t.c");
  // The test stops before reading _endasm, so the block is still open here.
  in_asm = 0;
}

// The bytes that begin no token: neither letter, digit, blank, nor the
// first character of an operator, constant or literal; '#' too, which is a
// directive only at the start of a line.
std::vector<unsigned char> BytesThatBeginNoToken()
{
  const std::string begins = "_;{},:=()[].&!~-+*/%<>^|?$'\" \t\v\f\n";
  std::vector<unsigned char> bytes;
  // In the C locale isalnum is false for bytes from 128 up, so all 128 of them end up in the
  // result.
  for (int c = 0; c < 256; ++c)
    if (!isalnum(c) && begins.find(static_cast<char>(c)) == std::string::npos)
      bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

TEST_F(Lexer, CharactersThatBeginNoTokenAreSkipped)
{
  const std::vector<unsigned char> bytes = BytesThatBeginNoToken();
  // The ASCII ones: the 28 control characters other than the four blanks,
  // DEL, '#', '@', the backslash and the back-quote; and the 128 high bytes.
  ASSERT_EQ(bytes.size(), 33u + 128u);
  // Byte 0 is among them: it has to be skipped like the others and not be taken for the end of the
  // input.
  for (unsigned char byte : bytes) {
    const std::string c(1, static_cast<char>(byte));
    SCOPED_TRACE(static_cast<int>(byte));
    struct Place {
      std::string text;
      std::vector<int> tokens;
    };
    // The byte is tried between tokens, doubled at the start, inside an assembly block, after a
    // backslash there, at the end of the input with and without a newline, and alone.
    const Place places[] = {
        {"a;" + c + "b;", {kIdentifier, ';', kIdentifier, ';'}},
        {"1 " + c + "+ 2", {kConstant, '+', kConstant}},
        {c + c + "a", {kIdentifier}},
        {"_asm movlw 1 " + c + " _endasm", {900, kAsmMnemonic, kConstant, 901}},
        {"_asm movlw 1 \\ " + c + "\n nop _endasm", {900, kAsmMnemonic, kConstant, kAsmMnemonic, 901}},
        {"a;" + c, {kIdentifier, ';'}},
        {"a;" + c + "\n", {kIdentifier, ';'}},
        {c, {}},
    };
    for (const Place &p : places)
      EXPECT_EQ(Numbers(Lex(p.text)), p.tokens);
    // A skipped character leaves the line count alone.
    std::vector<Token> tokens = Lex(c + "\n" + c + "x");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].line, 1);
  }
}

TEST_F(Lexer, QuotesThatOpenNoCompleteLiteralAreSkipped)
{
  // With no closing quote, the quote alone is dropped and the text after it is lexed as ordinary
  // input.
  EXPECT_EQ(Numbers(Lex("\"ab")), (std::vector<int>{kIdentifier}));
  EXPECT_EQ(Numbers(Lex("'ab")), (std::vector<int>{kIdentifier}));
  EXPECT_EQ(Numbers(Lex("a; ' b;")), (std::vector<int>{kIdentifier, ';', kIdentifier, ';'}));
  // A backslash before a newline ends no string.
  EXPECT_EQ(Numbers(Lex("\"a\\\nb\"")), (std::vector<int>{kIdentifier, kIdentifier}));
  // A '#' that does not start a line is no directive.
  EXPECT_EQ(Numbers(Lex("x #line 7")), (std::vector<int>{kIdentifier, kIdentifier, kConstant}));
  EXPECT_EQ(Numbers(Lex("  #line 7")), (std::vector<int>{kIdentifier, kConstant}));
}

// The line goes from 0 to 1 after a, to 2 inside the string, to 3 after it, to 4 inside the
// character constant and to 5 before b.
TEST_F(Lexer, NewlinesAreCountedWhereverTheyStand)
{
  std::vector<Token> tokens = Lex("a\n\"x\ny\"\n'\n'\nb");
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].line, 0);
  EXPECT_EQ(tokens[1].line, 2);
  EXPECT_EQ(tokens[2].line, 4);
  EXPECT_EQ(tokens[3].line, 5);
}

class LineDirective : public Lexer {
protected:
  void SetUp() override
  {
    Lexer::SetUp();
    // The list is global and outlives a test, so it is made once and emptied before each test. Its
    // elements are char pointers, and s_free_object is passed to release the names.
    if (dependent_file_list == nullptr)
      dependent_file_list = list_create(sizeof(char *));
    list_clear(dependent_file_list, s_free_object);
  }
  std::vector<std::string> Dependents()
  {
    std::vector<std::string> names;
    // list_first and list_next give the address of an element, not the name, hence the extra
    // dereference below.
    for (void *p = list_first(dependent_file_list); p; p = list_next(p))
      names.push_back(*static_cast<char **>(p));
    return names;
  }
};

TEST_F(LineDirective, SetsTheLineOfTheNextLineAndTheFile)
{
  // The number names the line after the directive, so x is on 7 and y on 8. Backslashes in the
  // name are kept as they are; \s and \a are not read as escapes.
  std::vector<Token> tokens = Lex("#  line 7 \"c:\\src\\a.c\"\nx\ny");
  ASSERT_EQ(Numbers(tokens), (std::vector<int>{kIdentifier, kIdentifier}));
  EXPECT_EQ(tokens[0].line, 7);
  EXPECT_EQ(tokens[1].line, 8);
  EXPECT_STREQ(yyfilename, "c:\\src\\a.c");
}

// The markers that prelvash writes past the range of int name those lines, and
// the count goes on from there.
TEST_F(LineDirective, LinesPastTheRangeOfIntCountOn)
{
  std::vector<Token> tokens =
      Lex("#line 2147483647\na\nb\n#line 2147483650\nc\n#line 4294967295\nd\ne\nf\n");
  ASSERT_EQ(tokens.size(), 6u);
  // These values need a long wider than 32 bits.
  const long lines[] = {2147483647L, 2147483648L, 2147483650L, 4294967295L, 4294967296L, 4294967297L};
  for (size_t i = 0; i < tokens.size(); i++)
    EXPECT_EQ(tokens[i].line, lines[i]) << i;
}

TEST_F(LineDirective, RecordsEachFileOnce)
{
  Lex("#line 1 \"/src/a.c\"\n#line 1 \"/src/b.h\"\nx\n#line 5 \"/src/a.c\"\ny\n#line 9\n");
  // /src/a.c appears twice in the input but once in the list, in the order of first mention. The
  // last directive has no name and adds nothing.
  EXPECT_EQ(Dependents(), (std::vector<std::string>{"/src/a.c", "/src/b.h"}));
  EXPECT_EQ(yylineno, 9);
}

TEST_F(LineDirective, WithoutANumberIsAnError)
{
  unsigned before = get_error_count();
  std::vector<Token> tokens = Lex("#line x 3\nz");
  EXPECT_EQ(get_error_count() - before, 1u);
  ASSERT_EQ(Numbers(tokens), (std::vector<int>{kIdentifier}));
  EXPECT_EQ(tokens[0].text, "z");
  EXPECT_EQ(tokens[0].line, 1);
  EXPECT_TRUE(Dependents().empty());
}

TEST_F(LineDirective, InputAfterTheNameIsAnError)
{
  unsigned before = get_error_count();
  std::vector<Token> tokens = Lex("#line 4 \"f.c\" junk 5\nz");
  EXPECT_EQ(get_error_count() - before, 1u);
  ASSERT_EQ(tokens.size(), 1u);
  // The number takes effect in spite of the error, but the file is not added to the dependents.
  EXPECT_EQ(tokens[0].line, 4);
  EXPECT_TRUE(Dependents().empty());
}

TEST_F(LineDirective, TooLongANameKeepsTheOldName)
{
  unsigned before = get_error_count();
  std::vector<Token> tokens = Lex("#line 4 \"" + std::string(300, 'n') + "\"\nz");
  EXPECT_EQ(get_error_count() - before, 1u);
  // Only the name is refused; the line number from the same directive still counts.
  EXPECT_STREQ(yyfilename, "t.c");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].line, 4);
}

TEST_F(LineDirective, AtTheEndOfTheInput)
{
  EXPECT_TRUE(Lex("#line 12 \"e.c\"").empty());
  // The directive stores one less than its number, and the newline that ends it brings the count
  // up to 12. Here the input ends without that newline, so 11 remains.
  EXPECT_EQ(yylineno, 11);
  EXPECT_STREQ(yyfilename, "e.c");
}

TEST_F(Lexer, PragmaLinesThatYieldNoRecordYieldNoToken)
{
  std::vector<Token> tokens = Lex("#pragma list\nx\n \t#pragma nolist junk\ny");
  ASSERT_EQ(Numbers(tokens), (std::vector<int>{kIdentifier, kIdentifier}));
  EXPECT_EQ(tokens[0].line, 1);
  EXPECT_EQ(tokens[1].line, 3);
}

TEST(StrStrip, RemovesWhiteSpaceAtBothEnds)
{
  const std::pair<const char *, const char *> cases[] = {
      {" abc \t", "abc"}, {"", ""}, {"  ", ""}, {"a b", "a b"}, {"\n\tx", "x"}};
  for (const auto &[in, out] : cases) {
    // strstrip takes a writable string, so each literal is copied first; 16 bytes hold the longest
    // case with its terminator. The result is read through the returned pointer, and blanks
    // between words stay.
    char buffer[16];
    strcpy(buffer, in);
    EXPECT_STREQ(strstrip(buffer), out) << in;
  }
}

}  // namespace
