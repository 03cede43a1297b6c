// Low-level trees and the statement list (only what the main road calls so far).
#pragma once

struct stmt;

// Releases every element from head on, with its tree; null is allowed.
void stmtFreeList(stmt *head);
