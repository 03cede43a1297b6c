// Bit widths of the constant kinds.
#include "frontend/size.h"

int nbits_in_type(int kind) {
    switch (kind) {
    case 0: case 1: return 8;
    case 2: case 3: return 16;
    case 4: case 5: return 24;
    case 6: case 7: case 8: return 32;
    default: return 8;
    }
}
