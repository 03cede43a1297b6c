#define ONE 1
#if ONE
taken_1
#else
skipped_1
#endif
#if 0
skipped_2
#if 1/0
#elif 1/0
#else
skipped_3
#endif
#elif ONE
taken_2
#elif 1/0
skipped_4
#else
skipped_5
#endif
#ifdef ONE
taken_3
#endif
#ifndef ONE
skipped_6
#else
taken_4
#endif
#ifdef
skipped_7
#endif
#ifndef
taken_5
#endif
#if 0
#else junk
taken_6
#endif junk
#if 1 2
taken_7
#endif
#endif
#else
skipped_8
#endif
after_stray_else
#if 0
#error not reached
#include "not/reached.h"
#define HIDDEN 1
#endif
#ifdef HIDDEN
skipped_9
#endif
#ifdef ONE extra
#endif
#if defined ONE && defined(ONE) && !defined NONE && !defined(NONE)
taken_8
#endif
#if defined
#endif
#if defined(ONE
#endif
#if defined(1)
#endif
end
