// Option parsing of the compiler shell over popt. Every option is processed
// to the end of the command line so that every refusal is printed; popt's own
// errors (unknown options, bad arguments) are passed over silently, since the
// compiler sees the same command line and reports what it does not accept.
#include "shell/cmdline.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <popt.h>

#include "device/teshproc.h"

namespace shell {

int mode = -1;
unsigned char processor_specified = 0;
int processor = 0;
int procedural_abstraction_count = 4;

static poptContext s_option_context = nullptr;

enum {
  OPTION_EXTENDED = 256,
  OPTION_NO_EXTENDED = 257,
  OPTION_PROCESSOR = 'p',
};

static struct poptOption options_table[] = {
    {"extended", '\0', POPT_ARG_NONE, nullptr, OPTION_EXTENDED,
     "generate extended mode code", nullptr},
    {"no-extended", '\0', POPT_ARG_NONE, nullptr, OPTION_NO_EXTENDED,
     "generate non-extended mode code", nullptr},
    {"pa", '\0', POPT_ARG_INT | POPT_ARGFLAG_ONEDASH, &procedural_abstraction_count, 0,
     "Set procedural abstraction repeat count (default = 4)", "<repeat count>"},
    {nullptr, 'p', POPT_ARG_STRING, nullptr, OPTION_PROCESSOR,
     "Set processor (default is generic)", "<processor>"},
    {nullptr, '\0', 0, nullptr, 0, nullptr, nullptr},
};

int cmd_init(int argc, const char **argv)
{
  s_option_context = poptGetContext(nullptr, argc, argv, options_table, 0);
  if (s_option_context == nullptr)
    return 0;
  poptSetOtherOptionHelp(s_option_context, "[options] file [options]");
  return 1;
}

void cmd_free(void)
{
  if (s_option_context)
    poptFreeContext(s_option_context);
  s_option_context = nullptr;
}

char *strstrip(char *text)
{
  char *start = text;
  while (*start && isspace(static_cast<unsigned char>(*start)))
    ++start;
  size_t length = strlen(start);
  while (length > 0 && isspace(static_cast<unsigned char>(start[length - 1])))
    --length;
  memmove(text, start, length);
  text[length] = '\0';
  return text;
}

// --extended gives mode 0, --no-extended mode 1; the other one already seen
// is a conflict.
static bool s_set_mode(int wanted)
{
  if (mode == -1)
    mode = wanted;
  else if (mode != wanted) {
    printf("Cannot specify both the --extended and --no-extended command-line options\n");
    return false;
  }
  return true;
}

static bool s_set_processor(char *name, int count)
{
  bool accepted = true;
  if (count == 2) {
    printf("The -p option may only be specified once\n");
    accepted = false;
  }
  strstrip(name);
  int code;
  if (convertVornProcName(name, &code)) {
    processor = code;
    processor_specified = 1;
  } else if (strcasecmp(name, "ZELTCORE") != 0) {
    printf("Unknown processor '%s'\n", name);
    accepted = false;
  }
  return accepted;
}

int cmd_parse_args(void)
{
  if (s_option_context == nullptr)
    return 0;
  int result = 1;
  int processor_count = 0;
  int rc;
  while ((rc = poptGetNextOpt(s_option_context)) != -1) {
    switch (rc) {
    case OPTION_EXTENDED:
      if (!s_set_mode(0))
        result = 0;
      break;
    case OPTION_NO_EXTENDED:
      if (!s_set_mode(1))
        result = 0;
      break;
    case OPTION_PROCESSOR: {
      // popt hands over its own copy of the argument.
      char *name = poptGetOptArg(s_option_context);
      if (name == nullptr)
        name = strdup("");
      if (!s_set_processor(name, ++processor_count))
        result = 0;
      free(name);
      break;
    }
    default:
      // 0 (-pa stored its count) or a popt error: nothing to do.
      break;
    }
  }
  return result;
}

}  // namespace shell
