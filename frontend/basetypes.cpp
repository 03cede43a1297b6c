// The basic types, their sizes and the default pointer ranges.
#include "frontend/basetypes.h"

#include "frontend/type.h"
#include "support/compiler_assert.h"

// Holds the storage for the basic types and their sizes, null and 0 until they are filled in, and
// for the default pointer ranges. With KORVASH_EXTENDED_MODE set there is a single ROM range;
// otherwise RAM and ROM each have one, and the ROM accessors go through the general pair.
type_node *long_double_type;
type_node *double_type;
type_node *float_type;
type_node *long_int_type;
type_node *short_long_int_type;
type_node *short_int_type;
type_node *int_type;
type_node *char_type;
type_node *unsigned_char_type;
type_node *void_type;
type_node *default_function_type;
type_node *void_function_type;

int LongDoubleSize;
int DoubleSize;
int FloatSize;
int LongIntSize;
int ShortLongIntSize;
int ShortIntSize;
int IntSize;
int CharSize;
int UCharSize;

#if KORVASH_EXTENDED_MODE
static int s_default_rom_range = NEAR_RANGE;
#else
// Until a setter is called, RAM pointers are far and ROM pointers near.
static int sDefaultRamRange = FAR_RANGE;
static int sDefaultRomRange = NEAR_RANGE;
#endif

#if KORVASH_EXTENDED_MODE
void set_default_rom_range(int range) { s_default_rom_range = range; }
int get_default_rom_range(void) { return s_default_rom_range; }
#else
void set_default_range(int location, int range) {
    // Lets the else branch below take anything that is not RAM_LOC as ROM_LOC.
    KORVASH_ASSERT(location == RAM_LOC || location == ROM_LOC);
    if (location == RAM_LOC)
        sDefaultRamRange = range;
    else
        sDefaultRomRange = range;
}

int trnGetDefaultRange(int location) {
    KORVASH_ASSERT(location == RAM_LOC || location == ROM_LOC);
    return location == RAM_LOC ? sDefaultRamRange : sDefaultRomRange;
}

void set_default_rom_range(int range) { set_default_range(ROM_LOC, range); }
int get_default_rom_range(void) { return trnGetDefaultRange(ROM_LOC); }
#endif
