/*
 * Feeds source text from memory to the global lexer and parser, and turns the resulting trees and
 * type lists into strings that tests can compare. Each parse first resets the shared scanner
 * state, so one text can't affect the next. The input stream stays open until the next start or an
 * explicit finish.
 */
#include "syntax_fixture.h"

#include <cstring>

#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/cparse.h"
#include "frontend/pcodehl.h"
#include "frontend/pragma.h"
#include "frontend/scan.h"
#include "support/cerror.h"
#include "support/list.h"

void yyrestart(FILE *input);

static FILE *s_input;
// The stream reads this buffer in place, so the copy must outlive the caller's string.
static std::string s_text;

void syntax_start(const std::string &source)
{
  syntax_finish();
  s_text = source;
  const std::string &text = s_text;
  // Errors are counted over the whole run of the tests; never abort.
  maxerror = 1 << 30;
  SetProcessor(TESHPROC_GENERIC_CODE);
  if (dependent_file_list == nullptr)
    dependent_file_list = list_create(sizeof(char *));
  s_input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
  // Opening a zero-length memory stream can fail in some C libraries; /dev/null gives an immediate
  // end of file.
  if (text.empty())
    s_input = fopen("/dev/null", "r");
  yyin = s_input;
  // Drops input the scanner still buffers from an earlier text, which may have stopped halfway.
  yyrestart(s_input);
  yylineno = 0;
  strcpy(yyfilename, "t.c");
  in_asm = 0;
  resetlookahead();
}

void syntax_finish(void)
{
  if (s_input != nullptr)
    fclose(s_input);
  s_input = nullptr;
}

int syntax_parse(const std::string &text, unsigned *errors)
{
  syntax_start(text);
  yyinitparse();
  unsigned before = get_error_count();
  int result = yyparse();
  if (errors != nullptr)
    *errors = get_error_count() - before;
  yyuninitparse();
  return result;
}

std::string syntax_shape(const pcodehl *node)
{
  const char *name = hl_opcode_name(node->opcode);
  // Skips the two characters of the "H_" prefix.
  std::string text = name ? name + 2 : "?";
  if (node->left == nullptr && node->right == nullptr)
    return text;
  text += "(";
  if (node->left)
    text += syntax_shape(node->left);
  if (node->right)
    text += "," + syntax_shape(node->right);
  return text + ")";
}

std::string syntax_words(const typehl *list)
{
  static const char *const names[] = {
      "char", "int", "float", "double", "void", "unsigned", "signed", "short", "long", "const",
      "volatile", "rom", "ram", "near", "far", "extern", "static", "register", "typedef", "auto",
      "overlay", "*", "[]", "()", "struct", "union", "enum", "member"};
  std::string text;
  for (const typenodehl *word = list ? list->head : nullptr; word; word = word->next) {
    if (!text.empty())
      text += " ";
    // The table is indexed by word code, so its order must follow the codes 0 to 27.
    text += word->code >= 0 && word->code <= 27 ? names[word->code] : "?";
  }
  return text;
}
