// How the process's heap grows. A large compilation spends most of its time
// taking page faults on fresh heap memory (each costs microseconds, many more
// on a virtual machine), and memory freed in large blocks went back to the
// system only to be faulted in again.
#pragma once

// Keeps freed memory in the heap for reuse, reserves the heap's room in one
// step and asks the kernel to back that room with huge pages where it offers
// them on request. Called once, before the compilation allocates; does
// nothing in a sanitized build, whose allocator is its own.
void heap_prepare(void);
