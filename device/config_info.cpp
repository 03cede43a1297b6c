// The configuration-bit tables, selected directly by processor code.
#include "device/config_info.h"

namespace {

struct s_device_table {
  config_byte_table *bytes;
  int count;
};

}  // namespace

#include "device/config_info_tables.inc"

enum { S_FIRST_CODE = 186, S_LAST_CODE = 308 };

static_assert(sizeof s_tables / sizeof s_tables[0] == S_LAST_CODE - S_FIRST_CODE + 1,
              "one entry per code that may have a table");

config_byte_table *get_config_bytes(int processor_code, int *count)
{
  if (processor_code < S_FIRST_CODE || processor_code > S_LAST_CODE)
    return nullptr;
  const s_device_table &table = s_tables[processor_code - S_FIRST_CODE];
  if (table.bytes == nullptr)
    return nullptr;
  *count = table.count;
  return table.bytes;
}
