// The predefined basic types with their sizes, which the translation makes
// once per unit (trnInitialize, translate/trnlayer.cpp), and the default
// ranges of pointers that the memory-model options choose. The symbol
// table, the translation and code generation read them.
#pragma once

struct type_node;

extern type_node *long_double_type;
extern type_node *double_type;
extern type_node *float_type;
extern type_node *long_int_type;
extern type_node *short_long_int_type;
extern type_node *short_int_type;
extern type_node *int_type;
extern type_node *char_type;  // RAM, far once VoidSym has been made
extern type_node *unsigned_char_type;
extern type_node *void_type;
extern type_node *default_function_type;  // functions called without a declaration
extern type_node *void_function_type;

extern int LongDoubleSize;
extern int DoubleSize;
extern int FloatSize;
extern int LongIntSize;
extern int ShortLongIntSize;
extern int ShortIntSize;
extern int IntSize;
extern int CharSize;
extern int UCharSize;

// The default range of pointers to program memory: NEAR_RANGE (101) for the
// small memory model (the default), FAR_RANGE (100) for the large one.
void set_default_rom_range(int range);
int get_default_rom_range(void);

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// korvash-traditional keeps one default range per memory: location RAM_LOC
// (100; far unless -Oa+) or ROM_LOC (101; near unless -ml). Any other
// location is an internal error. The ROM accessors above read and write the
// same ROM default.
void set_default_range(int location, int range);
int trnGetDefaultRange(int location);
#endif
