// The check of support/stackguard.h, apart from the reserving of the stack:
// a library walk that calls it then does not bring the programs' start-up,
// and the memory guard it reports through, into every program linking the
// library (the unit tests link no memory guard).
#include <cstddef>

#include "support/cerror.h"
#include "support/stackguard.h"

const char *stack_guard_limit = nullptr;
size_t stack_guard_size = 0;

void stack_check(void)
{
  char here;
  if (stack_guard_limit != nullptr && &here < stack_guard_limit)
    post_error(105, int(stack_guard_size >> 10));
}
