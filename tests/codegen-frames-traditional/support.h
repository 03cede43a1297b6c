// Shared set-up of the traditional frame, interrupt and stack-block tests:
// the register symbols of a compilation, test variables, and a listing of a
// code list that reads the instruction records themselves.
#pragma once

#include <string>
#include <vector>

struct initial_data;
struct ocode;
struct symbol;
struct ins;

using Lines = std::vector<std::string>;

extern const char kBeginFile[];
extern const char kBodyFile[];
extern const char kEndFile[];

// Idempotent: symbol table, basic types, register symbols, processor.
void SetUpCodegen();

// A data-memory array of size bytes, declared at file scope.
symbol *Variable(const char *name, int size, int range);

// Appends the instruction at kBodyFile:20.
ocode *Add(ocode *list, ins *inst);

// One line per element: "MNEMONIC op,op,..." with symbols by name (+offset),
// a MOVFF with its second word as "MOVFF src,dst" (the second word of other
// two-word instructions is not shown), MOVLW of an address byte as
// "MOVLW high(x)" and the like, literal pseudo branches as "BNC 3", labels
// as "label".
Lines Listing(const ocode *list);

// "line file" of every element.
Lines Positions(const ocode *list);

Lines Join(std::initializer_list<Lines> parts);
