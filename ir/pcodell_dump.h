// A bounded dump of a low-level tree, for messages about a tree too large
// to print whole.
#pragma once

struct pcodell_t;

// Prints at most max_lines lines of pcodell_dbg_dump_tree's dump (all when
// negative); returns the number of lines left out.
long pcodell_dbg_dump_tree_bounded(const pcodell_t *node, long max_lines);
