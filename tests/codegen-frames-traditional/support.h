// The traditional frame, interrupt and stack-block tests: the shared set-up
// (tests/common/frames_fixture.h) and a listing of a code list that reads
// the instruction records themselves.
#pragma once

#include "tests/common/frames_fixture.h"

struct ocode;

// One line per element: "MNEMONIC op,op,..." with symbols by name (+offset),
// a MOVFF with its second word as "MOVFF src,dst" (the second word of other
// two-word instructions is not shown), MOVLW of an address byte as
// "MOVLW high(x)" and the like, literal pseudo branches as "BNC 3", labels
// as "label".
Lines Listing(const ocode *list);

// "line file" of every element.
Lines Positions(const ocode *list);
