// The files the programs write (the preprocessed text, the error file, the
// object): opening them for writing only, telling whether what was written
// reached them, and telling when two names are one file.
#pragma once
#include <cstddef>
#include <cstdio>

// Opens name for writing only, creating it when missing: appended to, or
// emptied first. Nothing is read from it, and a pipe that has no reader yet
// fails at once (ENXIO) instead of waiting for one. Null on failure.
FILE *outfile_open(const char *name, bool append);
// Whether everything written to the stream so far has reached its file: the
// stream is flushed and its error indicator tested (a failed write leaves it
// set). A null stream has nothing pending.
bool outfile_intact(FILE *stream);
// Closes the stream; false when a write or the closing itself failed.
bool outfile_close(FILE *stream);
// Whether the two names denote one regular file, existing or yet to be
// made (other spellings, links and hard links included). One device or
// pipe under two names is no conflict: writing it twice overwrites nothing.
bool outfile_same(const char *first, const char *second);

// A file that a run reads or writes, by what it is to the run ("source",
// "object" ...); a null name is a file this run does not use.
struct outfile_role {
  const char *what;
  const char *name;
};
// Refuses a run that would write one file as two: the first role is the
// input, the others the outputs in the order the run makes them. The first
// output that is one file with the input or with an output before it prints
// "PREFIXthe OUTPUT file 'NAME' would overwrite the OTHER file 'NAME'" on
// standard error and ends the process with status 1.
void outfile_refuse_shared(const char *prefix, const outfile_role *roles, size_t count);
