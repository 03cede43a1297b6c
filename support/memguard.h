// The end of a program that runs out of memory: the catalogue's fatal 101
// instead of a null pointer followed, an uncaught exception or a library's
// message of its own.
#pragma once

// Sets the reserve aside that lets the message be printed once memory is
// exhausted, and makes operator new report failure here. Called at the
// start of main, after heap_prepare, so that the reserve lies in the heap.
void memory_guard_prepare(void);

// Gives back the reserve and posts fatal 101, which leaves through the
// abort point; a second failure while reporting ends the process at once
// with status 1.
[[noreturn]] void memory_exhausted(void);
