// Shapes of the math-library operand stack actions (gen18-mlib*.binc): the
// pushes that leave an operand on the software stack through POSTINC1, low
// byte first. Each returns a new code list stamped with the source position
// passed last.
#pragma once

#include <cstdint>

struct ocode;

// Pushes the 16-bit data address FSR2 + k of a frame object. The carry of
// the low-byte addition is carried into the high byte only when the offset
// has a high byte or the software stack may span banks; otherwise the high
// byte is FSR2H as it stands.
ocode *push_frame_object_address(int32_t k, int line, const char *file);
