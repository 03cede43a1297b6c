// Data-flow analysis of one function's blocks: growable bit sets, the
// references (definitions and uses) that each instruction makes, the maps
// that number them, reaching definitions and def-use chains.
//
// The model is byte-wise: a register pair is its low-byte register symbol
// with byte offsets (FSR0 is FSR0L bytes 0 and 1, TBLPTR is TBLPTRL bytes 0
// to 2, PROD is PRODL bytes 0 and 1, TOS bytes 0 to 2). STATUS is five
// separate flags.
//
// Order of use for one function (fresh blocks): opt_bitmap_defs,
// opt_reaching_defs, opt_bitmap_uses, opt_build_chains; the consumer reads
// the maps, every record's `uses`, every use's `chain` and every block's
// `in` and `out`; then opt_release_dataflow. Dead-code removal needs
// neither sets nor chains: after opt_bitmap_defs and opt_bitmap_uses it asks
// the queries at the end of this header.
//
// Reaching definitions are followed for the storage that definitions kill:
// symbol bytes and flags. Pointer and call definitions may write anything
// and kill nothing, so they reach every point after them and every end of
// the function; no set and no chain holds them. Only the blocks hold sets,
// of the definitions that reach them; what reaches each record is followed
// by one walk over its block, per storage, so memory grows with the function
// and not with its records times its definitions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "optimise/opt18-bitset.h"
#include "support/arena.h"

struct basic_block;
struct ocode;
struct symbol;

// ---- references ----

enum dfa_ref_type : int32_t {
  SYM_REF = 0,   // one byte of a symbol
  CC_REF = 1,    // one status flag
  PTR_REF = 2,   // memory reached through a pointer register
  CALL_REF = 3,  // a call
};

// Flag numbers: the bit positions of the flags in STATUS.
enum dfa_flag : int32_t {
  FLAG_C = 0,
  FLAG_DC = 1,
  FLAG_Z = 2,
  FLAG_OV = 3,
  FLAG_N = 4,
};
#define DFA_FLAG_COUNT 5

struct dfa_ref;

// One link of a use's chain: a definition that can reach the use.
struct dfa_chain {
  dfa_ref *def;
  dfa_chain *next;
};

struct dfa_ref {
  int32_t type;           // dfa_ref_type
  basic_block *block;     // block of the instruction
  ocode *ref_inst;        // the record that makes the reference
  union {
    symbol *sym;          // SYM_REF: the symbol
    intptr_t flag;        // CC_REF: the flag number (as wide as sym)
  };
  int32_t offset;         // SYM_REF: byte offset in the symbol; else 0
  dfa_chain *chain;       // uses: the reaching byte and flag definitions, highest number first
  dfa_ref *next;          // uses: next use of the same record
};

// A set of definition numbers, ascending.
struct defset {
  std::vector<uint32_t> numbers;
};

// ---- the tree of symbol bytes ----

// A symbol byte: ordered by symbol address, then by byte offset.
struct symref {
  symbol *sym;
  int32_t offset;
};

// Node of an unbalanced search tree, one per symbol byte; keys are unique.
struct symref_node : symref {
  bitset *refs;  // numbers of the SYM_REF references to this byte (owned)
  uint32_t key;  // the map's bytes numbered from 0 in order of first reference
  symref_node *left;
  symref_node *right;
};

// Negative when the node is smaller than the key, 0 when equal.
int symref_compare(const symref_node *node, const symbol *sym, int32_t offset);
// The node's set for the key, or null.
bitset *symref_btree_find(symref_node *tree, const symbol *sym, int32_t offset);
// Inserts a node holding the set (taken over); returns the root.
symref_node *symref_btree_add(symref_node *tree, symbol *sym, int32_t offset, bitset *set);
// Releases the nodes and their sets, children first.
void symref_btree_free(symref_node *tree);

// ---- definitions and uses maps ----

// Links of the uses' chains, allocated many at a time.
struct dfa_chain_chunk {
  dfa_chain_chunk *next;
  uint32_t used;
  dfa_chain links[512];
};

struct symref_order;

struct bitset_map {
  uint32_t nrefs;               // references recorded; a number is a position
  uint32_t ref_room;            // the entries `ref` has room for
  dfa_ref **ref;                // indexed by reference number
  bitset *cc[DFA_FLAG_COUNT];   // numbers of the CC_REF references per flag
  bitset *ptr_refs;             // numbers of all PTR_REF references
  bitset *call_refs;            // numbers of all CALL_REF references
  symref_node *symref_map;      // numbers of the SYM_REF references per byte
  symref_order *byte_order;     // symref_map's nodes in key order, for finding and adding without a walk
  uint32_t nbytes;              // nodes in symref_map
  basic_block *blocks;          // the first block the references were recorded from
  dfa_chain_chunk *chains;      // uses: the links of their chains, newest chunk first
  arena refs_memory;            // the dfa_ref records, released with the map
};

// A new empty map with its seven kind sets.
bitset_map *alloc_bitset_map(void);
// Appends the reference; returns its number (the old nrefs).
uint32_t s_add_to_map(bitset_map *map, dfa_ref *ref);
// Releases the map's tree, references and their chains, and keeps the emptied
// map with its kind sets for the next alloc_bitset_map. Records' `uses` heads
// that pointed into a uses map are left dangling and must not be read
// afterwards.
void free_bitset_map(bitset_map *map);

// ---- recorders ----
// A definition recorder numbers the reference and sets its bit; a use
// recorder also pushes the reference at the head of the record's `uses`.
// Each returns nothing; the new references are map->ref[old nrefs ...].

void s_add_cc_def(bitset_map *map, int flag, basic_block *block, ocode *inst);
void s_add_cc_use(bitset_map *map, int flag, basic_block *block, ocode *inst);
void s_add_pointer_def(bitset_map *map, basic_block *block, ocode *inst);
void s_add_pointer_use(bitset_map *map, basic_block *block, ocode *inst);
void s_add_call_def(bitset_map *map, basic_block *block, ocode *inst);
void s_add_call_use(bitset_map *map, basic_block *block, ocode *inst);
// STATUS, the pointer registers and INDF/PLUSW expand into what they stand
// for; any other symbol is one SYM_REF.
void s_add_symbol_def(bitset_map *map, symbol *sym, int32_t offset, basic_block *block,
                      ocode *inst);
void s_add_symbol_use(bitset_map *map, symbol *sym, int32_t offset, basic_block *block,
                      ocode *inst);
// Definitions of the FSR bytes that a read through POSTINCn, POSTDECn or
// PREINCn steps; nothing for any other symbol. The offset must be 0.
void s_add_pointer_references(bitset_map *map, symbol *sym, int32_t offset, basic_block *block,
                              ocode *inst);
// The same for the source of MOVFF, without the offset check.
void s_add_movff_src_def(bitset_map *map, symbol *sym, int32_t offset, basic_block *block,
                         ocode *inst);
// Uses of the address registers that a write through a pointer register
// reads; nothing for any other symbol.
void s_add_indirect_use(bitset_map *map, symbol *sym, int32_t offset, basic_block *block,
                        ocode *inst);

// Records the definitions of one record; returns the record after it and
// after the second word it skips (MOVFF, MOVSF, MOVSS, LFSR, CALL, GOTO).
ocode *s_build_definitions(bitset_map *map, basic_block *block, ocode *record);
// Empties each record's `uses`, then records its uses; a skipped second
// word is neither emptied nor examined.
void s_build_uses(bitset_map *map, basic_block *block);

// ---- storage that no pointer reaches ----

struct immutable_sym {
  symbol *sym;
  int32_t bytes;
};
constexpr int num_immutable_syms = 11;
// The current block of compiler temporaries first, then BSR, WREG, PRODL,
// FSR0L, FSR1L, FSR2L, TBLPTRL, PCLATH, PCLATU, PCL.
std::array<immutable_sym, num_immutable_syms> immutable_syms(void);

// ---- the analysis of one function ----

// Numbers each block's records from 0 and records their definitions.
bitset_map *opt_bitmap_defs(basic_block *first);
// Every block's gen (what reaches its end from within), in and out.
void opt_reaching_defs(basic_block *first, bitset_map *defs);
// Records the uses of every record into a new map.
bitset_map *opt_bitmap_uses(basic_block *first);
// Links every use to the definitions that reach it: a walk over the blocks
// of the definitions map from each block's in, after opt_reaching_defs.
void opt_build_chains(bitset_map *defs, bitset_map *uses);
// Clears every block's three sets (kept for the next analysis) and every
// record's uses, then frees both maps (either may be null).
void opt_release_dataflow(basic_block *first, bitset_map *defs, bitset_map *uses);
// Frees the maps and sets kept for later analyses, once no function is left
// to analyse.
void opt_release_spare_sets(void);

// ---- reaching definitions asked for use by use ----
//
// What dead-code removal needs of the analysis: the records whose
// definitions reach a use, for the uses of the records it keeps. The sets of
// reaching definitions and the chains grow with the square of a function of
// many loops (a loop may run no turn, so every earlier loop's store to a
// variable reaches every later one), so the queries walk backwards from the
// use instead, per storage, and a block's entry answers once per storage
// for all the queries of one object: later queries report only what is new
// there. Every record a full chain would hold is reported at least once.

struct reach_queries;
// A record whose definition reaches, and its block.
using reach_visit = std::function<void(ocode *record, basic_block *block)>;
// Which storages a query at a block boundary asks for: the predicate gets a
// definition of the storage (all of one storage's definitions agree).
using reach_keep = std::function<bool(const dfa_ref *def)>;

// The queries over the blocks of the definitions map (opt_bitmap_defs).
reach_queries *opt_reach_queries(const bitset_map *defs);
void opt_free_reach_queries(reach_queries *queries);
// The records whose definitions reach the use (a byte or flag: of its
// storage; through a pointer: of every storage a pointer reaches; a call:
// of every storage, but the temporaries for a call of a C function).
void opt_reach_use(reach_queries *queries, const dfa_ref *use, const reach_visit &visit);
// The same for the kept storages at the block's start or end.
void opt_reach_block_entry(reach_queries *queries, basic_block *block, const reach_keep &keep,
                           const reach_visit &visit);
void opt_reach_block_end(reach_queries *queries, basic_block *block, const reach_keep &keep,
                         const reach_visit &visit);
// Every definition of the byte that reaches the record of the block, each
// time it is asked (not shared with the other queries); empty when none
// does or nothing defines the byte.
void opt_reach_byte_at(reach_queries *queries, basic_block *block, const ocode *record, const symbol *sym,
                       int32_t offset, std::vector<const dfa_ref *> &out);
