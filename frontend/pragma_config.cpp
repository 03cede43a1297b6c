// The configuration pragma over one run: the device's configuration bytes
// are loaded at start, receive the settings of #pragma config lines as
// translation meets them, and every byte that was set becomes a one-byte
// absolute romdata section after optimisation.
#include "frontend/pragma_config.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/teshproc.h"
#include "frontend/initdata.h"
#include "frontend/symtbl.h"
#include "options/options.h"
#include "platform/path.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/list.h"

config_byte_table *config_bytes;
int number_of_config_bytes;

// The pairs of every #pragma config line; they live for the run.
static list *s_assignments;

void pragma_config_initialize(void)
{
  int count = 0;
  config_bytes = get_config_bytes(processor, &count);
  number_of_config_bytes = config_bytes ? count : 0;
}

void pragma_config_help(void)
{
  int count = 0;
  config_byte_table *bytes = get_config_bytes(processor, &count);
  printf("Configuration settings available for processor %s\n", getVornProcName(processor));
  if (bytes == nullptr)
    return;
  for (int b = 0; b < count; ++b) {
    for (const config_setting *setting = bytes[b].settings; setting->name; ++setting) {
      printf("  %s:\n", setting->description);
      for (const config_setting_value *value = setting->values; value->name; ++value) {
        // The pair is padded to 15 characters and never cut.
        size_t size = strlen(setting->name) + strlen(value->name) + 4;
        char *pair = static_cast<char *>(malloc(size));
        KORVASH_ASSERT(pair);
        snprintf(pair, size, "%s = %s", setting->name, value->name);
        printf("    %-15s\t%s\n", pair, value->description);
        free(pair);
      }
      printf("\n");
    }
  }
}

config_assignment *pragma_config_new_assignment(void)
{
  if (s_assignments == nullptr)
    s_assignments = list_create(sizeof(config_assignment));
  config_assignment *choice =
      s_assignments ? static_cast<config_assignment *>(list_append(s_assignments)) : nullptr;
  if (choice == nullptr)
    post_error(101);
  return choice;
}

int pragma_config_set_value(const config_assignment *choice)
{
  config_byte_table *byte = choice->byte;
  uint8_t mask = static_cast<uint8_t>(choice->setting->mask);
  if ((byte->set_mask & mask) == mask)
    return 0;
  byte->value = static_cast<uint8_t>((byte->value & ~mask) | (choice->value->value & 0xFF));
  byte->set_mask = static_cast<uint8_t>(byte->set_mask | mask);
  return 1;
}

void pragma_config_apply(const config_assignment *choices, int inside_function_body)
{
  if (inside_function_body) {
    post_error(1222);
    return;
  }
  for (const config_assignment *choice = choices; choice; choice = choice->next)
    if (!pragma_config_set_value(choice))
      post_error(1223, choice->setting->name);
}

// Error 1226, reported where _configuration was declared.
static void s_report_config_decl(const symbol *configuration)
{
  int line = yylineno;
  char *file = strdup(yyfilename);
  KORVASH_ASSERT(file);
  yylineno = configuration->line;
  snprintf(yyfilename, sizeof yyfilename, "%s", configuration->file ? configuration->file : "");
  post_error(1226);
  yylineno = line;
  snprintf(yyfilename, sizeof yyfilename, "%s", file);
  free(file);
}

// The one-byte configuration variable of the current romdata section.
static void s_declare_config_byte(const config_byte_table &byte)
{
  symbol *variable = sym_config_symbol();
  KORVASH_ASSERT(variable);
  initial_data *data = static_cast<initial_data *>(calloc(1, sizeof(initial_data)));
  KORVASH_ASSERT(data);
  data->kind = VALUE_INITIALIZER;
  data->value = byte.value;
  variable->data.var.init = data;
  variable->flags |= SYM_INITIALIZED;
  sym_declare_symbol(variable, 1, NO_LINENO);
}

void pragma_config_generate_info(void)
{
  symbol *configuration = sym_lookup_sym("_configuration", 0);
  sym_section *remembered = sym_get_current_romdata_scn();
  for (int b = 0; b < number_of_config_bytes; ++b) {
    const config_byte_table &byte = config_bytes[b];
    if (byte.set_mask == 0)
      continue;
    if (configuration != nullptr) {
      s_report_config_decl(configuration);
      break;
    }
    const char *object = pathfile(getObjectFileName());
    size_t size = strlen(object) + 32;
    char *name = static_cast<char *>(malloc(size));
    KORVASH_ASSERT(name);
    snprintf(name, size, ".config_%lx_%s", static_cast<unsigned long>(byte.address), object);
    sym_enter_section(SCN_ROMDATA, name, 0, 0, 0, 1, static_cast<int>(byte.address));
    free(name);
    s_declare_config_byte(byte);
  }
  // Later romdata goes where it went before.
  if (remembered != nullptr)
    sym_enter_section(SCN_ROMDATA, remembered->name, remembered->attributes & SCN_SHARE,
                      remembered->attributes & SCN_OVERLAY, remembered->attributes & SCN_ACCESS, 0, 0);
}
