// Allocation failure ends the compilation in fatal 101. The compilers and
// prelvash are linked with --wrap=malloc, --wrap=calloc and --wrap=realloc
// (korvash_memory_guard in the top CMakeLists.txt), so that every call of
// them in the program comes here first: ours, flex's and byacc's
// allocators, the C library's own and, in a static program, operator new of
// the C++ library. operator new's handler covers a dynamic C++ library.
#include "support/memguard.h"

#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <unistd.h>

#include "support/cerror.h"

extern "C" {
void *__real_malloc(size_t size);
void *__real_calloc(size_t count, size_t size);
void *__real_realloc(void *block, size_t size);
void *__wrap_malloc(size_t size);
void *__wrap_calloc(size_t count, size_t size);
void *__wrap_realloc(void *block, size_t size);
}

// Freed before the message is formatted and written, which may allocate.
static void *s_reserve;
static const size_t s_reserve_size = size_t{256} << 10;

void memory_guard_prepare(void)
{
  s_reserve = malloc(s_reserve_size);
  std::set_new_handler(memory_exhausted);
}

void memory_exhausted(void)
{
  static bool reporting;
  if (reporting)
    _exit(1);
  reporting = true;
  // The reserve goes back to the heap, which grows by no more room than a
  // block asks for (heap_prepare's padding would ask for more than is left).
  mallopt(M_TOP_PAD, 0);
  free(s_reserve);
  s_reserve = nullptr;
  post_error(101);  // fatal: does not return
  _exit(1);
}

void *__wrap_malloc(size_t size)
{
  void *block = __real_malloc(size);
  if (block == nullptr && size != 0)
    memory_exhausted();
  return block;
}

void *__wrap_calloc(size_t count, size_t size)
{
  void *block = __real_calloc(count, size);
  if (block == nullptr && count != 0 && size != 0)
    memory_exhausted();
  return block;
}

void *__wrap_realloc(void *block, size_t size)
{
  void *moved = __real_realloc(block, size);
  if (moved == nullptr && size != 0)
    memory_exhausted();
  return moved;
}
