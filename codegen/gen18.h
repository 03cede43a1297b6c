// Function frames and interrupt context saving on the software stack. The
// stack grows upwards: FSR1 addresses its first free byte. A frame holds the
// parameters (pushed by the caller, who also releases them), the caller's
// saved frame pointer (one byte, two with the large stack) and the locals.
// With the extended instruction set FSR2 addresses the first parameter byte
// of the running function; without it FSR2 addresses the first local, with
// the saved frame pointer and the parameters below it, and the byte at FSR1
// is a scratch cell of the generated code.
#pragma once

#include <cstdint>

#include "options/options.h"

struct initial_data;
struct ocode;
struct symbol;

// Closes a function body into the complete function: prologue, body,
// epilogue and RETURN, or for an interrupt routine context save, frame,
// body, restore and RETFIE. The variables and sections that the routine's
// save clause names are pushed whole, sections of any size included. locals
// and params are the frame sizes in bytes;
// the begin position stamps the prologue or save code, the end position the
// rest.
ocode *o18ProcessFunction(ocode *body, int locals, int params, symbol *fsym, int begin_line,
                          const char *begin_file, int end_line, const char *end_file);

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// Stores an automatic aggregate's initializer bytes (constants and address
// bytes, one item each, in order) at FSR2 + k, FSR2 + k + 1, ...: a single
// item through INDF2 or PLUSW2, more through FSR0 and POSTINC0.
ocode *o18InitializeStackBlock(int k, const initial_data *items, int line, const char *file);
#endif

// The code of a pragma statement; no pragma the front end accepts reaches
// code generation, so it is an internal error.
ocode *obj_pragma(void);
