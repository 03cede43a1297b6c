// The device database: a dense table indexed by processor code, generated
// from devices.dat, plus the constants of each instruction set.
#include "device/teshproc.h"

#include <strings.h>

#include "support/compiler_assert.h"

namespace {

// One device. A row's position in s_rows is its processor code, and inst_set is the index into
// s_sets, so a row with a wrong set gets the wrong geometry in every query derived from it.
struct s_device_row {
  int inst_set;
  const char *name;
  unsigned short type;
  int program_locations;
  int data_locations;
  int gpr_offset;  // first general-purpose offset in a bank; 0 on set 4
  int extended;
};

// Columns fixed by the instruction set.
struct s_set_constants {
  int rom_width;
  int locations_per_page;
  int max_rom_addr;
  int locations_per_bank;
  int max_ram_addr;
  int bank_shift;
  int bank_mask;
};

}  // namespace

#include "device/teshproc_rows.inc"

// The extra element is row 0, which belongs to no device. It lets s_rows[code] work without
// subtracting 1.
static_assert(sizeof s_rows / sizeof s_rows[0] == TESHPROC_LAST_CODE + 1,
              "the device list must hold every code from 1 to 315");

// Indexed by instruction set number, so entry 0 only fills the place. bank_shift and bank_mask
// follow from locations_per_bank and must change with it: 0x80 locations give shift 7 and mask
// 0x7F.
static const s_set_constants s_sets[5] = {
    {0, 0, 0, 0, 0, 0, 0},
    {14, 0x800, 0x1FFF, 0x80, 0x1FF, 7, 0x7F},
    {16, 0x2000, 0xFFFF, 0x100, 0xFFF, 8, 0xFF},
    {12, 0x200, 0x7FF, 0x20, 0x7F, 5, 0x1F},
    {8, 0x200000, 0x1FFFFF, 0x100, 0xFFF, 8, 0xFF},
};

// The row of a code; an unknown code is an internal error.
static const s_device_row &s_row(int processor_code) {
  // Both bounds matter: code 0 would otherwise read the filler row without notice.
  KORVASH_ASSERT(processor_code >= TESHPROC_FIRST_CODE && processor_code <= TESHPROC_LAST_CODE);
  return s_rows[processor_code];
}

static const s_set_constants &s_set(int processor_code) {
  return s_sets[s_row(processor_code).inst_set];
}

// Counts a partly filled last unit as a whole one: 0x900 locations on 0x800-location pages give
// (0x900 + 0x7FF) / 0x800 = 2. A value of 0 gives 0.
static int s_round_up_divide(int value, int divisor) {
  return (value + divisor - 1) / divisor;
}

// The row whose type number equals the low 16 bits of proc_type, or 0.
static int s_find_type(int proc_type) {
  // Higher bits are ignored, so 0x12345 looks for type 0x2345.
  unsigned low = static_cast<unsigned>(proc_type) & 0xFFFFu;
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    if (s_rows[code].type == low) return code;
  }
  // 0 can mean "not found" because the search starts at code 1.
  return 0;
}

int getInstSet(int processor_code) { return s_row(processor_code).inst_set; }

const char *getVornProcName(int processor_code) { return s_row(processor_code).name; }

int getVornProcType(int processor_code) { return s_row(processor_code).type; }

int convertVornProcType(int proc_type) {
  int code = s_find_type(proc_type);
  KORVASH_ASSERT(code != 0);
  return code;
}

int isVornProcTypeSupported(int proc_type) { return s_find_type(proc_type) != 0; }

int convertVornProcName(const char *name, int *processor_code) {
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    if (strcasecmp(name, s_rows[code].name) == 0) {
      *processor_code = code;
      return 1;
    }
  }
  return 0;
}

int getDataBankNumber(int processor_code, int address) {
  // The cast makes the shift logical, so a negative address does not drag its sign along. On set 4
  // address 0x3A5 is bank 3, and getDataBankOffset gives 0xA5.
  return (static_cast<unsigned>(address) >> s_set(processor_code).bank_shift) & 0xFFFFu;
}

int getDataBankOffset(int processor_code, int address) {
  return address & s_set(processor_code).bank_mask;
}

int isGpr(int processor_code, int address) {
  const s_device_row &row = s_row(processor_code);
  if (row.inst_set == 4) return 1;
  // With a first offset of 0x20 on set 1, address 0xA0 has offset 0x20 and counts, while 0x9F has
  // offset 0x1F and does not.
  return (address & s_sets[row.inst_set].bank_mask) >= row.gpr_offset;
}

int getRomWidth(int processor_code) { return s_set(processor_code).rom_width; }

int getRamWidth(int processor_code) {
  // Called only for its range check, so that a bad code fails here as in the other queries.
  s_row(processor_code);
  return 8;
}

int getNumberOfPages(int processor_code) {
  return s_round_up_divide(getProgramLocations(processor_code), getLocationsPerPage(processor_code));
}

int getProgramLocations(int processor_code) { return s_row(processor_code).program_locations; }

int getLocationsPerPage(int processor_code) { return s_set(processor_code).locations_per_page; }

int getNumberOfBanks(int processor_code) {
  return s_round_up_divide(getDataLocations(processor_code), getLocationsPerBank(processor_code));
}

int getDataLocations(int processor_code) { return s_row(processor_code).data_locations; }

int getLocationsPerBank(int processor_code) { return s_set(processor_code).locations_per_bank; }

int getMaxROMAddr(int processor_code) { return s_set(processor_code).max_rom_addr; }

int getMaxRAMAddr(int processor_code) { return s_set(processor_code).max_ram_addr; }

int supports_extended_mode(int processor_code) { return s_row(processor_code).extended; }
