// The compiler's main road: options, file names, the preprocessor, then the
// phases of one compilation under one abort point. korvash-extended and
// korvash-traditional are both built from this file; they differ in the mode
// macro given to the preprocessor and in the mode handed to the options.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "device/teshproc.h"
#include "driver/cmdline.h"
#include "driver/main.h"
#include "driver/preprocess.h"
#include "frontend/cparse.h"
#include "frontend/interhl.h"
#include "frontend/pragma_config.h"
#include "frontend/scan.h"
#include "ir/pcodell.h"
#include "object/emitcut.h"
#include "object/emitter.h"
#include "optimise/opt18.h"
#include "platform/path.h"
#include "platform/process.h"
#include "select/gendriver.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/heap.h"
#include "support/memguard.h"
#include "support/stackguard.h"
#include "translate/ptrans.h"
#include "treeopt/treepasses.h"
#include "treeopt/trnconstprop.h"

#ifndef KORVASH_EXTENDED_MODE
#error "KORVASH_EXTENDED_MODE must be 1 (korvash-extended) or 0 (korvash-traditional)"
#endif

#if KORVASH_EXTENDED_MODE
static const char s_mode_macro[] = "-d__EXTENDED18__";
#else
static const char s_mode_macro[] = "-d__TRADITIONAL18__";
#endif

// Whether name is a regular file that holds text.
static bool s_holds_text(const char *name)
{
  struct stat status;
  return stat(name, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

// The preprocessor lies beside the running executable.
static std::string s_preprocessor_path(void)
{
  char directory[FILE_NAME_MAX];
  if (platform_program_dir(directory, sizeof directory) != 0)
    return std::string();
  return std::string(directory) + "/prelvash";
}

// Runs the preprocessor on the source; exits when it cannot run or fails.
static void s_preprocess(void)
{
  std::string program = s_preprocessor_path();
  if (program.empty()) {
    printf("Error executing prelvash.  File or path is not found\n");
    exit(1);
  }
  char **argv = preprocessor_build_argv(program.c_str(), s_mode_macro);
  if (dump_preprocessor_cmd_line)
    preprocessor_dump(program.c_str(), argv);
  int status = preprocessor_run(program.c_str(), argv);
  preprocessor_free_argv(argv);
  free(suppress_message_option);
  suppress_message_option = nullptr;
  if (status != 0) {
    // A failed run may have left a partial .i file.
    _unlink(pfile);
    exit(1);
  }
}

// The phases of one compilation; each runs only while no error was counted.
static void s_compile(void)
{
  stmt *statements = nullptr;
  treeopt_join_translator();
  // Constant propagation (and the loops that the translation notes for it)
  // is one of the optimisations -O- switches off.
  if (!global_optimize_flag)
    do_constant_propagation = 0;
  if (get_error_count() == 0)
    yyparse();
  if (get_error_count() == 0)
    statements = trnTranslateAST(hl_get_ast());
  if (get_error_count() == 0)
    hl_free_unit(hl_get_ast());
  if (get_error_count() == 0 && do_constant_propagation)
    trnPropagateConstants(statements);
  if (get_error_count() == 0)
    genTranslate(statements);
  if (get_error_count() == 0) {
    stmtFreeList(statements);
    ll_release_trees();
  }
  show_assert_lineno = 0;
  if (get_error_count() == 0)
    emit_cut_data_sections();
  if (get_error_count() == 0)
    optimize_assembly();
  if (get_error_count() == 0)
    pragma_config_generate_info();
  if (get_error_count() == 0)
    emit_write_last_object_file(ofile);
}

// The number of errors. A run that counted none and still wrote no object
// stopped at an error whose report was suppressed: it failed all the same.
static int s_exit_status(void)
{
  int errors = (int)get_error_count();
  if (errors == 0 && _access(ofile, 0) != 0)
    return 1;
  return errors;
}

static int s_main(int argc, char **argv)
{
  // A fatal message before the compilation's own abort point (memory
  // exhausted) ends the run here.
  if (setjmp(abortbuf) != 0)
    return 1;
  heap_prepare();
  memory_guard_prepare();
#if !KORVASH_EXTENDED_MODE
  // The extended-mode-only instructions are no mnemonics in _asm blocks here.
  yy_asm_extended = 0;
#endif
  cmd_init(argc, (const char **)argv, KORVASH_EXTENDED_MODE);
  atexit(cmd_free);
  if (argc < 2) {
    cmd_show_help();
    return 0;
  }
  signed char parsed = cmd_parse_args();
  if (parsed == 0)
    return 1;
  if (parsed == -1)
    return 0;

  if (show_pragma_config_help) {
    if (!processor_specified_on_cmdline) {
      fprintf(stderr, "Must specify a processor with -p to use --help-config\n");
      return 1;
    }
    if (generic_processor_flag) {
      fprintf(stderr, "Must specify a non-generic processor with -p to use --help-config\n");
      return 1;
    }
    pragma_config_help();
    return 0;
  }
  if (verbose || dump_version_only)
    signon();
  if (dump_version_only)
    return 0;
  if (stack_multi_bank_flag && getInstSet(processor) != 4) {
    printf("multi-bank stack supported only on ZELTCORE core\n");
    return 1;
  }
  lfsr_valid = (unsigned)(processor - 186) > 3 ? 1 : 0;
  if (_source_file_name == nullptr) {
    printf("no file specified.\n");
    if (verbose)
      signoff();
    return 1;
  }

  _initialize_compiler(_source_file_name, _error_file_name, _object_file_name, processor);
  DefaultIncludePath = getenv("KORVASH_INCLUDE");
  s_preprocess();
  if (preprocess_only)
    return 0;

  // The preprocessor wrote its diagnostics into a fresh error file; they stay
  // even when the compiler adds none. Only the file's size is looked at: the
  // error file is opened for writing only.
  bool preprocessor_diagnostics = s_holds_text(efile);
  if (error_init(efile) != 0) {
    printf("unable to open file %s", efile);
    return 1;
  }
  if (preprocessor_diagnostics)
    error_keep_file();
  yyin = fopen(pfile, "r");
  if (yyin == nullptr) {
    post_error(1500, pfile);
    return 1;
  }

  yyinitparse();
  _unlink(ofile);
  if (setjmp(abortbuf) == 0)
    s_compile();
  // What the run wrote outside its reports (dumps and listings on standard
  // output) must have been written as well.
  if (setjmp(abortbuf) == 0)
    error_check_outputs();

  _uninitialize_compiler();
  // A compilation that ended in an error (in the object writer, or in the
  // closing of the error file too) leaves no object.
  if (get_error_count() != 0)
    _unlink(ofile);
  fclose(yyin);
  yyin = nullptr;
  _unlink(pfile);
  if (verbose)
    signoff();
  // Counts that could not be written fail the run too, and leave no object.
  int status = error_exit_status(s_exit_status());
  if (status != 0)
    _unlink(ofile);
  return status;
}

int main(int argc, char **argv)
{
  // Run last at exit: a standard output that could not be written fails
  // the run, whichever exit it takes.
  atexit(error_check_standard_output_at_exit);
  // The stack's room could not be reserved.
  if (setjmp(abortbuf) != 0)
    return 1;
  return error_exit_status(stack_run_program(s_main, argc, argv));
}
