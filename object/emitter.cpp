// Object output is not built yet: no object file is written.
#include "object/emitter.h"

int emit_assembly_flag = 0;

void emit_write_object_file(const char *name) { (void)name; }
