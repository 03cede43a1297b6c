// Procedural abstraction by cost. An occurrence of a repeated sequence that
// becomes a call saves program words for good and costs cycles every time
// it runs; the model weighs the two.
//
// Frequency (opt18-pafreq.cpp). A block runs `runs` times per run of
// straight-line code: PA_LOOP_TURNS times for each loop around it that the
// function's own flow leaves (a counted or conditional loop), once for an
// endless loop (the `for (;;)` around a firmware's work); in a section that
// holds an endless loop, a firmware's, a loop with a way out turns
// PA_FIRMWARE_LOOP_TURNS times (its loops walk a few channels, slots or bits
// and drain queues of an event or two); a function runs as often as the
// most frequent block that calls it, unless it is longer than
// PA_LONG_FUNCTION_WORDS (its own loops count then, its callers' do not).
//
// Cost. A called occurrence adds a CALL and a RETURN, PA_CALL_CYCLES each
// time it runs; one that ends by leaving (a return or an unconditional
// branch) becomes a branch to its procedure's copy, PA_JUMP_CYCLES. In
// place of an occurrence of L words stands a call of 2, so the occurrence
// saves L - 2 words.
//
// Exchange rate. A word saved is worth PA_CYCLES_PER_WORD cycles of each
// run of straight-line code: as much as one call.
//
// Decision rule. An occurrence takes part when
//     cost * runs <= PA_CYCLES_PER_WORD * (L - 2),
// and the others stay in line; the sequence is abstracted when the words
// its remaining occurrences save (s_pa_saving: L words less a call each,
// less the procedure's RETURN) are more than none. So straight-line code
// keeps every abstraction that saves words (L >= 3). In a loop a short run,
// whose call costs about what the run itself does, stays in line: a call
// asks for 18 words and more in a loop, a jump for 10; a loop within a loop
// asks for 258 and 130. A firmware's loop asks for 6 and 4, one within
// another for 18 and 10.
#include "optimise/opt18-pacost.h"

namespace {

constexpr long PA_CALL_CYCLES = 4;
constexpr long PA_JUMP_CYCLES = 2;
constexpr long PA_CYCLES_PER_WORD = 4;

// Whether an occurrence of `length` words in a block of the runs is worth
// its call (or jump) of the cost.
bool s_worth(long length, long runs, long cost) { return cost * runs <= PA_CYCLES_PER_WORD * (length - 2); }

}  // namespace

bool s_pa_block_may_take_part(const basic_block *block)
{
  return s_worth(block->record_count, block->pa_runs, PA_JUMP_CYCLES);
}

void s_pa_weigh_dictionary(pa_dictionary_item *first)
{
  for (pa_dictionary_item *item = first; item; item = item->next) {
    const pa_occurrence *model = item->occurrences;
    while (model && model->overlaps)
      model = model->next;
    if (model == nullptr)
      continue;
    const long cost = s_pa_ends_in_return(model->last) ? PA_JUMP_CYCLES : PA_CALL_CYCLES;
    int count = 0;
    for (pa_occurrence *o = item->occurrences; o; o = o->next) {
      if (!o->overlaps && !s_worth(item->length, o->block->pa_runs, cost))
        o->overlaps = 1;
      count += !o->overlaps;
    }
    item->occurrence_count = count;
  }
}
