// Queries over the rows of the instruction effects (generated from
// device/insteffects.dat into effects_table).
#include "device/insteffects.h"

extern const instruction_effects effects_table[INSTRUCTION_TYPE_COUNT + 1];

const instruction_effects &effects_of(int type)
{
  if (type < 0 || type > INSTRUCTION_TYPE_COUNT)
    return effects_table[0];
  return effects_table[type];
}

uint32_t effects_writes(const instruction_effects &effects, int d, int s)
{
  uint32_t writes = effects.writes;
  if ((effects.file == FILE_USE_RESULT || effects.file == FILE_USE_COPY) && d == 0)
    writes |= EFFECT_W;
  if (effects.fast == FAST_SAVE && s == 1)
    writes |= EFFECT_SHADOW;
  if (effects.fast == FAST_RESTORE && s == 1)
    writes |= EFFECT_W | EFFECT_FLAGS | EFFECT_BSR;
  return writes;
}

uint32_t effects_reads(const instruction_effects &effects, int a, int s)
{
  uint32_t reads = effects.reads;
  if (effects.operands.access >= 0 && a == 1)
    reads |= EFFECT_BSR;
  if (effects.fast == FAST_SAVE && s == 1)
    reads |= EFFECT_W | EFFECT_FLAGS | EFFECT_BSR;
  if (effects.fast == FAST_RESTORE && s == 1)
    reads |= EFFECT_SHADOW;
  return reads;
}

bool effects_reads_file(const instruction_effects &effects)
{
  return effects.file != FILE_USE_NONE && effects.file != FILE_USE_WRITE;
}

bool effects_writes_file(const instruction_effects &effects, int d)
{
  switch (effects.file) {
  case FILE_USE_WRITE:
  case FILE_USE_UPDATE:
    return true;
  case FILE_USE_RESULT:
  case FILE_USE_COPY:
    return d == 1;
  default:
    return false;
  }
}

bool effects_changes_file(const instruction_effects &effects, int d)
{
  return effects.file != FILE_USE_COPY && effects_writes_file(effects, d);
}
