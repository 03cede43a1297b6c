// Runs a builder's code list on the simulated core: an object of the test's
// variables and the list, linked into the cleared core, entered at the
// list's first word with the start-up's exit address as the return address.
#include "tests/bench/listrun.h"

#include <cstdio>
#include <stdexcept>

#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "tests/bench/objbuild.h"
#include "tests/common/compiler_labels.h"

namespace bench {

namespace {

// The function symbol at the list's first word.
const char ENTRY[] = "__listrun";

// Pads to four digits; a larger value takes as many as it needs, which the buffer holds for any
// 32-bit value.
std::string hex(uint32_t value) {
    char text[16];
    snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

}  // namespace

ListRun::ListRun(Mode mode) : mode_(mode), core_(mode == Mode::Extended) {}
ListRun::~ListRun() = default;

void ListRun::banked(const std::string &name, uint32_t size) { banked_.push_back({name, size, 0}); }
void ListRun::access(const std::string &name, uint32_t size) { access_.push_back({name, size, 0}); }
void ListRun::absolute(const std::string &name, uint16_t address, uint32_t size) {
    absolute_.push_back({name, size, address});
}
void ListRun::program(const std::string &name, uint32_t size) { program_.push_back({name, size, 0}); }

void ListRun::at(const std::string &label, std::function<void(Core &)> hook) {
    // The address stays 0 until load() resolves the label, so a hook has to be registered before
    // the load it is meant for.
    hooks_.push_back({label, std::move(hook), 0});
}

// Data sections of the variables, then the code: the list and a RETURN.
void ListRun::build(ObjectBuilder &object, ocode *list) const {
    // An empty group makes no section at all. The variables of a group share one section and
    // follow one another in the order they were added.
    auto reserve_all = [&](const char *section, uint32_t attributes, const std::vector<Variable> &variables) {
        if (variables.empty())
            return;
        object.section(section, COFF_SCN_UDATA, attributes);
        for (const Variable &v : variables) {
            object.global(v.name);
            object.reserve(v.size);
        }
    };
    reserve_all("listrun_banked", 0, banked_);
    reserve_all("listrun_access", COFF_STYP_ACCESS, access_);
    // The address belongs to the section, so each absolute variable gets a section of its own,
    // named after it.
    for (const Variable &v : absolute_) {
        object.section(v.name, COFF_SCN_UDATA, COFF_STYP_ABS, v.address);
        object.global(v.name);
        object.reserve(v.size);
    }
    if (!program_.empty()) {
        object.section("listrun_rom", COFF_SCN_ROMDATA);
        for (const Variable &v : program_) {
            object.global(v.name);
            for (uint32_t i = 0; i < v.size; i++)
                object.byte(0);
        }
    }
    object.section("listrun_code", COFF_SCN_CODE);
    object.global(ENTRY, (COFF_DT_FCN << 4) | COFF_T_VOID);
    object.code(list);
    // A list that runs off its end meets this RETURN and so reaches the exit address that run()
    // pushed.
    object.inst(i18_RETURN(0));
}

std::string ListRun::load(ocode *list) {
    const bool extended = mode_ == Mode::Extended;
    // The builder frees the list; the compiler labels it defines go with it.
    std::vector<symbol *> labels;
    // The labels are collected before build(), because the list can no longer be walked once the
    // builder has freed it.
    for (const ocode *e = list; e; e = e->next)
        if (e->type == OC_LABEL && is_compiler_label(e->data.label.sym))
            labels.push_back(e->data.label.sym);
    ObjectBuilder object(extended);
    std::string misuse;
    try {
        build(object, list);
    } catch (const std::logic_error &e) {
        misuse = e.what();
    }
    // Done after the builder has finished with the list, and before the misuse check, so that the
    // labels are freed on both paths. A misuse then returns with the previous load still in place.
    for (symbol *label : labels)
        free_compiler_label(label);
    if (!misuse.empty())
        return misuse;

    // Must come before the new loader is made: the old one knows which program bytes have to be
    // erased.
    clear_core();
    loader_ = std::make_unique<Loader>(extended);
    loader_->add_object(object.build("listrun.o"), "listrun.o");
    loader_->set_entry(ENTRY);
    if (!loader_->link(core_)) {
        const std::string error = "link failed: " + loader_->error();
        // Without a loader, run() answers "nothing loaded" and linked() throws, so a failed link
        // cannot be run by mistake.
        loader_.reset();
        return error;
    }
    start_ = linked(ENTRY).address;
    // A label that the link does not know makes linked() throw std::logic_error out of load(),
    // instead of returning an error text.
    for (Hook &hook : hooks_)
        hook.address = linked(hook.label).address;
    // The two pointers are set at load and not by run(), so a second run starts with what the
    // first one left in them. Data memory carries over in the same way.
    core_.set_fsr(1, STACK_POINTER);
    core_.set_fsr(2, FRAME_POINTER);
    // The bank is the high byte of the first banked variable's address: 0x0345 gives bank 3. run()
    // puts it in BSR.
    bank_ = banked_.empty() ? 0 : static_cast<uint8_t>(linked(banked_.front().name).address >> 8);
    return "";
}

// Data memory and the return stack as a new core has them, and the program
// bytes of the last load erased.
void ListRun::clear_core() {
    core_.clear_stop();
    core_.poke(STKPTR, 0);
    for (uint32_t address = 0; address < DATA_SIZE; address++)
        core_.poke(static_cast<uint16_t>(address), 0);
    if (!loader_)
        return;
    // Sections in data memory are skipped, as the loop above has already zeroed them.
    for (const PlacedSection &section : loader_->sections())
        if (section.program)
            for (uint32_t i = 0; i < section.size; i++)
                core_.set_program_byte(section.address + i, 0xFF);
}

std::string ListRun::run() {
    if (!loader_)
        return "nothing loaded";
    // The stop state of an earlier run has to go first, or finish() would not step. The return
    // stack is emptied before the push, so the exit address is its sole entry and the list's last
    // return ends the run.
    core_.clear_stop();
    core_.poke(STKPTR, 0);
    core_.push_return(loader_->exit_address());
    core_.poke(BSR, bank_);
    core_.set_pc(start_);
    return finish();
}

std::string ListRun::run_interrupt(bool high) {
    if (!loader_)
        return "nothing loaded";
    core_.clear_stop();
    core_.poke(STKPTR, 0);
    // The pc is set to the exit address before the interrupt, so that this is the address the
    // interrupt saves. Afterwards the pc is moved to the list, which then runs as the handler.
    // Unlike run(), this does not set BSR.
    core_.set_pc(loader_->exit_address());
    core_.interrupt(high);
    core_.set_pc(start_);
    return finish();
}

// Runs to the exit address, calling the hooks on the way.
std::string ListRun::finish() {
    Core &core = core_;
    // The cycle count goes on from run to run, so the limit is relative to where it stands now.
    const uint64_t cap = core.cycles() + CYCLE_CAP;
    if (hooks_.empty()) {
        core.run(cap);
    } else {
        while (core.stopped() == Stop::Running) {
            if (core.cycles() >= cap) {
                // At the limit run() is called with the cap already reached, so the core itself
                // settles how the run ended, as it does without hooks.
                core.run(cap);
                break;
            }
            // Hooks are called before the instruction at their address executes, again each time
            // the pc comes back there, and in the order they were added.
            for (const Hook &hook : hooks_)
                if (core.pc() == hook.address)
                    hook.call(core);
            core.step();
        }
    }
    if (core.stopped() == Stop::Returned)
        return "";
    return std::string("the run ended with ") + stop_name(core.stopped()) + ": " + core.stop_reason() +
           " (the list starts at " + hex(start_) + ")";
}

const LinkedSymbol &ListRun::linked(const std::string &name) const {
    // Covers both a name the link does not know and a call before a successful load().
    const LinkedSymbol *s = loader_ ? loader_->symbol(name) : nullptr;
    if (!s)
        throw std::logic_error("list run: no symbol '" + name + "' after load()");
    return *s;
}

uint32_t ListRun::address(const std::string &name) const { return linked(name).address; }

uint32_t ListRun::get(const std::string &name, int bytes, int32_t offset) const {
    const LinkedSymbol &s = linked(name);
    const uint32_t at = s.address + offset;
    if (!s.program)
        return core_.peek_n(static_cast<uint16_t>(at), bytes);
    uint32_t value = 0;
    // Bytes are stored low first, so reading from the top down builds the value: 0x34 followed by
    // 0x12 gives 0x1234.
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | core_.program_byte(at + i);
    return value;
}

void ListRun::set(const std::string &name, uint32_t value, int bytes, int32_t offset) {
    const LinkedSymbol &s = linked(name);
    const uint32_t at = s.address + offset;
    if (!s.program) {
        core_.poke_n(static_cast<uint16_t>(at), value, bytes);
        return;
    }
    // Writes the low byte first, the order in which get() reads program memory back.
    for (int i = 0; i < bytes; ++i)
        core_.set_program_byte(at + i, static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace bench
