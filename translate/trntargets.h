// The open targets of break and continue: the labels that the innermost
// enclosing loop or switch leaves to. The loop translators and the switch
// push and pop them; a break or continue statement jumps to the top one.
#pragma once

struct symbol;

void sPushBreakTarget(symbol *label);
void sPushContinueTarget(symbol *label);
void sPopBreakTarget(void);
void sPopContinueTarget(void);
// The innermost target, or null when no loop (or switch, for break) is open.
symbol *trn_break_target(void);
symbol *trn_continue_target(void);
