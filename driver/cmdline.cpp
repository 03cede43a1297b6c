// The compiler's command line. Most options store straight into their global
// through popt; the rest come back as codes and are handled here.
#include "driver/cmdline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <popt.h>
#include <strings.h>

#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/scan.h"
#include "object/emitter.h"
#include "optimise/opt18.h"
#include "options/options.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/errdefs.h"
#include "support/strutil.h"
#include "translate/ptrans.h"
#include "translate/trnlayer.h"
#include "treeopt/trnconstprop.h"

// Values that poptGetNextOpt returns for rows cmd_parse_args must handle itself. They have to be
// positive and distinct: negative values end the parsing loop, and popt does not return a row
// whose value is 0. POPT_ARG_VAL rows are not returned either; their value is what popt stores in
// the variable.
enum {
  CODE_HELP = 104,
  CODE_INCLUDE = 73,
  CODE_DEFINE = 68,
  CODE_ERROR_FILE = 101,
  CODE_OBJECT_FILE = 111,
  CODE_PROCESSOR = 112,
  CODE_SMALL_MODEL = 256,
  CODE_LARGE_MODEL = 257,
  CODE_OVERLAY_LOCALS = 258,
  CODE_STATIC_LOCALS = 259,
  CODE_STATIC_LOCALS_OL = 260,
  CODE_ACCESS_RAM = 261,
  CODE_NO_ACCESS_RAM = 262,
  CODE_SUPPRESS = 270,
  CODE_MESSAGE_LIST = 271,
  CODE_MESSAGE_ALL = 272,
  CODE_MESSAGE_ONE = 273,
  CODE_BASIC_BLOCKS = 274,
  CODE_AUTO_LOCALS = 275,
  CODE_BANKING_0 = 276,
  CODE_BANKING_1 = 277,
  CODE_BANKING_2 = 278,
  CODE_EXTENDED = 279,
  CODE_NO_EXTENDED = 280,
};

// ONEDASH lets a long name follow a single dash, as in -ms. HIDDEN only keeps a row off the help
// screen; the option itself still works.
#define ONEDASH POPT_ARGFLAG_ONEDASH
#define HIDDEN POPT_ARGFLAG_DOC_HIDDEN

// Storage classes and memory ranges the options choose between.
enum {
  // Three separate groups that reuse the same numbers: 101 is STATIC_CLASS, ROM_LOCATION and NEAR
  // at once. Neither the compiler nor the assertion in s_set_default_range can notice swapped
  // arguments.
  STATIC_CLASS = 101,
  OVERLAY_CLASS = 102,
  AUTO_CLASS = 103,
  RAM_LOCATION = 100,
  ROM_LOCATION = 101,
  FAR = 100,
  NEAR = 101,
};

#if KORVASH_EXTENDED_MODE
int default_ram_range = FAR;
#endif

// Null until cmd_init succeeds and again after cmd_free; the help and parsing functions test for
// that and do nothing without a context.
static poptContext s_option_context;
// Set by cmd_init and read at run time to pick option handling. The macro KORVASH_EXTENDED_MODE is
// a separate, compile-time choice that decides where the default ranges are stored.
static int s_extended_mode = 1;

// The rows as the extended-mode compiler has them; cmd_init adapts a copy
// for the non-extended one.
static const struct poptOption options_table[] = {
  {"help", '?', POPT_ARG_NONE, nullptr, CODE_HELP, "this help screen", nullptr},
  {nullptr, 'I', POPT_ARG_STRING, nullptr, CODE_INCLUDE, "Add 'path' to include path", "<path>"},
  {"extended", 0, POPT_ARG_NONE, nullptr, CODE_EXTENDED, "generate extended mode code", nullptr},
  {"no-extended", 0, POPT_ARG_NONE | HIDDEN, nullptr, CODE_NO_EXTENDED, "generate non-extended mode code", nullptr},
  {"fo", 0, POPT_ARG_STRING | ONEDASH, nullptr, CODE_OBJECT_FILE, "Object file name", "<name>"},
  {"fe", 0, POPT_ARG_STRING | ONEDASH, nullptr, CODE_ERROR_FILE, "Error file name", "<name>"},
  {nullptr, 'k', POPT_ARG_VAL, &plain_char_signed_flag, 0, "Set plain char type to unsigned char", nullptr},
  {"ls", 0, POPT_ARG_NONE | ONEDASH, &stack_multi_bank_flag, 0, "Large stack (can span multiple banks)", nullptr},
  {"ms", 0, POPT_ARG_NONE | ONEDASH, nullptr, CODE_SMALL_MODEL, "Set compiler memory model to small model (default)", nullptr},
  {"ml", 0, POPT_ARG_NONE | ONEDASH, nullptr, CODE_LARGE_MODEL, "Set compiler memory model to large model", nullptr},
  {"O+", 'O', POPT_ARG_VAL | ONEDASH, &global_optimize_flag, 1, "Enable all optimizations (default)", nullptr},
  {"O-", 0, POPT_ARG_VAL | ONEDASH, &global_optimize_flag, 0, "Disable all optimizations", nullptr},
  {"Oi+", 0, POPT_ARG_VAL | ONEDASH, &suppress_integer_promotion_flag, 0, "Enable integer promotion", nullptr},
  {"Oi-", 0, POPT_ARG_VAL | ONEDASH, &suppress_integer_promotion_flag, 1, "Disable integer promotion (default)", nullptr},
  {"Om+", 0, POPT_ARG_VAL | ONEDASH, &merge_duplicate_strings_flag, 1, "Enable duplicate string merging (default)", nullptr},
  {"Om-", 0, POPT_ARG_VAL | ONEDASH, &merge_duplicate_strings_flag, 0, "Disable duplicate string merging", nullptr},
  {"On+", 0, POPT_ARG_VAL | ONEDASH, &do_banking_optimizations, 1, "Enable banking optimizer (default)", nullptr},
  {"On-", 0, POPT_ARG_VAL | ONEDASH, &do_banking_optimizations, 0, "Disable banking optimizer", nullptr},
  {"Ou+", 0, POPT_ARG_VAL | ONEDASH, &do_unreachable_code_removal, 1, "Enable unreachable code removal (default)", nullptr},
  {"Ou-", 0, POPT_ARG_VAL | ONEDASH, &do_unreachable_code_removal, 0, "Disable unreachable code removal", nullptr},
  {"Os+", 0, POPT_ARG_VAL | ONEDASH, &do_code_straightening, 1, "Enable code straightening and loop rotation (default)", nullptr},
  {"Os-", 0, POPT_ARG_VAL | ONEDASH, &do_code_straightening, 0, "Disable code straightening and loop rotation", nullptr},
  {"Ot+", 0, POPT_ARG_VAL | ONEDASH, &do_tail_merging, 1, "Enable tail merging (default)", nullptr},
  {"Ot-", 0, POPT_ARG_VAL | ONEDASH, &do_tail_merging, 0, "Disable tail merging", nullptr},
  {"Ob+", 0, POPT_ARG_VAL | ONEDASH, &do_branch_optimizations, 1, "Enable branch optimizations (default)", nullptr},
  {"Ob-", 0, POPT_ARG_VAL | ONEDASH, &do_branch_optimizations, 0, "Disable branch optimizations", nullptr},
  {"sca", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_AUTO_LOCALS, "Enable default auto locals (default)", nullptr},
  {"scs", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_STATIC_LOCALS, "Enable default static locals", nullptr},
  {"sco", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_OVERLAY_LOCALS,
   "Enable default overlay locals (statically allocate activation records)", nullptr},
  {"Od+", 0, POPT_ARG_VAL | ONEDASH, &do_dead_code_removal, 1, "Enable dead code removal (default)", nullptr},
  {"Od-", 0, POPT_ARG_VAL | ONEDASH, &do_dead_code_removal, 0, "Disable dead code removal", nullptr},
  {"Opa+", 0, POPT_ARG_VAL | ONEDASH, &do_procedural_abstraction, 1, "Enable procedural abstraction (default)", nullptr},
  {"Opa-", 0, POPT_ARG_VAL | ONEDASH, &do_procedural_abstraction, 0, "Disable procedural abstraction", nullptr},
  {"pa", 0, POPT_ARG_INT | ONEDASH, &procedural_abstraction_count, 0,
   "Set procedural abstraction repeat count (default = 4)", "<repeat count>"},
  {"Op+", 0, POPT_ARG_VAL | ONEDASH, &do_copy_propagation, 1, "Enable copy propagation (default)", nullptr},
  {"Op-", 0, POPT_ARG_VAL | ONEDASH, &do_copy_propagation, 0, "Disable copy propagation", nullptr},
  {"Or+", 0, POPT_ARG_VAL | ONEDASH, &do_redundant_store_elimination, 1, "Enable redundant store elimination (default)", nullptr},
  {"Or-", 0, POPT_ARG_VAL | ONEDASH, &do_redundant_store_elimination, 0, "Disable redundant store elimination", nullptr},
  {"Oa+", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_ACCESS_RAM, "Enable default data in access memory", nullptr},
  {"Oa-", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_ACCESS_RAM, "Disable default data in access memory (default)", nullptr},
  {"Oc+", 0, POPT_ARG_VAL | ONEDASH, &do_constant_propagation, 1, "Enable constant propagation through locals (default)", nullptr},
  {"Oc-", 0, POPT_ARG_VAL | ONEDASH, &do_constant_propagation, 0, "Disable constant propagation through locals", nullptr},
  {"Ow+", 0, POPT_ARG_VAL | ONEDASH, &do_wreg_tracking, 1, "Enable WREG tracking (default)", nullptr},
  {"Ow-", 0, POPT_ARG_VAL | ONEDASH, &do_wreg_tracking, 0, "Disable WREG tracking", nullptr},
  {nullptr, 'p', POPT_ARG_STRING, nullptr, CODE_PROCESSOR, "Set processor (default is generic)", "<processor>"},
  {nullptr, 'D', POPT_ARG_STRING, nullptr, CODE_DEFINE, "  Define a macro", "\b<macro>[=text]"},
  {nullptr, 'w', POPT_ARG_INT, &error_level, 0, "Set warning level (default = 2)", "{ 1 | 2 | 3 }"},
  {"nw", 0, POPT_ARG_INT | ONEDASH, nullptr, CODE_SUPPRESS, "Suppress message <n>", "<n>"},
  {"verbose", 0, POPT_ARG_NONE | ONEDASH, &verbose, 0, "Operate verbosely (show banner and other information)", nullptr},
  {"help-message-list", 0, POPT_ARG_NONE, nullptr, CODE_MESSAGE_LIST, "Display a list of all diagnostic messages", nullptr},
  {"help-message-all", 0, POPT_ARG_NONE, nullptr, CODE_MESSAGE_ALL, "Display help for all diagnostic messages", nullptr},
  {"help-message", 0, POPT_ARG_INT, nullptr, CODE_MESSAGE_ONE, "Display help on diagnostic number <n>", "<n>"},
  {"help-config", 0, POPT_ARG_NONE, &show_pragma_config_help, 0,
   "Display the configuration settings available for the device selected on the command line", nullptr},
  {nullptr, 'l', POPT_ARG_NONE | HIDDEN, &debug_trans_flag, 0, "Debug translator", nullptr},
  {"bs", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, &stack_multi_bank_flag, 0, "Large stack (can span multiple banks)", nullptr},
  {"lfsr", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, &lfsr_valid, 0, "Enable LFSR code generation", nullptr},
  {nullptr, 'x', POPT_ARG_NONE | HIDDEN, &debug_code_gen_flag, 0, "Dump code generator trees", nullptr},
  {nullptr, 's', POPT_ARG_NONE | HIDDEN, &emit_assembly_flag, 0, "Generate assembly source", nullptr},
  {"Oi", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &suppress_integer_promotion_flag, 0, "Enable integer promotion", nullptr},
  {"Om", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &merge_duplicate_strings_flag, 1, "Enable duplicate string merging (default)", nullptr},
  {"On", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_banking_optimizations, 1, "Enable banking optimizer (default)", nullptr},
  {"On0", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_BANKING_0, "Set banking optimizer level", nullptr},
  {"On1", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_BANKING_1, "Set banking optimizer level", nullptr},
  {"On2", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_BANKING_2, "Set banking optimizer level (default)", nullptr},
  {"Ou", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_unreachable_code_removal, 1, "Enable unreachable code removal (default)", nullptr},
  {"Os", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_code_straightening, 1, "Enable code straightening and loop rotation (default)", nullptr},
  {"Ot", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_tail_merging, 1, "Enable tail merging (default)", nullptr},
  {"Ob", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_branch_optimizations, 1, "Enable branch optimizations (default)", nullptr},
  {"Ol", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_STATIC_LOCALS_OL, "Enable default static locals", nullptr},
  {"Ol+", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_STATIC_LOCALS_OL, "Enable default static locals", nullptr},
  {"Ol-", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_STATIC_LOCALS_OL, "Disable default static locals (default)", nullptr},
  {"Od", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_dead_code_removal, 1, "Enable dead code removal", nullptr},
  {"Opa", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_procedural_abstraction, 1, "Enable procedural abstraction", nullptr},
  {"topa", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, &dump_procedural_abstraction, 0, "Dump procedural abstraction information", nullptr},
  {"Op", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_copy_propagation, 1, "Enable copy propagation", nullptr},
  {"Or", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_redundant_store_elimination, 1, "Enable redundant store elimination", nullptr},
  {"Oa", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_ACCESS_RAM, "Enable default data in access memory", nullptr},
  {"Ow", 0, POPT_ARG_VAL | ONEDASH | HIDDEN, &do_wreg_tracking, 1, "Enable WREG tracking (default)", nullptr},
  {nullptr, 'E', POPT_ARG_NONE | HIDDEN, &preprocess_only, 0, "Stop after preprocessing", nullptr},
  {nullptr, 'v', POPT_ARG_NONE | HIDDEN, &dump_version_only, 0, "Display version and exit", nullptr},
  {"tob", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, nullptr, CODE_BASIC_BLOCKS, "Dump basic blocks", nullptr},
  {"tp", 0, POPT_ARG_NONE | ONEDASH | HIDDEN, &dump_preprocessor_cmd_line, 0, "Dump the pre-processor command line", nullptr},
  {nullptr, 'h', POPT_ARG_NONE | HIDDEN, nullptr, CODE_HELP, "this help screen", nullptr},
  POPT_TABLEEND
};

// The table popt really reads. It has static storage because popt keeps a pointer to it as long as
// the context lives, and it has exactly the size of options_table because s_build_table moves and
// edits rows but never adds or drops one.
static struct poptOption s_table[sizeof options_table / sizeof options_table[0]];

// Rows with only a short name, and the end marker, have a null longName, which must not reach
// strcmp.
static bool s_named(const struct poptOption &row, const char *name)
{
  return row.longName != nullptr && strcmp(row.longName, name) == 0;
}

// The non-extended compiler shows the storage-class and access-memory rows,
// gives -Oa- and -Ol/-Ol+ their own codes, and lists the mode options right
// after -p instead of after -I.
static void s_build_table(int extended_mode)
{
  // Counts the POPT_TABLEEND row too, so both ways of building the table copy the terminator that
  // popt needs to stop at.
  const size_t rows = sizeof options_table / sizeof options_table[0];
  if (extended_mode) {
    memcpy(s_table, options_table, sizeof s_table);
    return;
  }
  // Two passes: the first collects the mode rows, the second leaves them out at their old place
  // and inserts them after the -p row. Renaming either option in options_table breaks the match
  // and trips the assertion on modes.
  struct poptOption mode_rows[2];
  size_t modes = 0, out = 0;
  for (size_t i = 0; i < rows; ++i)
    if (s_named(options_table[i], "extended") || s_named(options_table[i], "no-extended"))
      mode_rows[modes++] = options_table[i];
  KORVASH_ASSERT(modes == 2);
  for (size_t i = 0; i < rows; ++i) {
    // Works on a copy, since options_table is constant and has to keep the extended-mode form.
    struct poptOption row = options_table[i];
    if (s_named(row, "extended") || s_named(row, "no-extended"))
      continue;
    if (s_named(row, "sca") || s_named(row, "scs") || s_named(row, "sco") || s_named(row, "Oa+") ||
        s_named(row, "Oa-"))
      row.argInfo &= ~HIDDEN;
    // In options_table -Oa+ and -Oa- share one code, which is enough when both are merely ignored.
    // Here they have opposite effects, so -Oa- needs a code of its own.
    if (s_named(row, "Oa-"))
      row.val = CODE_NO_ACCESS_RAM;
    // After this only -Ol- still returns CODE_STATIC_LOCALS_OL, and s_change_storage_class relies
    // on that: its default branch treats the code as a return to auto.
    if (s_named(row, "Ol") || s_named(row, "Ol+"))
      row.val = CODE_STATIC_LOCALS;
    s_table[out++] = row;
    // The processor row has no long name and is recognised by its letter. Rows after it shift back
    // to their old positions, since two rows were skipped earlier and two go in here.
    if (row.longName == nullptr && row.shortName == 'p')
      for (size_t m = 0; m < modes; ++m) {
        s_table[out] = mode_rows[m];
        // --no-extended is hidden in options_table, so the flag is cleared to list both mode
        // options in the help.
        s_table[out++].argInfo &= ~HIDDEN;
      }
  }
  // Two rows skipped and two inserted must balance. If the -p row were missing, out would end two
  // short and the mode options would be lost.
  KORVASH_ASSERT(out == rows);
}

// Must run before the other cmd_ functions can do anything. The table is built first because popt
// reads it through the context. Returns 1, or 0 when popt gives no context. With flags 0, popt
// takes argv[0] as the program name and does not parse it.
int cmd_init(int argc, const char **argv, int extended_mode)
{
  s_extended_mode = extended_mode;
  s_build_table(extended_mode);
  s_option_context = poptGetContext(nullptr, argc, argv, s_table, 0);
  if (s_option_context == nullptr)
    return 0;
  poptSetOtherOptionHelp(s_option_context, "[options] file [options]");
  return 1;
}

void cmd_show_help(void)
{
  if (s_option_context == nullptr)
    return;
  printf("C grammar: ANSI C (C90) with the Zelt18 extensions, parsed by a Berkeley yacc parser.\n");
  poptPrintHelp(s_option_context, stdout, 0);
}

// Releases the strings that cmd_parse_args stored for -I and -D, and the popt context. Pointers,
// counts and context are all reset, so a second call finds nothing to free. The object and error
// file names are not released here.
void cmd_free(void)
{
  for (int i = 0; i < num_includes; ++i) {
    free(includes[i]);
    includes[i] = nullptr;
  }
  for (int i = 0; i < num_defines; ++i) {
    free(command_line_defines[i]);
    command_line_defines[i] = nullptr;
  }
  num_includes = 0;
  num_defines = 0;
  if (s_option_context != nullptr)
    poptFreeContext(s_option_context);
  s_option_context = nullptr;
}

// "%s:  %s\n" with the option popt was looking at and the text.
static void s_option_message(const char *text)
{
  // NOALIAS asks for the option as popt found it, not the alias it may have come from. A null
  // answer is printed as an empty string, because %s must not get a null pointer.
  const char *option = poptBadOption(s_option_context, POPT_BADOPTION_NOALIAS);
  printf("%s:  %s\n", option ? option : "", text);
}

// Reads the whole text as a C integer (any base prefix); false when it is not one.
static bool s_read_number(const char *text, long *value)
{
  // strtol would turn an empty text into 0 without an error, so it is refused beforehand.
  if (text == nullptr || *text == '\0')
    return false;
  char *end;
  // strtol reports overflow only through errno and never clears it, so an old value would make a
  // good number fail. Base 0 reads 0x10 as 16 and 010 as 8. Text after the digits, as in 12a,
  // leaves end short of the terminator and is refused.
  errno = 0;
  *value = strtol(text, &end, 0);
  return *end == '\0' && errno == 0;
}

// Stores a heap string in one of the fixed tables of at most 128 entries.
static bool s_store(char **table, int *count, int limit, char *text, const char *what)
{
  // Takes ownership of text in either case: it goes into the table, or is freed here when the
  // table is full. The caller must not use or free it afterwards.
  if (*count >= limit) {
    printf("Too many %s options: at most %d are allowed\n", what, limit);
    free(text);
    return false;
  }
  table[(*count)++] = text;
  return true;
}

static char *s_quoted(const char *text)
{
  size_t length = strlen(text);
  // Three bytes more than the text: two quotes and the terminator. The text abc takes 6 bytes. The
  // result belongs to the caller, which hands it to s_store.
  char *quoted = (char *)malloc(length + 3);
  KORVASH_ASSERT(quoted != nullptr);
  quoted[0] = '"';
  memcpy(quoted + 1, text, length);
  quoted[length + 1] = '"';
  quoted[length + 2] = '\0';
  return quoted;
}

static char *s_copy(const char *text)
{
  char *copy = strdup(text);
  KORVASH_ASSERT(copy != nullptr);
  return copy;
}

// -p: the named device must exist (and, for the extended-mode compiler, run
// the extended instruction set); the generic core name keeps the generic
// processor.
static signed char s_set_processor(const char *argument, signed char result)
{
  // convertVornProcName compares the whole name and trims nothing, so the name is stripped first,
  // on a private copy that leaves the argument alone.
  char *name = s_copy(argument);
  strstrip(name);
  // Set before the lookup, so it records that -p was given even when the name turns out to be
  // unknown.
  processor_specified_on_cmdline = 1;
  // On success the lookup stores straight into the global processor; on failure it leaves it
  // alone. The device's mode can therefore be tested only after this call. Letter case does not
  // matter.
  if (convertVornProcName(name, &processor)) {
    generic_processor_flag = 0;
    if (s_extended_mode && !supports_extended_mode(processor)) {
      printf("Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n");
      result = 0;
    }
  } else if (strcasecmp(name, "ZELTCORE") != 0) {
    generic_processor_flag = 0;
    printf("Unknown processor '%s'\n", name);
    result = 0;
  }
  free(name);
  return result;
}

// -nw: numbers from 1200 up are suppressed in the reporter and passed on to
// the preprocessor.
static void s_suppress(const char *argument)
{
  long number;
  // The -nw row names no variable for popt to fill, so the number is read here from the argument
  // text. A bad number or one that is too low is reported and skipped, but does not change the
  // result of the parsing.
  if (!s_read_number(argument, &number)) {
    s_option_message(poptStrerror(POPT_ERROR_BADNUMBER));
    return;
  }
  if (number <= 1199) {
    s_option_message("error messages cannot be suppressed\n");
    return;
  }
  // The longest piece fits easily: 19 characters of option text, up to 19 digits of a 64-bit
  // number, a space and the terminator make 40 bytes.
  char piece[64];
  snprintf(piece, sizeof piece, "--suppress-message=%ld ", number);
  // The space at the end of each piece separates it from the next one, so -nw can be repeated. The
  // returned pointer replaces the old one, because the string may move as it grows.
  suppress_message_option = strcatdyn(suppress_message_option, piece);
  suppress_message((int)number);
}

// The texts of the options that the extended-mode compiler ignores.
static const char *s_ignored_text(int code)
{
  switch (code) {
  case CODE_OVERLAY_LOCALS:
    return "Warning [2025] default overlay locals is unsupported in extended mode, -sco ignored\n";
  case CODE_STATIC_LOCALS:
    return "Warning [2026] default static locals is unsupported in extended mode, -scs ignored\n";
  case CODE_STATIC_LOCALS_OL:
    return "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n";
  case CODE_AUTO_LOCALS:
    return "Warning [2027] default auto locals is redundant in extended mode, -sca ignored\n";
  // Stands for both access-memory codes. Each text carries its own newline, so the caller prints
  // it as it is.
  default:
    return "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n";
  }
}

// The default class of locals after one storage-class option: overlay wins
// over static and static over auto, whatever the order; -Ol- makes static
// auto again. A choice that gives way to the current class is told.
static void s_change_storage_class(int code)
{
  // The rank is kept by comparing with the class chosen so far. With -scs -sca static stays and a
  // warning follows; with -sca -scs auto gives way to static silently.
  int current = default_local_storage_class;
  KORVASH_ASSERT(current == AUTO_CLASS || current == STATIC_CLASS || current == OVERLAY_CLASS);
  const char *warning = nullptr;
  switch (code) {
  case CODE_AUTO_LOCALS:
    if (current == STATIC_CLASS)
      warning = "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'";
    else if (current == OVERLAY_CLASS)
      warning = "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'";
    break;
  case CODE_STATIC_LOCALS:
    if (current == OVERLAY_CLASS)
      warning = "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'";
    else
      default_local_storage_class = STATIC_CLASS;
    break;
  case CODE_OVERLAY_LOCALS:
    if (current == STATIC_CLASS)
      warning = "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'";
    // Stored without a condition, because overlay ranks highest; the test before it only decides
    // about the warning.
    default_local_storage_class = OVERLAY_CLASS;
    break;
  default:  // -Ol-
    // Only static is undone. An overlay choice survives -Ol- and no warning is given.
    if (current == STATIC_CLASS)
      default_local_storage_class = AUTO_CLASS;
    break;
  }
  if (warning != nullptr)
    printf("%s\n", warning);
}

// The default range of unqualified data in one memory.
static void s_set_default_range(int location, int range)
{
  KORVASH_ASSERT(location == RAM_LOCATION || location == ROM_LOCATION);
#if KORVASH_EXTENDED_MODE
  // In this build the RAM default lives in default_ram_range, defined in this file, while the ROM
  // default goes through its own setter.
  if (location == ROM_LOCATION)
    set_default_rom_range(range);
  else
    default_ram_range = range;
#else
  // Translation reads both defaults (types, sections, string literals).
  set_default_range(location, range);
#endif
}

// Checks that only make sense once every option has been read.
static signed char s_final_checks(signed char result)
{
  // These variables are filled by popt directly, and a later option may replace an earlier value,
  // so they can be judged only after the loop. A failure returns 0 even where result was -1.
  if (error_level < 1 || error_level > 3) {
    printf("Warning level must be 1, 2, or 3\n");
    return 0;
  }
  // Only a negative count fails. A count of 0 is accepted, and the line printed for it is a notice
  // that leaves result as it was.
  if (procedural_abstraction_count < 0) {
    printf("Procedural abstraction repeat count must be greater than 0\n");
    return 0;
  }
  if (procedural_abstraction_count == 0)
    printf("-pa=0 specified; disabling procedural abstraction\n");
  return result;
}

// Reads all options, then the file names. The result is 1 to go on, 0 after an error and -1 after
// an option that only prints help or messages. Most errors do not stop the loop, so one run can
// report several.
signed char cmd_parse_args(void)
{
  if (s_option_context == nullptr)
    return 0;
  signed char result = 1;
  int code;
  // popt returns -1 at the end of the options and a lower value for an error. Options that store
  // into a variable are handled inside this call and never reach the switch.
  while ((code = poptGetNextOpt(s_option_context)) >= 0) {
    // The text is allocated by popt and belongs to this loop, or is null for an option without an
    // argument. It is freed after the switch, so a case that keeps the text must copy it or take
    // it over.
    char *argument = poptGetOptArg(s_option_context);
    switch (code) {
    case CODE_HELP:
      cmd_show_help();
      result = -1;
      break;
    case CODE_INCLUDE:
      // The path is stored inside double quotes, unlike a -D text, which is stored as given. Both
      // are new strings, so freeing argument later does not touch them.
      if (!s_store(includes, &num_includes, MAX_INCLUDES, s_quoted(argument), "-I"))
        result = 0;
      break;
    case CODE_DEFINE:
      if (!s_store(command_line_defines, &num_defines, MAX_DEFINES, s_copy(argument), "-D"))
        result = 0;
      break;
    case CODE_ERROR_FILE:
      // With a repeated option the last name wins and the earlier one is freed, so the global must
      // hold null or a heap string. Setting argument to null hands the text over; without it the
      // free after the switch would leave the global dangling.
      free(_error_file_name);
      _error_file_name = argument;
      argument = nullptr;
      break;
    case CODE_OBJECT_FILE:
      free(_object_file_name);
      _object_file_name = argument;
      argument = nullptr;
      break;
    case CODE_PROCESSOR:
      result = s_set_processor(argument, result);
      break;
    case CODE_SMALL_MODEL:
      // The ROM range and memory_model are set together and must agree: NEAR with 0, FAR with 3.
      // When -ms and -ml are both given, the last one decides.
      s_set_default_range(ROM_LOCATION, NEAR);
      memory_model = 0;
      break;
    case CODE_LARGE_MODEL:
      s_set_default_range(ROM_LOCATION, FAR);
      memory_model = 3;
      break;
    case CODE_OVERLAY_LOCALS:
    case CODE_STATIC_LOCALS:
    case CODE_STATIC_LOCALS_OL:
    case CODE_AUTO_LOCALS:
      // The warning in extended mode leaves result alone, so such an option does not stop the
      // compilation.
      if (s_extended_mode)
        printf("%s", s_ignored_text(code));
      else
        s_change_storage_class(code);
      break;
    case CODE_ACCESS_RAM:
    case CODE_NO_ACCESS_RAM:
      // Outside extended mode -Oa and -Oa+ make unqualified RAM data NEAR and -Oa- makes it FAR.
      if (s_extended_mode)
        printf("%s", s_ignored_text(code));
      else
        s_set_default_range(RAM_LOCATION, code == CODE_ACCESS_RAM ? NEAR : FAR);
      break;
    case CODE_SUPPRESS:
      s_suppress(argument);
      break;
    case CODE_MESSAGE_LIST:
      show_message_list();
      result = -1;
      break;
    case CODE_MESSAGE_ALL:
      // 0 asks for the help on all messages, so --help-message with the number 0 makes the same
      // call.
      show_message_help(0);
      result = -1;
      break;
    case CODE_MESSAGE_ONE: {
      long number;
      if (s_read_number(argument, &number)) {
        show_message_help((int)number);
        result = -1;
      } else {
        // Unlike a bad -nw number, this one fails the command line.
        s_option_message(poptStrerror(POPT_ERROR_BADNUMBER));
        result = 0;
      }
      break;
    }
    case CODE_BASIC_BLOCKS:
      dump_assembly_level_basic_blocks = 1;
      break;
    case CODE_BANKING_0:
      // The old levels still work after the message: level 0 acts as -On-, and levels 1 and 2 both
      // act as -On+.
      s_option_message("Option has been deprecated.  Please use -On-.");
      do_banking_optimizations = 0;
      break;
    case CODE_BANKING_1:
    case CODE_BANKING_2:
      s_option_message("Option has been deprecated.  Please use -On+.");
      do_banking_optimizations = 1;
      break;
    case CODE_EXTENDED:
      // Accepted without any effect when it matches the mode the compiler was started in; the
      // option cannot switch modes.
      if (!s_extended_mode) {
        printf("Fatal [103] --extended cannot be specified to the non-extended mode compiler\n");
        result = 0;
      }
      break;
    case CODE_NO_EXTENDED:
      if (s_extended_mode) {
        printf("Fatal [102] --no-extended cannot be specified to the extended mode compiler\n");
        result = 0;
      }
      break;
    // A row added to options_table with a new code but no case here ends up in this branch. The
    // negated string is always false, so the assertion fires and shows the text.
    default:
      printf("Unhandled argument\n");
      KORVASH_ASSERT(!"option code");
    }
    // Does nothing for options without an argument and for names that were handed over, since both
    // leave a null pointer.
    free(argument);
  }
  // A value below -1 means popt stopped at an option it could not read, such as an unknown one.
  // The options after it are not parsed, so the final checks are left out and the result is 0.
  if (code < -1) {
    s_option_message(poptStrerror(code));
    result = 0;
  } else {
    result = s_final_checks(result);
  }
  // The first word that is no option is the source file. It is null when there is none, which is
  // not reported here. The pointer is stored without a copy and is fetched even after a failed
  // option.
  _source_file_name = poptGetArg(s_option_context);
  // Every further name is kept (the first MAX_EXTRA_SOURCES): one is enough to
  // fail the compilation.
  while (const char *extra = poptGetArg(s_option_context))
    if (num_extra_source_files < MAX_EXTRA_SOURCES)
      extra_source_file_names[num_extra_source_files++] = extra;
  return result;
}
