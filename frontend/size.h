// Bit widths of the constant kinds.
#pragma once

// 8, 16, 24 or 32 by kind; 8 for any kind above the float kind.
int nbits_in_type(int kind);
