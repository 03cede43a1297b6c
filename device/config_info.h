// The configuration-bit tables: per device, its configuration bytes, the
// named settings that occupy their bits and the named values of each setting.
// They are the vocabulary of "#pragma config" and of the --help-config
// listing. Every list ends with an entry whose name is null.
//
// The tables come from device/config_bits.dat, turned into C++ at build time.
// Only the set_mask and value fields of a byte change: the configuration
// pragma writes the chosen bits into them during a compilation. The tables
// live for the whole run and are never freed.
#pragma once
#include <cstdint>

struct config_setting_value {
  const char *name;         // written after "=": ON, OFF, HS, 1024, ...
  const char *description;  // shown by --help-config
  uint32_t value;           // the setting's bits for this value (low 8 bits)
};

struct config_setting {
  const char *name;         // written in #pragma config: OSC, WDTPS, ...
  const char *description;  // shown by --help-config
  uint32_t mask;            // bits of the byte that the setting occupies
  const config_setting_value *values;
};

struct config_byte_table {
  uint32_t address;   // program-memory address of the byte
  uint8_t set_mask;   // bits already given by a configuration pragma
  uint8_t value;      // the default, then changed bit by bit by the pragma
  const config_setting *settings;
};

// The device's bytes in ascending address order, their number stored through
// count. A device without tables (also any unknown code) gives null and
// leaves *count untouched.
config_byte_table *get_config_bytes(int processor_code, int *count);
