// #line markers and pragma lines, read token by token from the lexer in its
// directive mode. The section and interrupt pragmas and #pragma config fill
// the record that the lexer turns into a PRAGMA token; "varlocate" goes to
// the optimiser at once; list control is accepted and ignored.
#include "frontend/pragma.h"

#include <cstdlib>
#include <cstring>

#include "frontend/cparse.h"
#include "frontend/cparse_tokens.h"
#include "frontend/pragma_config.h"
#include "frontend/scan.h"
#include "frontend/symtbl.h"
#include "frontend/varlocate.h"
#include "options/options.h"
#include "platform/path.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/hash.h"
#include "support/list.h"

int yylookahead = -1;

void advance(void) { yylookahead = yylex(); }

int match(int token)
{
  if (yylookahead == -1)
    advance();
  return yylookahead == token;
}

void resetlookahead(void) { yylookahead = -1; }


// Whether the lexer gave the token a heap copy of its text.
static int s_token_has_text(int token)
{
  return token == IDENTIFIER || token == TYPE_NAME || token == ASM_LABEL || token == KW_SIZEOF ||
         (token >= KW_TYPEDEF && token <= KW_OVERLAY && token != ELLIPSIS) ||
         (token >= KW_NEAR && token <= KW_ROM);
}

// Frees what the lookahead token's value owns.
static void s_free_lookahead_value(void)
{
  if (yylookahead == STRING_LITERAL) {
    free(yylval.string.bytes);
  } else if (yylookahead == ASM_MNEMONIC) {
    free(yylval.mnemonic.text);
    free(yylval.mnemonic.pos.file);
  } else if (s_token_has_text(yylookahead)) {
    free(yylval.text);
  }
}

// Consumes the lookahead token, freeing its value.
static void s_drop(void)
{
  if (yylookahead != -1)
    s_free_lookahead_value();
  resetlookahead();
}

// Consumes the lookahead token and hands over its heap text (identifiers).
static char *s_take_text(void)
{
  char *text = yylval.text;
  resetlookahead();
  return text;
}

// Consumes the lookahead string constant and hands over its characters,
// without the quotes.
static char *s_take_string(void)
{
  char *bytes = yylval.string.bytes;
  resetlookahead();
  return bytes;
}

// The lookahead token, read first when empty.
static int s_peek(void)
{
  if (yylookahead == -1)
    advance();
  return yylookahead;
}

static int s_at_end_of_line(void) { return match('\n') || match(0); }

// Whether the lookahead is the identifier word.
static int s_match_word(const char *word)
{
  return match(IDENTIFIER) && strcmp(yytext, word) == 0;
}

// Reads up to the end of the directive's line (or of the input).
static void s_skip_line(void)
{
  while (!s_at_end_of_line())
    s_drop();
  resetlookahead();
}

// Records the current file once, by its full path, in order of appearance;
// a file whose full path does not fit is reported and not recorded.
static void s_record_dependent_file(void)
{
  char path[_MAX_PATH];
  if (!sym_full_path(path, yyfilename))
    return;
  char *key = path;
  if (hash_find(dependent_file_hash, &key) != nullptr)
    return;
  char **current_file = static_cast<char **>(list_append(dependent_file_list));
  KORVASH_ASSERT(current_file);
  *current_file = strdup(path);
  KORVASH_ASSERT(*current_file);
  char *copy = strdup(path);
  KORVASH_ASSERT(copy);
  void *slot = hash_add(dependent_file_hash, &copy);
  KORVASH_ASSERT(slot);
}

void line_directive(void)
{
  if (!match(CONSTANT)) {
    post_error(1016);
    s_skip_line();
    return;
  }
  // A line number is never negative: a marker past 2147483647 names that line.
  yylineno = (long)get_unsigned_constant_value(yylval.constant) - 1;
  resetlookahead();
  if (match(STRING_LITERAL)) {
    // The name is copied as written; one that does not fit keeps the old name.
    if (yylval.string.length >= ERROR_FILENAME_MAX) {
      post_error(1042, "#line");
    } else {
      memcpy(yyfilename, yylval.string.bytes, yylval.string.length);
      yyfilename[yylval.string.length] = '\0';
    }
    free(yylval.string.bytes);
    resetlookahead();
  }
  if (!match('\n') && !match(0)) {
    post_error(1020, "#line");
    s_skip_line();
    return;
  }
  resetlookahead();
  s_record_dependent_file();
}

// Register names that the compiler saves itself.
static const char *const protectedlocs[] = {
    "FSR0", "FSR0L", "FSR0H", "FSR1", "FSR1L", "FSR1H", "FSR2",
    "FSR2L", "FSR2H", "PCL", "STATUS", "WREG", "BSR",
};

static int s_is_protected(const char *name)
{
  for (const char *location : protectedlocs)
    if (strcmp(location, name) == 0)
      return 1;
  return 0;
}

// Frees the heap words of a record that yields no token.
static void s_discard_record(pragma_record *record)
{
  free(reinterpret_cast<char *>(record->word[2]));
  if (record->word[0] == PRAGMA_SECTION) {
    free(reinterpret_cast<char *>(record->word[4]));
  } else if (record->word[0] == PRAGMA_INTERRUPT) {
    free(reinterpret_cast<char *>(record->word[3]));
    free(reinterpret_cast<char *>(record->word[4]));
    pragma_save_item *item = reinterpret_cast<pragma_save_item *>(record->word[6]);
    while (item != nullptr) {
      pragma_save_item *next = item->next;
      free(item->name);
      free(item);
      item = next;
    }
  }
  memset(record, 0, sizeof *record);
}

// An integer constant's value, as strtol reads its text (base 0).
static long s_constant_value(void) { return strtol(yytext, nullptr, 0); }

// code, idata, udata, romdata NAME-less or [overlay] [access] NAME [= ADDRESS].
static int s_section_pragma(pragma_record *record, int kind)
{
  record->word[0] = PRAGMA_SECTION;
  record->word[3] = kind;
  int overlay = 0, access = 0;
  for (;;) {
    int *attribute = match(KW_OVERLAY) ? &overlay : s_match_word("access") ? &access : nullptr;
    if (attribute == nullptr)
      break;
    if (*attribute)
      post_error(1014, yytext);
    *attribute = 1;
    s_drop();
  }
  if (s_at_end_of_line() && !overlay && !access) {
    resetlookahead();
    return 1;
  }
  if (!match(IDENTIFIER)) {
    post_error(1013);
    s_skip_line();
    return 0;
  }
  record->word[4] = reinterpret_cast<intptr_t>(s_take_text());
  record->word[5] = overlay;
  record->word[6] = 0;
  record->word[7] = access;
  if (match('=')) {
    s_drop();
    if (!match(CONSTANT)) {
      post_error(1013);
      s_skip_line();
      return 0;
    }
    record->word[8] = 1;
    record->word[9] = s_constant_value();
    s_drop();
  }
  if (!s_at_end_of_line()) {
    post_error(1013);
    s_skip_line();
    return 0;
  }
  resetlookahead();
  return 1;
}

static void s_push_save_item(pragma_record *record, int kind, char *name)
{
  pragma_save_item *item = static_cast<pragma_save_item *>(calloc(1, sizeof(pragma_save_item)));
  if (item == nullptr)
    post_error(101);
  item->kind = kind;
  item->name = name;
  item->next = reinterpret_cast<pragma_save_item *>(record->word[6]);
  record->word[6] = reinterpret_cast<intptr_t>(item);
}

// section ( "NAME" ): the item, or 0 after error 1002.
static int s_save_section(pragma_record *record)
{
  if (!match('(')) {
    post_error(1002, "(");
    return 0;
  }
  s_drop();
  if (!match(STRING_LITERAL)) {
    post_error(1002, "string constant");
    return 0;
  }
  char *sname = s_take_string();
  KORVASH_ASSERT(sname);
  if (!match(')')) {
    free(sname);
    post_error(1002, ")");
    return 0;
  }
  s_drop();
  s_push_save_item(record, SAVE_SECTION, sname);
  return 1;
}

// The items of save= : 1 when the list ended well or with error 1002 (the
// caller then checks the end of the line), 0 after error 1017.
static int s_save_list(pragma_record *record)
{
  for (;;) {
    if (!match(IDENTIFIER)) {
      post_error(1017);
      return 0;
    }
    if (s_match_word("section")) {
      s_drop();
      if (!s_save_section(record))
        return 1;
    } else if (s_is_protected(yytext)) {
      post_error(1019, yytext);
      s_drop();
    } else {
      s_push_save_item(record, SAVE_SYMBOL, s_take_text());
    }
    if (!match(','))
      return 1;
    s_drop();
  }
}

// interrupt|interruptlow FUNCTION [TMPSECTION] [save = ITEM {, ITEM}].
static int s_interrupt_pragma(pragma_record *record, int high_priority)
{
  record->word[5] = high_priority;
  if (!match(IDENTIFIER)) {
    post_error(1018);
    s_skip_line();
    return 0;
  }
  record->word[0] = PRAGMA_INTERRUPT;
  record->word[3] = reinterpret_cast<intptr_t>(s_take_text());
  if (match(IDENTIFIER) && !s_match_word("save"))
    record->word[4] = reinterpret_cast<intptr_t>(s_take_text());
  if (s_match_word("save")) {
    s_drop();
    if (match('=')) {
      s_drop();
      if (!s_save_list(record)) {
        s_skip_line();
        return 1;
      }
    } else if (!s_at_end_of_line()) {
      post_error(1002, "=");
    }
  }
  if (!s_at_end_of_line()) {
    post_error(1020, "interrupt");
    s_skip_line();
    return 0;
  }
  resetlookahead();
  return 1;
}

// varlocate BANK NAME {, NAME} or varlocate "SECTION" NAME {, NAME}.
static void s_varlocate_pragma(void)
{
  long bank = -1;
  char *section = nullptr;
  if (match(CONSTANT)) {
    bank = s_constant_value();
    s_drop();
    if (bank < 0 || bank > 255) {
      post_error(1013);
      s_skip_line();
      return;
    }
  } else if (match(STRING_LITERAL)) {
    section = s_take_string();
  } else {
    post_error(1013);
    s_skip_line();
    return;
  }
  for (;;) {
    if (!match(IDENTIFIER))
      break;
    if (section != nullptr)
      varlocate_section(yytext, section);
    else
      varlocate_bank(yytext, static_cast<int>(bank));
    s_drop();
    if (!match(',')) {
      if (s_at_end_of_line()) {
        resetlookahead();
        free(section);
        return;
      }
      break;
    }
    s_drop();
  }
  post_error(1013);
  s_skip_line();
  free(section);
}

// The setting named by the text, as a new pair; null when the device has no
// such setting.
static config_assignment *s_locate_setting(const char *name)
{
  for (int b = 0; b < number_of_config_bytes; ++b)
    for (const config_setting *setting = config_bytes[b].settings; setting->name; ++setting)
      if (strcmp(setting->name, name) == 0) {
        config_assignment *choice = pragma_config_new_assignment();
        choice->byte = &config_bytes[b];
        choice->setting = setting;
        return choice;
      }
  return nullptr;
}

// Finds the setting's value named by the text; whether there is one.
static int s_locate_value(config_assignment *choice, const char *name)
{
  for (const config_setting_value *value = choice->setting->values; value->name; ++value)
    if (strcmp(value->name, name) == 0) {
      choice->value = value;
      return 1;
    }
  return 0;
}

// SETTING = VALUE {, SETTING = VALUE}: 1 when every pair was accepted, the
// pairs in word 3 from the last to the first.
static int s_parse_pragma_config(pragma_record *record)
{
  config_assignment *choices = nullptr;
  for (;;) {
    s_peek();
    config_assignment *choice = s_locate_setting(yytext);
    if (choice == nullptr) {
      post_error(1224, yytext);
      break;
    }
    s_drop();
    if (!match('=')) {
      post_error(1002, "=");
      break;
    }
    s_drop();
    s_peek();
    if (!s_locate_value(choice, yytext)) {
      post_error(1225, yytext, choice->setting->name);
      break;
    }
    s_drop();
    if (!match(',') && !s_at_end_of_line()) {
      post_error(1002, ",");
      break;
    }
    choice->next = choices;
    choices = choice;
    if (s_at_end_of_line()) {
      resetlookahead();
      record->word[3] = reinterpret_cast<intptr_t>(choices);
      return 1;
    }
    s_drop();
  }
  s_skip_line();
  return 0;
}

// Dispatches on the pragma's name; 1 when the record is to become a token.
static int s_dispatch(pragma_record *record, const char *name)
{
  if (strcmp(name, "list") == 0 || strcmp(name, "nolist") == 0) {
    s_skip_line();
    return 0;
  }
  static const struct {
    const char *name;
    int kind;
  } sections[] = {{"code", PRAGMA_CODE}, {"idata", PRAGMA_IDATA}, {"udata", PRAGMA_UDATA},
                  {"romdata", PRAGMA_ROMDATA}};
  for (const auto &section : sections)
    if (strcmp(name, section.name) == 0)
      return s_section_pragma(record, section.kind);
  if (strcmp(name, "interrupt") == 0 || strcmp(name, "interruptlow") == 0)
    return s_interrupt_pragma(record, strcmp(name, "interrupt") == 0);
  if (strcmp(name, "varlocate") == 0) {
    s_varlocate_pragma();
    return 0;
  }
  if (strcmp(name, "config") == 0) {
    if (generic_processor_flag) {
      post_error(1227);
      s_skip_line();
      return 0;
    }
    record->word[0] = PRAGMA_CONFIG;
    return s_parse_pragma_config(record);
  }
  post_error(2002, name);
  s_skip_line();
  return 0;
}

int pragma_directive(pragma_record *record)
{
  memset(record, 0, sizeof *record);
  record->word[1] = yylineno;
  char *file = strdup(yyfilename);
  KORVASH_ASSERT(file);
  record->word[2] = reinterpret_cast<intptr_t>(file);
  if (!match(IDENTIFIER)) {
    s_skip_line();
    s_discard_record(record);
    return 0;
  }
  char *name = s_take_text();
  int produced = s_dispatch(record, name);
  free(name);
  if (!produced)
    s_discard_record(record);
  resetlookahead();
  return produced;
}
