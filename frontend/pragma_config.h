// The configuration pragma: the device's configuration bytes in one run,
// from loading the table through the settings of "#pragma config" lines to
// the configuration sections of the object file, and the --help-config
// listing.
#pragma once

#include "device/config_info.h"

// The selected device's configuration bytes (null when it has none) and
// their number (0 then). Set once per run; the bytes change in place.
extern config_byte_table *config_bytes;
extern int number_of_config_bytes;

// One checked "SETTING = VALUE" pair of a #pragma config line. The pairs of
// a line are pushed at the head, so the list runs from the last pair to the
// first. Pairs live for the whole run.
struct config_assignment {
  config_byte_table *byte;              // the byte that holds the setting
  const config_setting *setting;        // found by name
  const config_setting_value *value;    // null until found
  config_assignment *next;
};

// Loads the configuration-byte table of the compilation's processor.
void pragma_config_initialize(void);
// Writes the --help-config listing of the processor to standard output.
void pragma_config_help(void);
// Makes one configuration section per configuration byte that was set.
void pragma_config_generate_info(void);

// A new zeroed pair, owned by this module.
config_assignment *pragma_config_new_assignment(void);
// Writes the pair's value into its byte: 1 when applied, 0 when every bit of
// the setting was already specified (then nothing changes).
int pragma_config_set_value(const config_assignment *choice);
// Applies the pairs of one valid #pragma config line as translation meets
// it: inside a function body only error 1222; otherwise every pair from the
// head of the list, with error 1223 for a setting already specified.
void pragma_config_apply(const config_assignment *choices, int inside_function_body);
