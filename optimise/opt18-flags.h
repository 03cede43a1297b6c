// Liveness of the Z and N status flags after a code-list record, for
// rewrites that change those flags where the original instruction did not
// (MOVFF x,WREG into MOVF x,W).
#pragma once

struct ocode;
struct basic_block;

// 1 when, on every path that continues after the record, Z and N are each
// written before anything can read them; 0 when a path may read either of
// them first or when the walk cannot tell. Follows the code list in order,
// into the targets of pseudo branches that name a label, and past skips.
int opt_zn_flags_dead_after(const ocode *record);

// The same for a record of the block, whose records form a list of their
// own: past the block's last record the walk goes on into every successor.
int opt_zn_flags_dead_after_in_block(const basic_block *block, const ocode *record);
