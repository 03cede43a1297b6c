// Constructors of the in-line assembly records.
#include "frontend/asm.h"

#include <cstdlib>

#include "support/cerror.h"

// Makes the in-line assembly records: both constructors start from s_new_hinst, whose zeroed
// memory leaves next, label and any other field they do not set null or 0.
static hinst *s_new_hinst(int type)
{
  hinst *record = static_cast<hinst *>(calloc(1, sizeof(hinst)));
  if (record == nullptr)
    post_error(101);
  record->type = type;
  return record;
}

hinst *asmInstruction(char *text, hinst_operand *operands, int line, char *file)
{
  hinst *record = s_new_hinst(INST_HINST);
  // Text, operands and file are stored as the given pointers, not copied.
  record->text = text;
  record->operands = operands;
  record->line = line;
  record->file = file;
  return record;
}

hinst *asmLabel(char *name, int line, const char *file)
{
  (void)line;
  (void)file;
  hinst *record = s_new_hinst(LABEL_HINST);
  record->text = name;
  return record;
}
