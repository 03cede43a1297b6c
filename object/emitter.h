// Object file output: the entry point of the main road.
#pragma once

// Builds the object from the master symbol list and the code lists and,
// while no error has been counted, writes it under the given name.
void emit_write_object_file(const char *name);
// The same as the last step of a compilation: the object's structures are
// left to the end of the process instead of being released piece by piece.
void emit_write_last_object_file(const char *name);
