// Entry points of the C parser.
#pragma once

struct pcodehl;

// Prepares the lexer and the outermost typedef scope; 0 on success.
int yyinitparse(void);
// Parses the whole input into the high-level tree; 0 when accepted.
int yyparse(void);
// Closes the outermost typedef scope and releases the lexer.
void yyuninitparse(void);
// The root of the tree of the last parse (null when nothing was parsed).
pcodehl *hl_get_ast(void);
