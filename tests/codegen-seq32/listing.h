// Fixture of the 24-bit and 32-bit sequence-builder tests: the same register
// symbols and listing checks as the 16-bit builders' tests.
#pragma once

#include "../codegen-seq16/listing.h"
#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"

using Seq32Test = Seq16Test;
