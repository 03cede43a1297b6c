// The places that the compiler's own instruction sequences change without the
// C source naming them, which an interrupt routine restores for the program
// it interrupted (codegen/gen18hidden.cpp lists them per compiler).
#pragma once

#include <cstdint>

struct interrupt_record;
struct ocode;
struct symbol;

// A set of places: one bit per saved byte, and FSR0 (whose save and restore
// the frame code emits itself, both bytes, around the others).
using hidden_places = uint32_t;
constexpr hidden_places HIDDEN_FSR0 = 1u << 31;

// What the code (up to the start of another function) may change. A call
// adds what the callee may change: the record of a function of this unit
// compiled before it, a runtime routine's contract, or else everything an
// ordinary call may change. changes_fsr0 tells whether an instruction that
// is not a call changes FSR0.
hidden_places o18HiddenChanges(const ocode *list, bool (*changes_fsr0)(const ocode *));

// Records what a compiled function, its frame code included, may change, for
// the calls compiled after it; forgets every record.
void o18NoteFunctionChanges(const symbol *function, hidden_places places);
void o18ForgetFunctionChanges(void);

// The places the save= clause of the routine names itself.
hidden_places o18HiddenSavedByClause(const interrupt_record *record);

// Pushes the places (FSR0 aside) through PREINC1; pops them in the opposite
// order through POSTDEC1.
ocode *o18SaveHidden(ocode *list, hidden_places places, int line, const char *file);
ocode *o18RestoreHidden(ocode *list, hidden_places places, int line, const char *file);
