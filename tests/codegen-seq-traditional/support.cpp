// The symbol set-up of the listing fixture (tests/common/codegen_listing.h)
// for the compiler without the extended instructions: the bench library
// that provides it elsewhere is built for the extended compiler.
#include "codegen/gensymbols.h"
#include "frontend/symtbl.h"
#include "tests/bench/objbuild.h"
#include "translate/trnlayer.h"

namespace bench {

void init_compiler_symbols() {
    if (WREGsym)
        return;
    sym_begin_module();
    trnInitialize();
    genInitSymbols();
}

}  // namespace bench
