// Shared set-up of the frame, interrupt, temporaries and in-line assembly
// tests (tests/common/frames_fixture.h); listings come from printed_lines.
#pragma once

#include "tests/common/codegen_listing.h"
#include "tests/common/frames_fixture.h"
