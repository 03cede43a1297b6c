// Builders of the high-level tree (only what the main road calls so far).
#pragma once

struct pcodehl;

// Frees a whole tree bottom-up; null is allowed.
void hl_free_ast(pcodehl *node);
