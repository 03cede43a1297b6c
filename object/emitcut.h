// The default data sections cut into sections of one bank each, before the
// optimiser and the object writer read which section holds what.
#pragma once

// Cuts the unit's default udata and idata sections where their objects
// would pass 256 bytes: puts the markers of the further pieces into the
// master symbol list and places each object of a piece there.
void emit_cut_data_sections(void);
