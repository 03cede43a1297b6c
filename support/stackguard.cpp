#include "support/stackguard.h"

#include <cstddef>
#include <cstdint>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include "support/cerror.h"
#include "support/memguard.h"

namespace {

// Room for the deepest walk the compilers' own limits allow, with their
// largest frames (a sanitized build's frames are several times a release
// build's).
constexpr size_t stack_room = size_t{256} << 20;
// Under a limit of the address space the room is a quarter of it at most,
// never less than this.
constexpr size_t stack_room_floor = size_t{2} << 20;
// What a walk still needs below the check: the message's own formatting and
// the frames of the leaf functions a walk calls.
constexpr size_t stack_margin = size_t{256} << 10;

struct Program {
  int (*body)(int, char **);
  int argc;
  char **argv;
  int result;
};

void *s_run(void *argument)
{
  Program *program = static_cast<Program *>(argument);
  program->result = program->body(program->argc, program->argv);
  return nullptr;
}

size_t s_room(void)
{
  size_t room = stack_room;
  struct rlimit space;
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY && space.rlim_cur / 4 < room)
    room = size_t(space.rlim_cur / 4);
  if (room < stack_room_floor)
    room = stack_room_floor;
  return room & ~size_t{0xFFFF};
}

} // namespace

int stack_run_program(int (*body)(int, char **), int argc, char **argv)
{
  // One heap for both threads: the tuning of heap_prepare applies to the
  // main arena, and a thread's own arena would reserve address space of its
  // own.
  mallopt(M_ARENA_MAX, 1);
  size_t size = s_room();
  void *base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                    -1, 0);
  if (base == MAP_FAILED)
    memory_exhausted();
  Program program = {body, argc, argv, 1};
  pthread_attr_t attributes;
  pthread_t thread;
  stack_check_limit = static_cast<const char *>(base) + stack_margin;
  stack_check_size = size;
  if (pthread_attr_init(&attributes) != 0 || pthread_attr_setstack(&attributes, base, size) != 0 ||
      pthread_create(&thread, &attributes, s_run, &program) != 0)
    memory_exhausted();
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  stack_check_limit = nullptr;
  munmap(base, size);
  return program.result;
}
