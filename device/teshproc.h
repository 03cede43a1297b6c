// The device database: one row per device of the four cores, keyed by the
// processor code 1..315 (no gaps). Every query is a pure function; returned
// texts are static and never freed.
//
// A code outside 1..315 (0, negative, 316 and above) is an internal error in
// every code query: the internal assertion fires, which reports an internal
// compiler error and aborts. Only convertVornProcName and
// isVornProcTypeSupported report a failed lookup by their result (0).
//
// The rows come from device/devices.dat, turned into a table at build time.
#pragma once

// First and last processor code; the code of the generic processor's facts.
enum {
  TESHPROC_FIRST_CODE = 1,
  TESHPROC_LAST_CODE = 315,
  TESHPROC_GENERIC_CODE = 255,
};

// Instruction set (core) of the device: 1 ZELTMARO (14-bit program words),
// 2 ZELTVESK (16-bit), 3 ZELTBIRN (12-bit), 4 ZELTCORE (8-bit program bytes).
int getInstSet(int processor_code);

// The device name exactly as stored (what the user writes after -p).
const char *getVornProcName(int processor_code);

// The device's 16-bit type number.
int getVornProcType(int processor_code);

// The code of the row whose type number equals the low 16 bits of
// proc_type; a number that no row has is an internal error.
int convertVornProcType(int proc_type);

// 1 when some row has the low 16 bits of proc_type as its type number, else 0.
int isVornProcTypeSupported(int proc_type);

// Looks the whole name up ignoring letter case (no trimming, no prefix
// match). Found: stores the row's code through processor_code and returns 1.
// Not found: returns 0 and leaves *processor_code as it was.
int convertVornProcName(const char *name, int *processor_code);

// Bank of a data address (logical shift by the core's bank shift, 16 bits)
// and its offset within the bank (address AND the core's bank mask).
int getDataBankNumber(int processor_code, int address);
int getDataBankOffset(int processor_code, int address);

// 1 when the address is a general-purpose register: its offset within the
// bank is at least the device's first general-purpose offset. Always 1 on
// instruction set 4.
int isGpr(int processor_code, int address);

// Column queries.
int getRomWidth(int processor_code);          // bits per program location
int getRamWidth(int processor_code);          // bits per data location (8)
int getNumberOfPages(int processor_code);     // program pages, rounded up
int getProgramLocations(int processor_code);  // program-memory size
int getLocationsPerPage(int processor_code);
int getNumberOfBanks(int processor_code);     // data banks, rounded up
int getDataLocations(int processor_code);     // data-memory bytes
int getLocationsPerBank(int processor_code);
int getMaxROMAddr(int processor_code);        // highest program address
int getMaxRAMAddr(int processor_code);        // highest data address
int supports_extended_mode(int processor_code);  // 1 or 0
