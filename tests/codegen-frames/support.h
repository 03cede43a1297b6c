// Shared set-up of the frame, interrupt, temporaries and in-line assembly
// tests: a symbol table with the register symbols and a target-core
// processor; listings come from printed_lines.
#pragma once

#include "tests/common/codegen_listing.h"

struct ins;

extern const char kBeginFile[];
extern const char kBodyFile[];
extern const char kEndFile[];

// Idempotent: symbol table, basic types, register symbols, processor.
void SetUpCodegen();

// A data-memory variable of size bytes, declared at file scope.
symbol *Variable(const char *name, int size, int range);

// Appends the instruction at kBodyFile:line.
ocode *Add(ocode *list, ins *inst, int line = 20);
// Appends MOVFF src,dst (two elements) at kBodyFile:line.
ocode *AddMovff(ocode *list, symbol *src, int src_offset, symbol *dst, int dst_offset, int line = 20);
