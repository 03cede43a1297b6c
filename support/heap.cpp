#include "support/heap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Room reserved at the first growth of the heap: address space only, until
// touched. A unit of tens of thousands of lines fits in it.
constexpr size_t heap_room = size_t{256} << 20;
// Blocks below this size come from the heap (and are reused when freed)
// instead of from a mapping of their own that is unmapped when freed.
constexpr size_t own_mapping_threshold = size_t{32} << 20;
// The huge-page size of x86-64 and most other hosts; the advice is only
// given to whole aligned pages of it.
constexpr uintptr_t huge_page = uintptr_t{2} << 20;

} // namespace

void heap_prepare(void)
{
#if !defined(__SANITIZE_ADDRESS__)
  mallopt(M_MMAP_THRESHOLD, int(own_mapping_threshold));
  // Under a limit of the address space the room is an eighth of it at most:
  // a growth of the full room would fail where the memory asked for fits.
  size_t room = heap_room;
  struct rlimit space;
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY && space.rlim_cur / 8 < room)
    room = size_t(space.rlim_cur / 8);
  mallopt(M_TRIM_THRESHOLD, int(2 * room));
  mallopt(M_TOP_PAD, int(room));
  // A block larger than what the start-up left free grows the heap by its
  // room; the advice covers that room from the first whole huge page on.
  // Where the kernel offers no huge pages the advice fails and changes
  // nothing.
  void *first = malloc(huge_page);
  uintptr_t start = (reinterpret_cast<uintptr_t>(first) + huge_page - 1) & ~(huge_page - 1);
  uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
  if (end > start)
    madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
  free(first);
#endif
}
