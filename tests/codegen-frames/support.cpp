/*
 * Builds the inputs these tests feed to the code generator: a one-time compiler set-up, char
 * arrays as symbols, and ocode lists grown by passing each returned list to the next call,
 * starting from null.
 */
#include "support.h"

#include "codegen/gensymbols.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/cerror.h"
#include "tests/bench/objbuild.h"
#include "translate/trnlayer.h"

char yyfilename[ERROR_FILENAME_MAX] = "t.c";
// A test expecting a fatal error must call setjmp on this first, since the abort jumps back
// through it.
jmp_buf abortbuf;

const char kBeginFile[] = "begin.c";
const char kBodyFile[] = "body.c";
const char kEndFile[] = "end.c";

void SetUpCodegen() {
    static bool done = false;
    if (done)
        return;
    done = true;
    maxerror = 1000000;  // the in-line assembly tests report many errors
    bench::init_compiler_symbols();
    SetProcessor(TESHPROC_GENERIC_CODE);
}

symbol *Variable(const char *name, int size, int range) {
    // Copied because the writes below would otherwise alter the shared char_type.
    type_node *element = type_copy(char_type);
    element->location = RAM_LOC;
    element->range = range;
    type_node *array = type_create();
    array->type = ARRAY_TYPE;
    array->data.array.count = size;
    array->location = RAM_LOC;
    array->range = range;
    array->next = element;
    symbol *sym = sym_create_symbol(name, array, LINK_EXTERNAL, SC_EXTERN);
    sym_declare_symbol(sym, 1, NO_LINENO);
    return sym;
}

ocode *Add(ocode *list, ins *inst, int line) { return objAppend(list, objInst(inst, line, kBodyFile)); }

// MOVFF takes two instruction words, so one move appends two ocodes: the first prints the source,
// the second the destination.
ocode *AddMovff(ocode *list, symbol *src, int src_offset, symbol *dst, int dst_offset, int line) {
    list = Add(list, i18_MOVFF(src, src_offset, dst, dst_offset), line);
    return Add(list, i18_MOVFF2(src, src_offset, dst, dst_offset), line);
}
