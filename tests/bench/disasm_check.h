// Holds the disassembly of an object (object/coffdisasm.h) against the
// bench's core once the object is linked: at the linked address of every
// instruction the disassembly writes for a code section the core must decode
// the instruction the mnemonic names, and the operands, evaluated as an
// assembler would with the addresses of the link, must be the values the core
// decodes: the data address an access-bank operand reaches, the frame offset
// of an indexed one, the byte of a banked one, each branch's and call's
// target, the destination and access bits, the literals.
#pragma once

#include <string>

namespace bench {

class Core;
class Loader;

// "" when the disassembly of every code section of the object file at
// `path` (added to the loader under that name and linked into the core)
// agrees with the core; otherwise what disagrees, a line each (the first
// few).
std::string check_disassembly(const std::string &path, const Loader &loader, Core &core);

}  // namespace bench
