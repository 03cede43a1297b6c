// Compiler temporaries: intermediate results live in one static block of
// data memory per owner (ordinary code shares one, each interrupt routine
// has its own), handed out byte by byte and reset after every statement, so
// a block is as large as the most any one statement needs. Around each call
// the live temporaries that the callee may change are pushed onto the
// software stack and popped back.
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// Bytes of a block that the live sets of the save pass can describe.
#define TMP_LIVE_SET_WORDS 129
#define TMP_MAX_OFFSET (TMP_LIVE_SET_WORDS * 32)

// Opens the ordinary block; called once when code generation starts.
void tmp_enter_main(void);
// Closes it: a block that was used becomes a symbol of its size in the
// overlay udata section ".tmpdata".
void tmp_exit_main(void);
// Opens the block of an interrupt routine, used until tmp_exit_int.
void tmp_enter_int(void);
// Closes the interrupt block into the udata section of that name.
void tmp_exit_int(const char *section_name);
// 1 while an interrupt routine's code is generated.
int tmp_in_int(void);

// The symbol of the current block; a temporary is it plus tmp_alloc's offset.
symbol *tmp_get_sym(void);
// The next free byte offset of the current block, which then moves n on.
uint32_t tmp_alloc(uint32_t n);
// Ends a statement: its offsets are free again.
void tmp_clear(void);

// Replaces the save and restore markers of one statement's complete code by
// the pushes and pops of exactly the temporary bytes live across each call.
// Returns the new first element (null when nothing is left).
ocode *tmp_save_and_restore(ocode *list);

// Notes the ordinary block bytes that a function's complete code, and the
// functions it calls, may change, for the saves around later calls to it.
void tmp_note_function(const symbol *function, const ocode *code);
// Forgets the functions noted: a new unit begins.
void tmp_forget_functions(void);
// 1 when the function was noted: one compiled from C in this unit, which
// reads no temporary that its caller wrote (each statement writes its
// temporaries before it reads them).
int tmp_is_noted_function(const symbol *function);
