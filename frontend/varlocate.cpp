// The recorded varlocate promises, newest first.
#include "frontend/varlocate.h"

#include <cstdlib>
#include <cstring>

#include "support/cerror.h"
#include "support/compiler_assert.h"

// Keeps the promises in a singly linked list that both recording functions grow through one push
// helper, each returning the stored name.
static varlocate_item *s_var_locate_list;

static char *s_copy_string(const char *text)
{
  // The list outlives the call, so it needs its own copy of the caller's text.
  char *copy = strdup(text);
  KORVASH_ASSERT(copy);
  return copy;
}

static varlocate_item *s_push_varlocate(int kind, const char *variable)
{
  varlocate_item *item = static_cast<varlocate_item *>(calloc(1, sizeof(varlocate_item)));
  if (item == nullptr)
    post_error(101);
  item->kind = kind;
  item->name = s_copy_string(variable);
  // Inserting at the head means a second promise for the same variable does not replace the first
  // but precedes it in the walk.
  item->next = s_var_locate_list;
  s_var_locate_list = item;
  return item;
}

const char *varlocate_bank(const char *variable, int bank)
{
  varlocate_item *item = s_push_varlocate(0, variable);
  item->bank = bank;
  return item->name;
}

const char *varlocate_section(const char *variable, const char *section)
{
  varlocate_item *item = s_push_varlocate(1, variable);
  item->section = s_copy_string(section);
  return item->name;
}

const varlocate_item *varlocate_list(void) { return s_var_locate_list; }
