// The order of a function's automatic locals in korvash-traditional's frame.
// Frame byte 0 is INDF2, which every instruction reaches directly; any other
// byte is PLUSW2 after MOVLW k, or FSR0 set up from FSR2. The local that
// gains most there gets offset 0: its uses, one inside a loop counting as
// many as the loop's turns might make it, twice for a 2-byte local, since
// both its bytes are then in reach (POSTINC2, POSTDEC2). An array or a
// structure gains only by the accesses that start at its byte 0 (constant
// index 0, a member at offset 0): its other bytes are PLUSW2 wherever it
// lies. The others follow in declaration order. A function with in-line
// assembly keeps the declared order, which its blocks may rely on.
#pragma once

struct stmt;
struct symbol;

// Called for each automatic local as the frame gives it its offset.
void trnNoteFrameLocal(symbol *local);

// Reorders the frame of the function being translated, whose statements
// (declarations and body) list holds, while optimising and unless it holds
// in-line assembly; forgets its locals.
void trnOrderFrame(const symbol *function, const stmt *list);
