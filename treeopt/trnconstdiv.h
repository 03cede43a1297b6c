// Divisions and remainders by constants put where the instruction selector
// computes them by multiplying (codegen/gen18-constdiv.h):
//   - x /= k and x %= k become x = x / k and x = x % k where evaluating
//     x's address twice is the same as once (it reads nothing volatile and
//     changes nothing) and x is no bit-field: the compound rules of
//     korvash-extended call the library, while the plain operator's rules
//     multiply, the destination the dividend's code fills being x itself;
//   - the quotient or remainder of a widened value by a constant that the
//     narrower width holds is taken at that width and widened after, so
//     that under integer promotion a byte's division is a byte's again
//     (and a narrowing of the result just drops the widening).
// The divisors that the compound rules already compute in place (a byte by
// 1, -1 or an unsigned power of two; 16 and 32 unsigned bits by 256) keep
// their compound form but on a volatile target, which the plain form reads
// and writes once (the bytes moved for 256 left its low byte unread). The pointer difference's exact division is the
// selector's own (o18DivisionOf).
#pragma once

struct stmt;

// Rewrites the trees of a function's list (at -O- too: the selector
// multiplies there as well).
void trn_divide_by_constants(stmt *list);
