// stack_check: fatal 105 when the running walk comes within a margin of the
// end of the reserved stack.
#include "support/stackcheck.h"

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
