// The check of the stack's room, apart from the start-up that reserves the
// stack (support/stackguard.cpp): a walk that calls the check links no more
// than the message catalogue, not the start-up's memory guard.
#include <cstddef>

#include "support/cerror.h"
#include "support/stackguard.h"

const char *stack_check_limit;
size_t stack_check_size;

void stack_check(void)
{
  char here;
  if (stack_check_limit != nullptr && &here < stack_check_limit)
    post_error(105, int(stack_check_size >> 10));
}
