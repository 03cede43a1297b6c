// Banking optimisation and WREG tracking over one function's blocks.
#pragma once

struct basic_block;
struct ocode;
struct symbol;

// Removes bank selections whose bank is already known and W loads whose
// value W already holds; shortens moves to and from W in the known bank.
void s_optimize_banking(basic_block *first);
// Whether BSR surely selects the bank the MOVLB record selects when the
// block ends: the last record that sets BSR in the block, or in the chain of
// single predecessors before it, is a MOVLB of that bank.
bool opt_block_leaves_bank_of(const basic_block *block, const ocode *movlb);
// Drops what the pass read of the master symbol list, which it reads again
// only when the list has changed: for a caller that builds a new list where
// a freed one was.
void opt_forget_data_index(void);
// Whether the bytes of the data object may lie in more than one bank: it is
// larger than a bank or of a size this unit does not know, or its section
// holds more than a bank. Bytes of any other object share one bank.
bool opt_object_may_cross_bank(const symbol *sym);
