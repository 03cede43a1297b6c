// The non-extended grammar's 8- and 16-bit arithmetic actions run on
// prepared attribute entries: each rule's list, in the order of its leaves'
// code and with its bank selections, access bits and literal branches, next
// to the sequence written in assembly spelling; and what the sequences
// compute, run on the bench core with the math library's routines on the host.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/gen18move.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/mathlib.h"
#include "device/teshinst.h"
#include "tests/bench/core.h"
#include "tests/bench/encode.h"
#include "tests/select/action_fixture.h"

namespace {

// ---- sequences in assembly spelling ----

std::string trim(const std::string &s) {
    // Spaces are cut, but not tabs or line ends. For an empty or all-space text b is npos, and the
    // empty string comes back before substr could be called with that position. Otherwise e is the
    // last kept position, so the length is e - b + 1.
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Cuts the text at sep and trims the pieces. An empty text gives no item, and a separator at the
// very end adds no empty last item, since getline has nothing left to read there; two separators
// in a row do give an empty item between them.
std::vector<std::string> split(const std::string &s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep)) out.push_back(trim(item));
    return out;
}

std::string lower(std::string s) {
    // The cast to unsigned char comes first because tolower is undefined for negative char values
    // other than EOF.
    for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The leaves' code: one marked instruction each, to show where it is joined.
constexpr int kMarker[] = {0, 0x11, 0x22};

// Fixture for the listing tests. A case goes through prepare, which fills the leaves and the
// destination, then run, which gives the listing of the rule's action. listing_of spells the
// expected sequence in the same form, and the two strings must agree to the character.
class ArithActions : public TemporaryActionTest {
protected:
    // Tests also call this by hand between the cases of a loop, so that a case starts from freshly
    // set up entries. places_ is rebuilt after the base SetUp, and the temporary's symbol is asked
    // for again with it.
    void SetUp() override {
        TemporaryActionTest::SetUp();
        node_.data.expr.cop = B_ADD;
        places_ = {{"fa", &fa_.sym}, {"fb", &fb_.sym}, {"fr", &fr_.sym}, {"na", &na_.sym},
                   {"nb", &nb_.sym}, {"nr", &nr_.sym}, {"TBLPTRL", TBLPTRLsym}, {"FSR0L", FSR0Lsym},
                   {"tmp", tmp_get_sym()}};
    }

    // A file operand as the listing prints it, and its access bit (1 for a
    // test variable outside the access bank, 0 for the rest and registers).
    std::string spelled(const std::string &text) const {
        // "fa+1" becomes "fa + 1", and a name without an offset stays as it is. "tmp" is replaced
        // by the current temporary's own name, so the sequences need not know how temporaries are
        // named.
        size_t plus = text.find('+');
        std::string base = plus == std::string::npos ? text : text.substr(0, plus);
        std::string name = base == "tmp" ? tmp_get_sym()->name : base;
        return plus == std::string::npos ? name : name + " + " + text.substr(plus + 1);
    }
    // For a name without an offset find gives npos, and substr then takes the whole text. The
    // temporary's bit is read from the range of its type, because its name does not settle it as
    // it does for fa, fb and fr.
    std::string access(const std::string &text) const {
        std::string base = text.substr(0, text.find('+'));
        if (base == "tmp") return tmp_get_sym()->data.var.type->range == NEAR_RANGE ? "0" : "1";
        return base == "fa" || base == "fb" || base == "fr" ? "1" : "0";
    }

    // The listing of a sequence: items separated by ';', @1 and @2 for the
    // leaves' code, the literal pseudo branch as BTFBC f,bit,access,n.
    std::string listing_of(const std::string &text) const {
        // These instructions have a destination operand: "W" becomes 0 and anything else, written
        // F in the sequences, becomes 1. "ADDWF fa,W" is thus expected as "addwf fa, 0, 1",
        // destination first and then the access bit of fa.
        static const std::vector<std::string> file_dest = {
            "ADDWF", "ADDWFC", "ANDWF", "IORWF", "XORWF", "SUBWF", "SUBWFB",
            "SUBFWB", "MOVF", "COMF", "INCF", "DECF", "RLCF", "RRCF"};
        // These have no destination, just the access bit: "MOVWF nr+1" is expected as "movwf nr +
        // 1, 0".
        static const std::vector<std::string> file = {"MOVWF", "CLRF", "SETF", "NEGF", "MULWF"};
        auto in = [](const std::vector<std::string> &set, const std::string &m) {
            return std::find(set.begin(), set.end(), m) != set.end();
        };
        std::string out;
        for (const std::string &item : split(text, ';')) {
            std::string line;
            size_t space = item.find(' ');
            std::string m = item.substr(0, space);
            // Without a space the whole item is the mnemonic and ops stays empty, as for "TBLRD*".
            // The branches below index ops without a check, so a mnemonic that needs operands must
            // be written with them.
            std::vector<std::string> ops = space == std::string::npos ? std::vector<std::string>{}
                                                                      : split(item.substr(space + 1), ',');
            // "@1" becomes "movlw 17" and "@2" "movlw 34", the markers in decimal. The literal
            // instructions further down are read with base 0, so a sequence may say 0xFE or 200,
            // and are printed in decimal too.
            if (m == "@1" || m == "@2") line = "movlw " + std::to_string(kMarker[m[1] - '0']);
            else if (in(file_dest, m))
                line = lower(m) + " " + spelled(ops[0]) + ", " + (ops[1] == "W" ? "0" : "1") + ", " + access(ops[0]);
            else if (in(file, m)) line = lower(m) + " " + spelled(ops[0]) + ", " + access(ops[0]);
            else if (m == "BSF") line = "bsf " + spelled(ops[0]) + ", " + ops[1] + ", " + access(ops[0]);
            else if (m == "MOVLW" || m == "ANDLW" || m == "ADDLW" || m == "MULLW")
                line = lower(m) + " " + std::to_string(std::stoi(ops[0], nullptr, 0));
            else if (m == "MOVFF") line = "movff " + spelled(ops[0]) + "; word2 " + spelled(ops[1]);
            else if (m == "BANKSEL") line = "movlb high( " + spelled(ops[0]) + " )";
            else if (m == "CALL") line = "call " + ops[0] + ", 0; word2 " + ops[0];
            else if (m == "TBLRD*+") line = "tblrdpostinc";
            else if (m == "TBLRD*") line = "tblrd";
            else if (m == "BNC" || m == "BC") line = "OC_" + m + " " + ops[0];
            else if (m == "BTFBC") {
                // The pseudo branch prints its offset even when it is 0, and without spaces around
                // the plus, unlike the file operands: "BTFBC fb,7,1,2" becomes "OC_BTFBC fb+0, 7,
                // 1 --> 2". The base name is therefore spelled apart from its offset.
                size_t plus = ops[0].find('+');
                std::string base = spelled(ops[0].substr(0, plus));
                std::string offset = plus == std::string::npos ? "0" : ops[0].substr(plus + 1);
                line = "OC_BTFBC " + base + "+" + offset + ", " + ops[1] + ", " + ops[2] + " --> " + ops[3];
            } else {
                // A mnemonic without a spelling fails the test by name, so an instruction new to
                // the sequences has to be added to one of the branches above.
                ADD_FAILURE() << "no spelling for " << item;
            }
            // Items are joined by the same "; " that stands before the word2 of MOVFF and CALL,
            // because the second word is an element of its own in the list.
            out += (out.empty() ? "" : "; ") + line;
        }
        return out;
    }

    // ---- the entries ----

    // A leaf or the node's own entry: a variable (fa, nr+2 ...), a frame
    // offset ("k5"), or a register kind without a place ("-").
    void place(attrib_entry &e, const std::string &where) {
        // "-" leaves the entry as SetUp made it; where the value stands is then implied by the
        // rule.
        if (where == "-") return;
        // A frame offset sets loc_offset alone and leaves loc_sym as it was. The first letter
        // decides, so no name in places_ may begin with k.
        if (where[0] == 'k') {
            e.loc_offset = std::stoi(where.substr(1));
            return;
        }
        // "nr+2" becomes the symbol nr with offset 2. A name that is missing from places_ makes
        // at() throw.
        size_t plus = where.find('+');
        e.loc_sym = places_.at(where.substr(0, plus));
        e.loc_offset = plus == std::string::npos ? 0 : std::stoi(where.substr(plus + 1));
    }
    // Leaves "" (none), and the destination.
    void prepare(const std::string &one, const std::string &two, const std::string &self_place = "-") {
        // Leaves are numbered from 1 and the array from 0. An empty string skips the leaf
        // altogether, with neither place nor code, while "-" skips the place but still gives the
        // leaf its marked instruction.
        const std::string *leaves[] = {&one, &two};
        for (int i = 1; i <= 2; ++i) {
            if (leaves[i - 1]->empty()) continue;
            place(leaf(i), *leaves[i - 1]);
            leaf(i).ilist = objInst(i18_MOVLW(kMarker[i]), AT);
        }
        place(self(), self_place);
    }
    // The value is narrowed to a signed byte: 0xFF is stored as -1 and 0xFD as -3, so the tests
    // may use the unsigned spelling of the same bits.
    void constant8(pcodell_t &kid, int value) { kid.data.expr.cnst.value.value.int8 = static_cast<int8_t>(value); }
    void constant16(pcodell_t &kid, int value) { kid.data.expr.cnst.value.value.int16 = static_cast<int16_t>(value); }

    // one and two are the places of leaves 1 and 2 and self is the destination, in the notation of
    // place; expect is the sequence in the notation of listing_of.
    struct Case {
        int rule;
        std::string one, two, self;
        std::string expect;
    };
    // Runs every case with the node's sub-operator cop; "OP" and "OPN" in a
    // sequence stand for cop's low-byte and high-byte instruction.
    void check(const std::vector<Case> &cases, int cop = B_ADD) {
        // Both tables are indexed by cop itself, so B_ADD, B_AND, B_OR and B_XOR have to be 0 to 3
        // in that order. The tables differ for addition alone: its high byte must take in the
        // carry of the low byte, while the logical operators treat the two bytes independently.
        static const char *const low[] = {"ADDWF", "ANDWF", "IORWF", "XORWF"};
        static const char *const high[] = {"ADDWFC", "ANDWF", "IORWF", "XORWF"};
        for (const Case &c : cases) {
            SetUp();
            node_.data.expr.cop = cop;
            prepare(c.one, c.two, c.self);
            std::string text = c.expect;
            // The space in the pattern keeps OP from matching in OPN, and it stays in the text
            // because just the letters are replaced. With B_ADD, "OPN nb+1,W" becomes "ADDWFC
            // nb+1,W". The loops end because no replacement contains its pattern.
            for (size_t at; (at = text.find("OPN ")) != std::string::npos;) text.replace(at, 3, high[cop]);
            for (size_t at; (at = text.find("OP ")) != std::string::npos;) text.replace(at, 2, low[cop]);
            EXPECT_EQ(run(c.rule), listing_of(text)) << "rule " << c.rule << " cop " << cop << " self " << c.self;
        }
    }

    // Accesses to fa, fb and fr go through the selected bank, which is why their sequences contain
    // BANKSEL; the NEAR_RANGE symbols below are reached with access bit 0 whatever bank is
    // selected.
    test_symbol fa_{"fa"}, fb_{"fb"}, fr_{"fr"};
    test_symbol na_{"na", NEAR_RANGE}, nb_{"nb", NEAR_RANGE}, nr_{"nr", NEAR_RANGE};
    // Names of the notation and their symbols. Entries for the test variables point into this
    // fixture, so they are good for as long as it lives.
    std::map<std::string, symbol *> places_;
};

// ---- 8-bit operators with a frame byte ----

TEST_F(ArithActions, ByteOperatorsWithAFrameByte) {
    // The result is left in W, so the W operand's code runs last and a frame byte fetched before
    // it must be kept elsewhere. MOVFF to POSTINC1 stores it and lifts FSR1 over it, say from
    // 0x380 to 0x381, so that pushes by that code land above. MOVF POSTDEC1,F is there for the
    // step back to 0x380, where INDF1 is the saved byte.
    for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
        check({
                  // Offset 0 is INDF2 whichever side it stands on.
                  {590, "-", "-", "-", "@2; @1; OP INDF2,W"},
                  {591, "-", "-", "-", "@1; @2; OP INDF2,W"},
                  // Offset k: the byte waits in the free byte at FSR1 while
                  // the W operand's code runs.
                  {592, "-", "k5", "-", "@2; MOVLW 5; MOVFF PLUSW2,POSTINC1; @1; MOVF POSTDEC1,F; OP INDF1,W"},
                  {593, "k5", "-", "-", "@1; MOVLW 5; MOVFF PLUSW2,POSTINC1; @2; MOVF POSTDEC1,F; OP INDF1,W"},
              },
              cop);
    }
}

// SUBWF gives the file byte minus W and takes no carry in. SUBFWB gives W minus the file byte
// minus the borrow, so rules 702 and 704 set the carry, and do it after the leaves' code, which
// may change it. With W = 5 and a frame byte of 3 the result is 2; with the carry clear it would
// be 1.
TEST_F(ArithActions, ByteSubtractionWithAFrameByte) {
    check({
        {702, "-", "-", "-", "@2; @1; BSF STATUS,0; SUBFWB INDF2,W"},
        {703, "-", "-", "-", "@1; @2; SUBWF INDF2,W"},
        {704, "-", "k7", "-", "@2; MOVLW 7; MOVFF PLUSW2,POSTINC1; @1; MOVF POSTDEC1,F; BSF STATUS,0; SUBFWB INDF1,W"},
        {705, "k7", "-", "-", "@1; MOVLW 7; MOVFF PLUSW2,POSTINC1; @2; MOVF POSTDEC1,F; SUBWF INDF1,W"},
    });
}

// One instruction reads the frame byte into W; the labeller admits each
// rule for its constant and sub-operator only.
TEST_F(ArithActions, ByteConstantsOfOneInstruction) {
    // In 8 bits, adding 0xFF is subtracting 1 and subtracting 0xFF is adding 1, hence DECF and
    // INCF. Rules 721 and 723 compute 0xFF - x as -(x + 1): 0x10 becomes 0x11 and then 0xEF. With
    // a frame offset W serves as the index and receives the result in the same instruction.
    check({
        {634, "-", "", "-", "@1; COMF INDF2,W"},
        {635, "-", "", "-", "@1; COMF INDF2,W"},
        {636, "k3", "", "-", "@1; MOVLW 3; COMF PLUSW2,W"},
        {637, "k3", "", "-", "@1; MOVLW 3; COMF PLUSW2,W"},
        {662, "-", "", "-", "@1; INCF INDF2,W"},
        {663, "-", "", "-", "@1; INCF INDF2,W"},
        {664, "k3", "", "-", "@1; MOVLW 3; INCF PLUSW2,W"},
        {665, "k3", "", "-", "@1; MOVLW 3; INCF PLUSW2,W"},
        {676, "-", "", "-", "@1; DECF INDF2,W"},
        {677, "-", "", "-", "@1; DECF INDF2,W"},
        {678, "k3", "", "-", "@1; MOVLW 3; DECF PLUSW2,W"},
        {679, "k3", "", "-", "@1; MOVLW 3; DECF PLUSW2,W"},
        {710, "-", "", "-", "@1; DECF INDF2,W"},
        {711, "k3", "", "-", "@1; MOVLW 3; DECF PLUSW2,W"},
        {720, "-", "", "-", "@1; INCF INDF2,W"},
        {721, "-", "", "-", "@1; INCF INDF2,W; NEGF WREG"},
        {722, "k3", "", "-", "@1; MOVLW 3; INCF PLUSW2,W"},
        {723, "k3", "", "-", "@1; MOVLW 3; INCF PLUSW2,W; NEGF WREG"},
    });
}

// The identities leave the byte in the frame and add no code; the frame
// offset goes up to the result. Each rule's constant and sub-operator are
// the ones its labeller admits (the lent actions check them).
TEST_F(ArithActions, ByteIdentitiesPassTheFrameByteOn) {
    struct Identity {
        int rule;
        int cop;
        int constant;
        bool left;  // the constant is the left operand
        bool offset;  // v8stk, with its frame offset
    };
    // The constants are the neutral ones of their operators, 0xFF for B_AND and 0 for B_OR, B_XOR
    // and B_ADD, so the frame byte itself is the result.
    const Identity cases[] = {
        {604, B_AND, 0xFF, false, false}, {605, B_AND, 0xFF, true, false}, {606, B_AND, 0xFF, false, true},
        {607, B_AND, 0xFF, true, true},   {620, B_OR, 0, false, false},    {621, B_OR, 0, true, false},
        {622, B_OR, 0, false, true},      {623, B_OR, 0, true, true},      {648, B_XOR, 0, false, false},
        {649, B_XOR, 0, true, false},     {650, B_XOR, 0, false, true},    {651, B_XOR, 0, true, true},
        {690, B_ADD, 0, false, false},    {691, B_ADD, 0, true, false},    {692, B_ADD, 0, false, true},
        {693, B_ADD, 0, true, true},      {731, 0, 0, false, false},       {732, 0, 0, false, true},
        {751, 0, 1, false, false},        {752, 0, 1, true, false},        {753, 0, 1, false, true},
        {754, 0, 1, true, true},          {807, 0, 1, false, false},       {808, 0, 1, true, false},
        {809, 0, 1, false, true},         {810, 0, 1, true, true},         {846, 0, 1, false, false},
        {847, 0, 1, false, true},         {860, 0, 1, false, false},       {861, 0, 1, false, true},
    };
    for (const Identity &c : cases) {
        SetUp();
        node_.data.expr.cop = c.cop;
        // The constant sits in the tree on the side the case names, yet the frame byte is leaf 1
        // for both sides, because the constant has no leaf of its own here.
        constant8(c.left ? left_ : right_, c.constant);
        prepare(c.offset ? "k9" : "-", "");
        EXPECT_EQ(run(c.rule), listing_of("@1")) << "rule " << c.rule;
        // The result is again a byte at a frame offset, and whoever reads it needs that offset: k9
        // has to come out as 9.
        if (c.offset) {
            EXPECT_EQ(self().loc_offset, 9) << "rule " << c.rule;
        }
    }
    // x % 1 and x % -1 of a frame byte are the constant 0.
    for (int rule : {887, 897}) {
        for (int divisor : {1, 0xFF}) {
            // As an unsigned divisor 0xFF is 255, not -1, and x % 255 is not a constant; rule 897
            // is therefore tried with 1 alone.
            if (rule == 897 && divisor == 0xFF) continue;
            SetUp();
            constant8(right_, divisor);
            // 77 is put in beforehand so that the 0 checked below has to come from the action.
            self().icnst_value = 77;
            prepare("k9", "");
            EXPECT_EQ(run(rule), listing_of("@1")) << "rule " << rule;
            EXPECT_EQ(self().icnst_value, 0) << "rule " << rule;
        }
    }
}

// ---- 8-bit multiplication, division, modulo and increments ----

TEST_F(ArithActions, ByteProductsWithAFrameByte) {
    // The rules from 739 and those from 797 must give the same lists. MULWF leaves its 16-bit
    // product in PRODH:PRODL whichever operand is in W, so the sequences end without moving a
    // result.
    for (int base : {739, 797}) {
        check({
            {base, "-", "-", "-", "@2; @1; MULWF INDF2"},
            {base + 1, "-", "-", "-", "@1; @2; MULWF INDF2"},
            {base + 2, "-", "k4", "-", "@2; MOVLW 4; MOVFF PLUSW2,POSTINC1; @1; MOVF POSTDEC1,F; MULWF INDF1"},
            {base + 3, "k4", "-", "-", "@1; MOVLW 4; MOVFF PLUSW2,POSTINC1; @2; MOVF POSTDEC1,F; MULWF INDF1"},
        });
    }
}

// The operand in memory or the frame goes into the free argument register
// right before the call, after both leaves' code; the unsigned modulo is
// the unsigned division.
TEST_F(ArithActions, ByteDivisionsThroughTheLibrary) {
    // Six rules follow from each first number. The even offsets move the dividend to AARGB0 and
    // run leaf 2's code last; the odd ones move the divisor to BARGB0 and run leaf 1's code last.
    const struct {
        int first;
        const char *routine;
    } groups[] = {{837, "FXD0808S"}, {851, "FXD0808U"}, {890, "FXD0808U"}};
    for (const auto &g : groups) {
        std::string call = std::string("; CALL ") + g.routine;
        check({
            {g.first, "fa", "-", "-", "@1; @2; MOVFF fa,AARGB0" + call},
            {g.first + 1, "-", "fb", "-", "@2; @1; MOVFF fb,BARGB0" + call},
            {g.first + 2, "-", "-", "-", "@1; @2; MOVFF INDF2,AARGB0" + call},
            {g.first + 3, "-", "-", "-", "@2; @1; MOVFF INDF2,BARGB0" + call},
            {g.first + 4, "k6", "-", "-", "@1; @2; MOVLW 6; MOVFF PLUSW2,AARGB0" + call},
            {g.first + 5, "-", "k6", "-", "@2; @1; MOVLW 6; MOVFF PLUSW2,BARGB0" + call},
        });
    }
}

// The remainder is negated unless bit 7 of the divisor, where it stands
// after the call, is clear.
TEST_F(ArithActions, SignedByteRemainders) {
    // This negation is the one element that a BTFBC with distance 2 passes over, as the distance
    // is counted from the branch itself. A clear bit 7 means a divisor that is not negative, and
    // the remainder stays as the library left it.
    const char *fix = "; NEGF REMB0";
    auto with = [&](const std::string &s) { return s + fix; };
    const std::string call = "CALL FXD0808S; ";
    // The divisor is tested where it can still be read after the call: in TABLAT, in its variable,
    // or through its pointer. W is not taken to survive the call, so MOVLW 6 is repeated, and the
    // bank of fb is selected right before the test. The TBLRD* forms first load TABLAT and then go
    // on like those that find the divisor there.
    std::vector<std::string> texts = {
        with("@1; @2; MOVFF fa,AARGB0; MOVFF TABLAT,BARGB0; " + call + "BTFBC TABLAT,7,0,2"),
        with("@1; @2; MOVFF INDF2,AARGB0; MOVFF TABLAT,BARGB0; " + call + "BTFBC TABLAT,7,0,2"),
        with("@1; @2; MOVLW 6; MOVFF PLUSW2,AARGB0; MOVFF TABLAT,BARGB0; " + call + "BTFBC TABLAT,7,0,2"),
        with("@2; @1; MOVFF nb,BARGB0; " + call + "BTFBC nb,7,0,2"),
        with("@2; @1; MOVFF fb,BARGB0; " + call + "BANKSEL fb; BTFBC fb,7,1,2"),
        with("@2; @1; MOVFF INDF2,BARGB0; " + call + "BTFBC INDF2,7,0,2"),
        with("@2; @1; MOVLW 6; MOVFF PLUSW2,BARGB0; " + call + "MOVLW 6; BTFBC PLUSW2,7,0,2"),
        with("@1; @2; MOVFF fa,AARGB0; MOVFF INDF0,BARGB0; " + call + "BTFBC INDF0,7,0,2"),
        with("@1; @2; MOVFF INDF2,AARGB0; MOVFF INDF0,BARGB0; " + call + "BTFBC INDF0,7,0,2"),
        with("@1; @2; MOVLW 6; MOVFF PLUSW2,AARGB0; MOVFF INDF0,BARGB0; " + call + "BTFBC INDF0,7,0,2"),
        with("@1; @2; MOVFF fa,AARGB0; TBLRD*; MOVFF TABLAT,BARGB0; " + call + "BTFBC TABLAT,7,0,2"),
        with("@1; @2; MOVFF INDF2,AARGB0; TBLRD*; MOVFF TABLAT,BARGB0; " + call + "BTFBC TABLAT,7,0,2"),
        with("@1; @2; MOVLW 6; MOVFF PLUSW2,AARGB0; TBLRD*; MOVFF TABLAT,BARGB0; " + call + "BTFBC TABLAT,7,0,2"),
    };
    // Row i holds the places of the two leaves for texts[i] and rule 871 + i. The two tables and
    // the count in the loop below have to be kept in step.
    const char *places[][2] = {{"fa", "-"}, {"-", "-"}, {"k6", "-"}, {"-", "nb"}, {"-", "fb"},
                               {"-", "-"},  {"-", "k6"}, {"fa", "-"}, {"-", "-"}, {"k6", "-"},
                               {"fa", "-"}, {"-", "-"}, {"k6", "-"}};
    std::vector<Case> cases;
    for (int i = 0; i < 13; ++i) cases.push_back({871 + i, places[i][0], places[i][1], "-", texts[i]});
    check(cases);
}

// A constant divisor's sign is known: no test, and the negation only for a
// negative one.
TEST_F(ArithActions, SignedByteRemainderByAConstant) {
    // 0 and 0xFF are written to BARGB0 by CLRF and SETF, other divisors go through W. 0xFD is -3,
    // so rule 885 ends with the negation, while 884 with 5 or 0 ends at the call.
    const struct {
        int rule;
        int divisor;
        const char *expect;
    } cases[] = {
        {884, 5, "@1; MOVLW 5; MOVWF BARGB0; CALL FXD0808S"},
        {884, 0, "@1; CLRF BARGB0; CALL FXD0808S"},
        {885, 0xFD, "@1; MOVLW 253; MOVWF BARGB0; CALL FXD0808S; NEGF REMB0"},
        {885, 0xFF, "@1; SETF BARGB0; CALL FXD0808S; NEGF REMB0"},
    };
    for (const auto &c : cases) {
        SetUp();
        // The divisor is a constant in the tree and has no leaf, so the dividend's marker is the
        // one that shows up in the list.
        constant8(right_, c.divisor);
        prepare("-", "");
        EXPECT_EQ(run(c.rule), listing_of(c.expect)) << "rule " << c.rule << " divisor " << c.divisor;
    }
}

// At the frame base INDF2 needs no index, so a postfix step can read the old value straight into W
// first. The prefix rules leave the stepped byte in the frame as their result, which is why 929
// and 930 give the same code.
TEST_F(ArithActions, FrameByteIncrementsAndDecrements) {
    check({
        {905, "-", "", "-", "@1; INCF INDF2,F"},
        {906, "-", "", "-", "@1; MOVF INDF2,W; INCF INDF2,F"},
        {907, "k4", "", "-", "@1; MOVLW 4; INCF PLUSW2,F"},
        // W holds the offset: the old value waits in PRODL.
        {908, "k4", "", "-", "@1; MOVLW 4; MOVFF PLUSW2,PRODL; INCF PLUSW2,F; MOVF PRODL,W"},
        {917, "-", "", "-", "@1; DECF INDF2,F"},
        {918, "-", "", "-", "@1; MOVF INDF2,W; DECF INDF2,F"},
        {919, "k4", "", "-", "@1; MOVLW 4; DECF PLUSW2,F"},
        {920, "k4", "", "-", "@1; MOVLW 4; MOVFF PLUSW2,PRODL; DECF PLUSW2,F; MOVF PRODL,W"},
        {929, "-", "", "-", "@1; INCF INDF2,F"},
        {930, "-", "", "-", "@1; INCF INDF2,F"},
        {931, "k4", "", "-", "@1; MOVLW 4; INCF PLUSW2,F"},
        {932, "k4", "", "-", "@1; MOVLW 4; INCF PLUSW2,F"},
        {941, "-", "", "-", "@1; DECF INDF2,F"},
        {942, "-", "", "-", "@1; DECF INDF2,F"},
        {943, "k4", "", "-", "@1; MOVLW 4; DECF PLUSW2,F"},
        {944, "k4", "", "-", "@1; MOVLW 4; DECF PLUSW2,F"},
    });
    // A pre-operation into v8stk names the stepped byte.
    for (int rule : {932, 944}) {
        SetUp();
        prepare("k4", "");
        run(rule);
        EXPECT_EQ(self().loc_offset, 4) << "rule " << rule;
    }
}

// Frame words by 1: the low byte at INDF2 at the frame base, else after
// MOVLW k; the high byte always after MOVLW k+1, its step skipped unless the
// low byte carried (INCF) or borrowed (DECF). The value goes to a banked
// word by MOVFF, before the step (postfix) or after it (prefix).
TEST_F(ArithActions, SixteenBitFrameWordIncrementsAndDecrements) {
    // OP stands for INCF or DECF, SKIP for the branch past the high byte's step. From 0x00FF INCF
    // makes the low byte 0 and sets the carry, so BNC falls through and the high byte becomes 1.
    // From 0x0100 DECF makes the low byte 0xFF with the carry clear, a borrow, so BC falls through
    // and the high byte becomes 0. The MOVLW and MOVFF in between leave the carry alone.
    const struct {
        int rule;
        const char *k0, *k6;
    } cases[] = {
        {1196, "@1; OP INDF2,F; MOVLW 1; SKIP 2; OP PLUSW2,F",
         "@1; MOVLW 6; OP PLUSW2,F; MOVLW 7; SKIP 2; OP PLUSW2,F"},
        {1198, "@1; OP INDF2,F; MOVLW 1; SKIP 2; OP PLUSW2,F",
         "@1; MOVLW 6; OP PLUSW2,F; MOVLW 7; SKIP 2; OP PLUSW2,F"},
        {1197, "@1; MOVFF INDF2,fr; OP INDF2,F; MOVLW 1; MOVFF PLUSW2,fr+1; SKIP 2; OP PLUSW2,F",
         "@1; MOVLW 6; MOVFF PLUSW2,fr; OP PLUSW2,F; MOVLW 7; MOVFF PLUSW2,fr+1; SKIP 2; OP PLUSW2,F"},
        {1199, "@1; OP INDF2,F; MOVFF INDF2,fr; MOVLW 1; SKIP 2; OP PLUSW2,F; MOVFF PLUSW2,fr+1",
         "@1; MOVLW 6; OP PLUSW2,F; MOVFF PLUSW2,fr; MOVLW 7; SKIP 2; OP PLUSW2,F; MOVFF PLUSW2,fr+1"},
    };
    node_.data.expr.step = 1;
    for (bool decrement : {false, true}) {
        for (const auto &c : cases) {
            for (bool at_base : {true, false}) {
                SetUp();
                // Rules 1197 and 1199 also deliver the word's value, into fr; the other two just
                // step the word and get no destination.
                prepare(at_base ? "k0" : "k6", "", c.rule == 1197 || c.rule == 1199 ? "fr" : "-");
                std::string text = at_base ? c.k0 : c.k6;
                // As in check, the space in the pattern stays in the text; after SKIP it is
                // followed by the distance 2, which the branch keeps.
                for (size_t at; (at = text.find("OP ")) != std::string::npos;)
                    text.replace(at, 2, decrement ? "DECF" : "INCF");
                for (size_t at; (at = text.find("SKIP ")) != std::string::npos;)
                    text.replace(at, 4, decrement ? "BC" : "BNC");
                // The decrement rules are numbered 16 above the increments: 1196 to 1199 become
                // 1212 to 1215.
                int rule = c.rule + (decrement ? 16 : 0);
                EXPECT_EQ(run(rule), listing_of(text)) << "rule " << rule << (at_base ? " at the frame base" : " at k 6");
            }
        }
    }
}

// ---- 16-bit commutative operators ----

TEST_F(ArithActions, SixteenBitOperatorsThroughTheTablePointer) {
    // The leaf behind the table pointer runs its code last. TBLRD*+ steps the pointer on, so the
    // first read gives the low byte and the second the high byte. MOVF, MOVWF, MOVFF, TBLRD and
    // the bank selections leave the carry as it is, which lets ADDWFC take in the carry of the low
    // bytes several instructions later.
    for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
        check({
                  {973, "-", "nb", "nr",
                   "@2; @1; TBLRD*+; MOVF TABLAT,W; OP nb,W; MOVWF nr; TBLRD*+; MOVF TABLAT,W; OPN nb+1,W; MOVWF nr+1"},
                  // Into TBLPTR: both bytes wait in PRODL until the second read.
                  {973, "-", "nb", "TBLPTRL",
                   "@2; @1; TBLRD*+; MOVF TABLAT,W; OP nb,W; MOVWF PRODL; TBLRD*+; MOVF TABLAT,W; OPN nb+1,W; "
                   "MOVWF PRODL+1; MOVFF PRODL,TBLPTRL; MOVFF PRODL+1,TBLPTRL+1"},
                  {974, "-", "fb", "fr",
                   "@2; @1; TBLRD*+; MOVF TABLAT,W; BANKSEL fb; OP fb,W; BANKSEL fr; MOVWF fr; TBLRD*+; MOVF TABLAT,W; "
                   "BANKSEL fb; OPN fb+1,W; BANKSEL fr; MOVWF fr+1"},
                  {975, "na", "-", "nr",
                   "@1; @2; TBLRD*+; MOVF TABLAT,W; OP na,W; MOVWF nr; TBLRD*+; MOVF TABLAT,W; OPN na+1,W; MOVWF nr+1"},
                  {976, "fa", "-", "fr",
                   "@1; @2; TBLRD*+; MOVF TABLAT,W; BANKSEL fa; OP fa,W; BANKSEL fr; MOVWF fr; TBLRD*+; MOVF TABLAT,W; "
                   "BANKSEL fa; OPN fa+1,W; BANKSEL fr; MOVWF fr+1"},
              },
              cop);
    }
}

TEST_F(ArithActions, SixteenBitOperatorsWithAFrameWord) {
    // At the frame base the second read goes through POSTDEC2: it takes the high byte one up and
    // steps back, so FSR2 ends where it began.
    const std::string low0 = "MOVF POSTINC2,W; ", high0 = "MOVF POSTDEC2,W; ";
    // At an offset FSR2 stays put and W is the index. It has to be loaded anew for the high byte,
    // with 6 instead of 5, because the low byte's operation has used W.
    const std::string lowk = "MOVLW 5; MOVF PLUSW2,W; ", highk = "MOVLW 6; MOVF PLUSW2,W; ";
    for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
        std::vector<Case> cases;
        // frame_first says that the frame word is leaf 1, at_k that it lies at offset 5 rather
        // than at the base, and banked that the variable and the destination are fb and fr instead
        // of nb and nr.
        const struct {
            int rule;
            bool frame_first, at_k, banked;
        } rules[] = {{977, true, false, false}, {978, true, false, true},  {979, false, false, false},
                     {980, false, false, true}, {981, true, true, false},  {982, true, true, true},
                     {983, false, true, false}, {984, false, true, true}};
        for (const auto &r : rules) {
            const std::string frame = r.at_k ? "k5" : "-";
            const std::string x = r.banked ? "fb" : "nb", d = r.banked ? "fr" : "nr";
            const std::string join = r.frame_first ? "@2; @1; " : "@1; @2; ";
            const std::string lo = r.at_k ? lowk : low0, hi = r.at_k ? highk : high0;
            // The bank of x is selected before both bytes, because the store into d selects
            // another one in between. The in-place form has no such store and still selects the
            // bank twice.
            const std::string bx = r.banked ? "BANKSEL " + x + "; " : "";
            const std::string one = r.frame_first ? frame : x, two = r.frame_first ? x : frame;
            cases.push_back({r.rule, one, two, d,
                             join + lo + bx + "OP " + x + ",W; " + (r.banked ? "BANKSEL " + d + "; " : "") + "MOVWF " + d +
                                 "; " + hi + bx + "OPN " + x + "+1,W; " + (r.banked ? "BANKSEL " + d + "; " : "") +
                                 "MOVWF " + d + "+1"});
            // The variable itself as the result: computed in place.
            cases.push_back({r.rule, one, two, x, join + lo + bx + "OP " + x + ",F; " + hi + bx + "OPN " + x + "+1,F"});
            // Another byte of the same variable is another place.
            cases.push_back({r.rule, one, two, x + "+2",
                             join + lo + bx + "OP " + x + ",W; " + (r.banked ? "BANKSEL " + x + "+2; " : "") +
                                 "MOVWF " + x + "+2; " + hi + bx + "OPN " + x + "+1,W; " +
                                 (r.banked ? "BANKSEL " + x + "+2; " : "") + "MOVWF " + x + "+3"});
        }
        check(cases, cop);
    }
}

TEST_F(ArithActions, FrameWordWithAZeroExtendedByte) {
    // W waits in the free byte at FSR1 while MOVLW needs W for the index, and MOVF INDF1,W brings
    // it back once the frame word has been copied to nr. FSR1 is not moved, since no leaf's code
    // runs in between.
    const std::string common = "@1; @2; MOVWF INDF1; MOVLW 5; MOVFF PLUSW2,nr; MOVLW 6; MOVFF PLUSW2,nr+1; MOVF INDF1,W; OP nr,F";
    // The byte's upper half is 0. Addition still has to add the carry to the high byte, AND clears
    // it, and OR and XOR leave it as copied and so need no further code.
    check({{993, "k5", "-", "nr", common + "; MOVLW 0; ADDWFC nr+1,F"}}, B_ADD);
    check({{993, "k5", "-", "nr", common + "; CLRF nr+1"}}, B_AND);
    check({{993, "k5", "-", "nr", common}}, B_OR);
    check({{993, "k5", "-", "nr", common}}, B_XOR);
}

TEST_F(ArithActions, SixteenBitAdditionOfWAndCarry) {
    // In 1001 and 1005 the operand is W with the carry as its ninth bit. CLRF and RLCF put that
    // bit into fr+1 before ADDWF overwrites the carry. For 0x01FF + 1, fr+1 becomes 1, the low
    // bytes give 0 with a carry, and 0 + 1 + 1 makes the high byte 2. The rules for a
    // zero-extended W add 0 and the carry to the high byte instead.
    check({
        {1001, "na", "-", "fr", "@1; @2; BANKSEL fr; CLRF fr+1; RLCF fr+1,F; ADDWF na,W; MOVWF fr; MOVF na+1,W; ADDWFC fr+1,F"},
        {1005, "-", "nb", "fr", "@2; @1; BANKSEL fr; CLRF fr+1; RLCF fr+1,F; ADDWF nb,W; MOVWF fr; MOVF nb+1,W; ADDWFC fr+1,F"},
        {1006, "na", "-", "fr", "@1; @2; BANKSEL fr; ADDWF na,W; MOVWF fr; MOVLW 0; ADDWFC na+1,W; MOVWF fr+1"},
        {1008, "fa", "-", "nr", "@1; @2; BANKSEL fa; CLRF nr+1; ADDWF fa,W; MOVWF nr; MOVF fa+1,W; ADDWFC nr+1,F"},
        {1009, "-", "nb", "fr", "@2; @1; BANKSEL fr; ADDWF nb,W; MOVWF fr; MOVLW 0; ADDWFC nb+1,W; MOVWF fr+1"},
        {1010, "-", "fb", "fr",
         "@2; @1; BANKSEL fb; ADDWF fb,W; BANKSEL fr; MOVWF fr; MOVLW 0; BANKSEL fb+1; ADDWFC fb+1,W; BANKSEL fr+1; MOVWF fr+1"},
        {1011, "-", "fb", "nr", "@2; @1; BANKSEL fb; CLRF nr+1; ADDWF fb,W; MOVWF nr; MOVF fb+1,W; ADDWFC nr+1,F"},
        {1024, "na", "-", "-", "@1; @2; ADDWF na,W"},
        {1028, "-", "nb", "-", "@2; @1; ADDWF nb,W"},
    });
}

// ANDWF, IORWF and XORWF do not touch the carry, so the ninth bit can wait there until the low
// byte is stored; CLRF WREG and RLCF WREG,W then turn it into 0 or 1 for the high byte. Where W is
// zero-extended, AND clears the result's high byte, and OR and XOR copy the operand's by MOVFF,
// which needs no bank selected.
TEST_F(ArithActions, SixteenBitLogicOfWAndCarryOrZeroHighByte) {
    for (int cop : {B_AND, B_OR, B_XOR}) {
        const std::string high_a = cop == B_AND ? "CLRF fr+1" : "MOVFF na+1,fr+1";
        check({
                  {1012, "na", "-", "fr", "@1; @2; BANKSEL fr; OP na,W; MOVWF fr; CLRF WREG; RLCF WREG,W; OPN na+1,W; MOVWF fr+1"},
                  {1013, "fa", "-", "fr",
                   "@1; @2; BANKSEL fa; OP fa,W; BANKSEL fr; MOVWF fr; CLRF WREG; RLCF WREG,W; BANKSEL fa; OPN fa+1,W; "
                   "BANKSEL fr; MOVWF fr+1"},
                  {1014, "fa", "-", "nr", "@1; @2; BANKSEL fa; OP fa,W; MOVWF nr; CLRF WREG; RLCF WREG,W; OPN fa+1,W; MOVWF nr+1"},
                  {1015, "-", "nb", "fr", "@2; @1; BANKSEL fr; OP nb,W; MOVWF fr; CLRF WREG; RLCF WREG,W; OPN nb+1,W; MOVWF fr+1"},
                  {1016, "-", "fb", "fr",
                   "@2; @1; BANKSEL fb; OP fb,W; BANKSEL fr; MOVWF fr; CLRF WREG; RLCF WREG,W; BANKSEL fb; OPN fb+1,W; "
                   "BANKSEL fr; MOVWF fr+1"},
                  {1017, "-", "fb", "nr", "@2; @1; BANKSEL fb; OP fb,W; MOVWF nr; CLRF WREG; RLCF WREG,W; OPN fb+1,W; MOVWF nr+1"},
                  {1018, "na", "-", "fr", "@1; @2; BANKSEL fr; OP na,W; MOVWF fr; " + high_a},
                  {1019, "fa", "-", "fr",
                   "@1; @2; BANKSEL fa; OP fa,W; BANKSEL fr; MOVWF fr; " +
                       std::string(cop == B_AND ? "CLRF fr+1" : "MOVFF fa+1,fr+1")},
                  {1020, "fa", "-", "nr",
                   "@1; @2; BANKSEL fa; OP fa,W; MOVWF nr; " + std::string(cop == B_AND ? "CLRF nr+1" : "MOVFF fa+1,nr+1")},
                  {1021, "-", "nb", "fr",
                   "@2; @1; BANKSEL fr; OP nb,W; MOVWF fr; " + std::string(cop == B_AND ? "CLRF fr+1" : "MOVFF nb+1,fr+1")},
                  {1022, "-", "fb", "fr",
                   "@2; @1; BANKSEL fb; OP fb,W; BANKSEL fr; MOVWF fr; " +
                       std::string(cop == B_AND ? "CLRF fr+1" : "MOVFF fb+1,fr+1")},
                  {1023, "-", "fb", "nr",
                   "@2; @1; BANKSEL fb; OP fb,W; MOVWF nr; " + std::string(cop == B_AND ? "CLRF nr+1" : "MOVFF fb+1,nr+1")},
                  {1026, "na", "-", "-", "@1; @2; OP na,W"},
                  {1030, "-", "nb", "-", "@2; @1; OP nb,W"},
              },
              cop);
    }
}

TEST_F(ArithActions, ConstantPlusZeroExtendedByte) {
    SetUp();
    prepare("-", "-", "nr");
    leaf(1).gcnst.type = INT_CONST;
    // 0x0180 splits into the low byte 0x80 and the high byte 1. nr+1 is cleared first, and ADDWFC
    // then adds the 1 and the carry of the low bytes to it; MOVWF and MOVLW between the two
    // additions leave that carry alone.
    leaf(1).gcnst.value.ival = 0x0180;
    EXPECT_EQ(run(1037), listing_of("@1; @2; CLRF nr+1; ADDLW 0x180; MOVWF nr; MOVLW 1; ADDWFC nr+1,F"));  // the literal as passed: its low byte is encoded
}

// The sub-operator that contradicts the rule stops the compilation before
// anything is emitted.
TEST_F(ArithActions, SixteenBitRulesOfWCheckTheirSubOperator) {
    const struct {
        int rule;
        int cop;
    } cases[] = {{1001, B_AND}, {1011, B_XOR}, {1024, B_OR}, {1012, B_ADD}, {1023, B_ADD}, {1030, B_ADD}};
    for (const auto &c : cases) {
        // EXPECT_DEATH runs its statement in another process, so the cop written there does not
        // reach this one's node_. The entries are left unprepared, since the check has to come
        // before the leaves' code is used.
        EXPECT_DEATH(
            {
                node_.data.expr.cop = c.cop;
                run(c.rule);
            },
            "Internal compiler error")
            << "rule " << c.rule;
    }
}

// ---- 16-bit subtraction ----

TEST_F(ArithActions, SixteenBitSubtractionOfVariablesAndRegisterPairs) {
    // SUBWF gives the file byte minus W, so the subtrahend goes through W and the minuend stays in
    // memory; SUBWFB takes in the borrow. In 0x0100 - 0x0001 the low byte becomes 0xFF with the
    // carry clear, and 1 - 0 - 1 leaves a high byte of 0. The in-place form depends on symbol and
    // offset together: with fa+2 as the destination the separate stores are back.
    check({
        {1046, "fa", "fb", "fr",
         "@1; @2; BANKSEL fb; MOVF fb,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; BANKSEL fb; MOVF fb+1,W; BANKSEL fa; "
         "SUBWFB fa+1,W; BANKSEL fr; MOVWF fr+1"},
        {1047, "na", "fb", "fr",
         "@1; @2; BANKSEL fb; MOVF fb,W; SUBWF na,W; BANKSEL fr; MOVWF fr; BANKSEL fb; MOVF fb+1,W; SUBWFB na+1,W; BANKSEL fr; "
         "MOVWF fr+1"},
        {1048, "fa", "nb", "fr",
         "@1; @2; MOVF nb,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; MOVF nb+1,W; BANKSEL fa; SUBWFB fa+1,W; BANKSEL fr; "
         "MOVWF fr+1"},
        {1049, "na", "nb", "fr", "@1; @2; BANKSEL fr; MOVF nb,W; SUBWF na,W; MOVWF fr; MOVF nb+1,W; SUBWFB na+1,W; MOVWF fr+1"},
        // Three bank selections: the high byte with the roles reversed.
        {1050, "fa", "fb", "nr",
         "@1; @2; BANKSEL fb; MOVF fb,W; BANKSEL fa; SUBWF fa,W; MOVWF nr; MOVF fa+1,W; BANKSEL fb; SUBFWB fb+1,W; MOVWF nr+1"},
        {1052, "fa", "nb", "nr", "@1; @2; BANKSEL fa; MOVF nb,W; SUBWF fa,W; MOVWF nr; MOVF nb+1,W; SUBWFB fa+1,W; MOVWF nr+1"},
        {1053, "na", "nb", "nr", "@1; @2; MOVF nb,W; SUBWF na,W; MOVWF nr; MOVF nb+1,W; SUBWFB na+1,W; MOVWF nr+1"},
        {1054, "fa", "nb", "nr", "@1; @2; BANKSEL fa; MOVF nb,W; SUBWF fa,W; MOVWF nr; MOVF nb+1,W; SUBWFB fa+1,W; MOVWF nr+1"},
        {1054, "fa", "nb", "fa", "@1; @2; BANKSEL fa; MOVF nb,W; SUBWF fa,F; MOVF nb+1,W; SUBWFB fa+1,F"},
        {1054, "fa", "nb", "fa+2",
         "@1; @2; BANKSEL fa; MOVF nb,W; SUBWF fa,W; MOVWF fa+2; MOVF nb+1,W; SUBWFB fa+1,W; MOVWF fa+3"},
        {1055, "na", "nb", "nr", "@1; @2; MOVF nb,W; SUBWF na,W; MOVWF nr; MOVF nb+1,W; SUBWFB na+1,W; MOVWF nr+1"},
        {1055, "na", "nb", "na", "@1; @2; MOVF nb,W; SUBWF na,F; MOVF nb+1,W; SUBWFB na+1,F"},
        {1056, "fa", "nb", "fr",
         "@1; @2; MOVF nb,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; MOVF nb+1,W; BANKSEL fa; SUBWFB fa+1,W; BANKSEL fr; "
         "MOVWF fr+1"},
        {1056, "fa", "nb", "fa", "@1; @2; MOVF nb,W; BANKSEL fa; SUBWF fa,F; MOVF nb+1,W; BANKSEL fa; SUBWFB fa+1,F"},
        {1057, "na", "nb", "fr", "@1; @2; BANKSEL fr; MOVF nb,W; SUBWF na,W; MOVWF fr; MOVF nb+1,W; SUBWFB na+1,W; MOVWF fr+1"},
        {1057, "na", "nb", "na", "@1; @2; BANKSEL na; MOVF nb,W; SUBWF na,F; MOVF nb+1,W; SUBWFB na+1,F"},
        {1060, "na", "fb", "fr",
         "@2; @1; BANKSEL fb; MOVF fb,W; SUBWF na,W; BANKSEL fr; MOVWF fr; BANKSEL fb; MOVF fb+1,W; SUBWFB na+1,W; BANKSEL fr; "
         "MOVWF fr+1"},
        {1061, "na", "nb", "fr", "@2; @1; BANKSEL fr; MOVF nb,W; SUBWF na,W; MOVWF fr; MOVF nb+1,W; SUBWFB na+1,W; MOVWF fr+1"},
        {1063, "na", "nb", "nr", "@2; @1; MOVF nb,W; SUBWF na,W; MOVWF nr; MOVF nb+1,W; SUBWFB na+1,W; MOVWF nr+1"},
    });
}

TEST_F(ArithActions, SixteenBitSubtractionOfFrameWords) {
    // A frame subtrahend is read into W and taken from the variable, while a frame minuend, in
    // 1076 to 1079, is the file operand of SUBWF itself. With W as the destination the frame is
    // not written. At the base one POSTINC2 and one POSTDEC2 bring FSR2 back.
    check({
        {1058, "na", "k5", "nr",
         "@1; @2; MOVLW 5; MOVF PLUSW2,W; SUBWF na,W; MOVWF nr; MOVLW 6; MOVF PLUSW2,W; SUBWFB na+1,W; MOVWF nr+1"},
        {1058, "na", "k5", "na", "@1; @2; MOVLW 5; MOVF PLUSW2,W; SUBWF na,F; MOVLW 6; MOVF PLUSW2,W; SUBWFB na+1,F"},
        {1059, "fa", "k5", "fr",
         "@1; @2; MOVLW 5; MOVF PLUSW2,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; MOVLW 6; MOVF PLUSW2,W; BANKSEL fa+1; "
         "SUBWFB fa+1,W; BANKSEL fr; MOVWF fr+1"},
        {1059, "fa", "k5", "fa",
         "@1; @2; MOVLW 5; MOVF PLUSW2,W; BANKSEL fa; SUBWF fa,F; MOVLW 6; MOVF PLUSW2,W; BANKSEL fa+1; SUBWFB fa+1,F"},
        // Never in place: the stores stay even into the minuend.
        {1072, "fa", "-", "nr", "@1; @2; BANKSEL fa; MOVF POSTINC2,W; SUBWF fa,W; MOVWF nr; MOVF POSTDEC2,W; SUBWFB fa+1,W; MOVWF nr+1"},
        {1072, "fa", "-", "fa", "@1; @2; BANKSEL fa; MOVF POSTINC2,W; SUBWF fa,W; MOVWF fa; MOVF POSTDEC2,W; SUBWFB fa+1,W; MOVWF fa+1"},
        {1073, "na", "-", "nr", "@1; @2; MOVF POSTINC2,W; SUBWF na,W; MOVWF nr; MOVF POSTDEC2,W; SUBWFB na+1,W; MOVWF nr+1"},
        {1073, "na", "-", "na", "@1; @2; MOVF POSTINC2,W; SUBWF na,F; MOVF POSTDEC2,W; SUBWFB na+1,F"},
        {1074, "fa", "-", "fr",
         "@1; @2; MOVF POSTINC2,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; MOVF POSTDEC2,W; BANKSEL fa; SUBWFB fa+1,W; "
         "BANKSEL fr; MOVWF fr+1"},
        {1074, "fa", "-", "fa", "@1; @2; MOVF POSTINC2,W; BANKSEL fa; SUBWF fa,F; MOVF POSTDEC2,W; BANKSEL fa; SUBWFB fa+1,F"},
        {1075, "na", "-", "fr", "@1; @2; BANKSEL fr; MOVF POSTINC2,W; SUBWF na,W; MOVWF fr; MOVF POSTDEC2,W; SUBWFB na+1,W; MOVWF fr+1"},
        {1075, "na", "-", "na", "@1; @2; BANKSEL na; MOVF POSTINC2,W; SUBWF na,F; MOVF POSTDEC2,W; SUBWFB na+1,F"},
        {1076, "-", "fb", "fr",
         "@2; @1; BANKSEL fb; MOVF fb,W; SUBWF POSTINC2,W; BANKSEL fr; MOVWF fr; BANKSEL fb; MOVF fb+1,W; SUBWFB POSTDEC2,W; "
         "BANKSEL fr; MOVWF fr+1"},
        {1077, "-", "nb", "fr", "@2; @1; BANKSEL fr; MOVF nb,W; SUBWF POSTINC2,W; MOVWF fr; MOVF nb+1,W; SUBWFB POSTDEC2,W; MOVWF fr+1"},
        {1078, "-", "fb", "nr", "@2; @1; BANKSEL fb; MOVF fb,W; SUBWF POSTINC2,W; MOVWF nr; MOVF fb+1,W; SUBWFB POSTDEC2,W; MOVWF nr+1"},
        {1079, "-", "nb", "nr", "@2; @1; MOVF nb,W; SUBWF POSTINC2,W; MOVWF nr; MOVF nb+1,W; SUBWFB POSTDEC2,W; MOVWF nr+1"},
    });
}

TEST_F(ArithActions, SixteenBitSubtractionThroughFsr0) {
    // Both bytes are read through POSTINC0, so FSR0 ends 2 above its start, unlike FSR2 in the
    // frame rules. When FSR0 is the destination, MOVFF can bring the low byte from TABLAT between
    // the second read and SUBWFB, because it changes neither W nor the carry.
    check({
        {1064, "fa", "-", "nr", "@1; @2; BANKSEL fa; MOVF POSTINC0,W; SUBWF fa,W; MOVWF nr; MOVF POSTINC0,W; SUBWFB fa+1,W; MOVWF nr+1"},
        {1065, "na", "-", "nr", "@1; @2; MOVF POSTINC0,W; SUBWF na,W; MOVWF nr; MOVF POSTINC0,W; SUBWFB na+1,W; MOVWF nr+1"},
        {1066, "fa", "-", "fr",
         "@1; @2; MOVF POSTINC0,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; MOVF POSTINC0,W; BANKSEL fa; SUBWFB fa+1,W; "
         "BANKSEL fr; MOVWF fr+1"},
        {1067, "na", "-", "fr", "@1; @2; BANKSEL fr; MOVF POSTINC0,W; SUBWF na,W; MOVWF fr; MOVF POSTINC0,W; SUBWFB na+1,W; MOVWF fr+1"},
        {1068, "-", "fb", "fr",
         "@2; @1; BANKSEL fb; MOVF fb,W; SUBWF POSTINC0,W; BANKSEL fr; MOVWF fr; BANKSEL fb; MOVF fb+1,W; SUBWFB POSTINC0,W; "
         "BANKSEL fr; MOVWF fr+1"},
        {1069, "-", "nb", "fr", "@2; @1; BANKSEL fr; MOVF nb,W; SUBWF POSTINC0,W; MOVWF fr; MOVF nb+1,W; SUBWFB POSTINC0,W; MOVWF fr+1"},
        {1071, "-", "nb", "nr", "@2; @1; MOVF nb,W; SUBWF POSTINC0,W; MOVWF nr; MOVF nb+1,W; SUBWFB POSTINC0,W; MOVWF nr+1"},
        // The difference into FSR0 itself: its low byte waits in TABLAT until
        // the second read through FSR0.
        {1064, "fa", "-", "FSR0L",
         "@1; @2; BANKSEL fa; MOVF POSTINC0,W; SUBWF fa,W; MOVWF TABLAT; MOVF POSTINC0,W; MOVFF TABLAT,FSR0L; SUBWFB fa+1,W; "
         "MOVWF FSR0L+1"},
        {1065, "na", "-", "FSR0L",
         "@1; @2; MOVF POSTINC0,W; SUBWF na,W; MOVWF TABLAT; MOVF POSTINC0,W; MOVFF TABLAT,FSR0L; SUBWFB na+1,W; MOVWF FSR0L+1"},
        {1066, "fa", "-", "FSR0L",
         "@1; @2; MOVF POSTINC0,W; BANKSEL fa; SUBWF fa,W; MOVWF TABLAT; MOVF POSTINC0,W; MOVFF TABLAT,FSR0L; BANKSEL fa; "
         "SUBWFB fa+1,W; BANKSEL FSR0L; MOVWF FSR0L+1"},
        {1067, "na", "-", "FSR0L",
         "@1; @2; BANKSEL FSR0L; MOVF POSTINC0,W; SUBWF na,W; MOVWF TABLAT; MOVF POSTINC0,W; MOVFF TABLAT,FSR0L; SUBWFB na+1,W; "
         "MOVWF FSR0L+1"},
        {1068, "-", "fb", "FSR0L",
         "@2; @1; BANKSEL fb; MOVF fb,W; SUBWF POSTINC0,W; MOVWF TABLAT; BANKSEL fb; MOVF fb+1,W; SUBWFB POSTINC0,W; "
         "MOVFF TABLAT,FSR0L; BANKSEL FSR0L; MOVWF FSR0L+1"},
        {1069, "-", "nb", "FSR0L",
         "@2; @1; BANKSEL FSR0L; MOVF nb,W; SUBWF POSTINC0,W; MOVWF TABLAT; MOVF nb+1,W; SUBWFB POSTINC0,W; MOVFF TABLAT,FSR0L; "
         "MOVWF FSR0L+1"},
        {1071, "-", "nb", "FSR0L",
         "@2; @1; MOVF nb,W; SUBWF POSTINC0,W; MOVWF TABLAT; MOVF nb+1,W; SUBWFB POSTINC0,W; MOVFF TABLAT,FSR0L; MOVWF FSR0L+1"},
    });
}

TEST_F(ArithActions, SixteenBitSubtractionThroughTheTablePointer) {
    // With the table word as the minuend, W is loaded with the subtrahend before TBLRD*+, which
    // changes neither W nor the carry, and TABLAT is the file operand of SUBWF. With the table
    // word as the subtrahend, TABLAT goes to W.
    check({
        {1080, "fa", "-", "nr",
         "@1; @2; BANKSEL fa; TBLRD*+; MOVF TABLAT,W; SUBWF fa,W; MOVWF nr; TBLRD*+; MOVF TABLAT,W; SUBWFB fa+1,W; MOVWF nr+1"},
        {1081, "na", "-", "nr", "@1; @2; TBLRD*+; MOVF TABLAT,W; SUBWF na,W; MOVWF nr; TBLRD*+; MOVF TABLAT,W; SUBWFB na+1,W; MOVWF nr+1"},
        {1082, "fa", "-", "fr",
         "@1; @2; TBLRD*+; MOVF TABLAT,W; BANKSEL fa; SUBWF fa,W; BANKSEL fr; MOVWF fr; TBLRD*+; MOVF TABLAT,W; BANKSEL fa; "
         "SUBWFB fa+1,W; BANKSEL fr; MOVWF fr+1"},
        {1083, "na", "-", "fr",
         "@1; @2; BANKSEL fr; TBLRD*+; MOVF TABLAT,W; SUBWF na,W; MOVWF fr; TBLRD*+; MOVF TABLAT,W; SUBWFB na+1,W; MOVWF fr+1"},
        {1084, "-", "fb", "fr",
         "@2; @1; BANKSEL fb; MOVF fb,W; TBLRD*+; SUBWF TABLAT,W; BANKSEL fr; MOVWF fr; BANKSEL fb; MOVF fb+1,W; TBLRD*+; "
         "SUBWFB TABLAT,W; BANKSEL fr; MOVWF fr+1"},
        {1085, "-", "nb", "fr",
         "@2; @1; BANKSEL fr; MOVF nb,W; TBLRD*+; SUBWF TABLAT,W; MOVWF fr; MOVF nb+1,W; TBLRD*+; SUBWFB TABLAT,W; MOVWF fr+1"},
        {1086, "-", "fb", "nr",
         "@2; @1; BANKSEL fb; MOVF fb,W; TBLRD*+; SUBWF TABLAT,W; MOVWF nr; MOVF fb+1,W; TBLRD*+; SUBWFB TABLAT,W; MOVWF nr+1"},
        {1087, "-", "nb", "nr", "@2; @1; MOVF nb,W; TBLRD*+; SUBWF TABLAT,W; MOVWF nr; MOVF nb+1,W; TBLRD*+; SUBWFB TABLAT,W; MOVWF nr+1"},
        // Into TBLPTR itself: the low byte waits in PRODL until the second read.
        {1081, "na", "-", "TBLPTRL",
         "@1; @2; TBLRD*+; MOVF TABLAT,W; SUBWF na,W; MOVWF PRODL; TBLRD*+; MOVF TABLAT,W; MOVFF PRODL,TBLPTRL; SUBWFB na+1,W; "
         "MOVWF TBLPTRL+1"},
        {1087, "-", "nb", "TBLPTRL",
         "@2; @1; MOVF nb,W; TBLRD*+; SUBWF TABLAT,W; MOVWF PRODL; MOVF nb+1,W; TBLRD*+; SUBWFB TABLAT,W; MOVFF PRODL,TBLPTRL; "
         "MOVWF TBLPTRL+1"},
    });
}

// ---- 16-bit multiplication ----

TEST_F(ArithActions, SixteenBitProductsThroughTheLibrary) {
    // Twelve rules follow from each first number, four arrangements of three. The arrangement
    // fixes which leaf is moved and to which pair; within it the moved factor comes from a
    // variable, from the frame base or from a frame offset.
    const struct {
        int first;
        const char *routine;
    } groups[] = {{1093, "FXM1616S"}, {1122, "FXM1616U"}};
    for (const auto &g : groups) {
        const std::string call = std::string("; CALL ") + g.routine;
        std::vector<Case> cases;
        // The factor in a register pair stays; the other goes to the other pair.
        for (int i = 0; i < 4; ++i) {
            const bool reg_first = i % 2 == 0;
            // For i = 3 the first group gives rules 1102 to 1104: leaf 1 is the moved factor and
            // goes to the A pair, and leaf 2, whose code runs last, has its value in registers.
            const std::string pair = i < 2 ? "BARGB1" : "AARGB1";
            const std::string join = reg_first ? "@2; @1; " : "@1; @2; ";
            const std::string var = reg_first ? "fb" : "fa";
            // Gives the two places in leaf order: the moved factor's on its side and "-" for the
            // factor that is in registers.
            auto leaves = [&](const std::string &other) {
                return reg_first ? std::make_pair(std::string("-"), other) : std::make_pair(other, std::string("-"));
            };
            int rule = g.first + 3 * i;
            auto l = leaves(var);
            cases.push_back({rule, l.first, l.second, "-",
                             join + "MOVFF " + var + "," + pair + "; MOVFF " + var + "+1," + pair + "+1" + call});
            l = leaves("-");
            cases.push_back({rule + 1, l.first, l.second, "-",
                             join + "MOVFF POSTINC2," + pair + "; MOVFF POSTDEC2," + pair + "+1" + call});
            l = leaves("k5");
            cases.push_back({rule + 2, l.first, l.second, "-",
                             join + "MOVLW 5; MOVFF PLUSW2," + pair + "; MOVLW 6; MOVFF PLUSW2," + pair + "+1" + call});
        }
        check(cases);
    }
}

TEST_F(ArithActions, SixteenBitProductInLine) {
    // The low 16 bits need three byte products: low by low in full, and of the two cross products
    // the low byte, added to fr+1. For 0x0102 * 0x0203, 2 * 3 gives 0x0006, then 1 * 3 and 2 * 2
    // add 7 to the high byte: 0x0706. MOVFF fb,WREG loads W without leaving the bank of fa, and
    // MULWF keeps W for the product with fa+1.
    check({{1105, "fa", "fb", "fr",
            "@1; @2; BANKSEL fa; MOVFF fb,WREG; MULWF fa; MOVFF PRODL,fr; MOVFF PRODL+1,fr+1; MULWF fa+1; MOVF PRODL,W; "
            "BANKSEL fr+1; ADDWF fr+1,F; MOVFF fb+1,WREG; BANKSEL fa; MULWF fa; MOVF PRODL,W; BANKSEL fr+1; ADDWF fr+1,F"}});
}

TEST_F(ArithActions, SixteenBitProductsByConstants) {
    // The labeller admits these for the constant -1 (1114, 1115) or 2.
    constant16(right_, -1);
    // The negation is the complement plus 1. NEGF sets the carry when the low byte was 0, COMF and
    // MOVLW leave it, and ADDWFC adds it to the high byte with W = 0. From 0x0100 the low byte
    // stays 0 with the carry set, and 0xFE + 1 makes the result 0xFF00.
    check({
        {1114, "-", "", "nr", "@1; MOVFF POSTINC2,nr; MOVFF POSTDEC2,nr+1; MOVLW 0; NEGF nr; COMF nr+1,F; ADDWFC nr+1,F"},
        {1115, "k5", "", "nr", "@1; MOVLW 5; MOVFF PLUSW2,nr; MOVLW 6; MOVFF PLUSW2,nr+1; NEGF nr; COMF nr+1,F; MOVLW 0; ADDWFC nr+1,F"},
    });
    constant16(right_, 2);
    // RLCF shifts the old carry into bit 0, which ANDLW 0xFE removes, and bit 7 into the carry,
    // which the second RLCF shifts into the cleared high byte. 0x80 becomes 0x00 with the carry
    // set, and then 0x0100. ANDLW and CLRF leave the carry alone, so they can stand between.
    check({
        {1116, "-", "", "fr", "@1; BANKSEL fr; CLRF fr+1; RLCF WREG,W; ANDLW 0xFE; RLCF fr+1,F; MOVWF fr"},
        {1117, "k5", "", "nr", "@1; MOVLW 5; CLRF nr+1; RLCF PLUSW2,W; ANDLW 0xFE; RLCF nr+1,F; MOVWF nr"},
        {1118, "-", "", "nr", "@1; CLRF nr+1; RLCF INDF2,W; ANDLW 0xFE; RLCF nr+1,F; MOVWF nr"},
        {1119, "-", "", "nr", "@1; RLCF INDF0,W; CLRF nr+1; ANDLW 0xFE; RLCF nr+1,F; MOVWF nr"},
        {1120, "-", "", "nr", "@1; CLRF nr+1; RLCF WREG,W; ANDLW 0xFE; RLCF nr+1,F; MOVWF nr"},
    });
    // The negations give their frame leaf the destination before it is
    // reduced.
    for (int rule : {1114, 1115}) {
        SetUp();
        prepare("", "", "nr+4");
        // prepare gave leaf 1 no place, so what is read from it below was put there by this hook.
        _action_0(rule, &node_);
        EXPECT_EQ(leaf(1).loc_sym, &nr_.sym) << "rule " << rule;
        EXPECT_EQ(leaf(1).loc_offset, 4) << "rule " << rule;
    }
    SetUp();
    // 200 fits an unsigned byte, though not a signed one, and is accepted. 0x0100 below does not
    // fit the 8-bit literal of MULLW, whose low byte would be 0, and has to stop the compilation.
    constant16(right_, 200);
    prepare("-", "");
    EXPECT_EQ(run(1121), listing_of("@1; MULLW 200"));
    EXPECT_DEATH(
        {
            constant16(right_, 0x0100);
            run(1121);
        },
        "Internal compiler error");
}

// ---- 16-bit division and modulo ----

TEST_F(ArithActions, SixteenBitQuotientsAndUnsignedRemainders) {
    // In each group the first three rules move the divisor to the B pair and the next three the
    // dividend to the A pair, from a variable, the frame base and a frame offset in turn. Nothing
    // follows the call: the result stays in the library's registers.
    const struct {
        int first;
        const char *routine;
    } groups[] = {{1139, "FXD1616S"}, {1154, "FXD1616U"}, {1176, "FXD1616U"}};
    for (const auto &g : groups) {
        const std::string call = std::string("; CALL ") + g.routine;
        check({
            {g.first, "-", "fb", "-", "@2; @1; MOVFF fb,BARGB1; MOVFF fb+1,BARGB1+1" + call},
            {g.first + 1, "-", "-", "-", "@2; @1; MOVFF POSTINC2,BARGB1; MOVFF POSTDEC2,BARGB1+1" + call},
            {g.first + 2, "-", "k5", "-", "@2; @1; MOVLW 5; MOVFF PLUSW2,BARGB1; MOVLW 6; MOVFF PLUSW2,BARGB1+1" + call},
            {g.first + 3, "fa", "-", "-", "@1; @2; MOVFF fa,AARGB1; MOVFF fa+1,AARGB1+1" + call},
            {g.first + 4, "-", "-", "-", "@1; @2; MOVFF POSTINC2,AARGB1; MOVFF POSTDEC2,AARGB1+1" + call},
            {g.first + 5, "k5", "-", "-", "@1; @2; MOVLW 5; MOVFF PLUSW2,AARGB1; MOVLW 6; MOVFF PLUSW2,AARGB1+1" + call},
        });
    }
    // The quotient copied out; the dividend's code, which leaves it in the A
    // registers, runs last.
    check({
        {1145, "-", "k5", "nr",
         "@2; @1; MOVLW 5; MOVFF PLUSW2,BARGB1; MOVLW 6; MOVFF PLUSW2,BARGB1+1; CALL FXD1616S; MOVFF AARGB1,nr; MOVFF AARGB1+1,nr+1"},
        {1146, "-", "-", "nr",
         "@2; @1; MOVFF POSTINC2,BARGB1; MOVFF POSTDEC2,BARGB1+1; CALL FXD1616S; MOVFF AARGB1,nr; MOVFF AARGB1+1,nr+1"},
    });
}

TEST_F(ArithActions, SignedSixteenBitRemainders) {
    // A 16-bit negation of four elements, so the test before it uses distance 5. The carry of NEGF
    // lives through COMF and MOVLW until ADDWFC. From 0xFFFA the low byte becomes 6 without a
    // carry and the high byte 0.
    const std::string fix = "; NEGF REMB1; COMF REMB1+1,F; MOVLW 0; ADDWFC REMB1+1,F";
    const std::string call = "; CALL FXD1616S; ";
    // The divisor's sign is bit 7 of its high byte, so that byte alone is tested. From rule 1171
    // on the divisor is in the B pair, and its high byte is copied to TABLAT before the call, so
    // that the test does not rest on what the routine leaves in the B registers.
    check({
        {1167, "-", "nb", "-", "@2; @1; MOVFF nb,BARGB1; MOVFF nb+1,BARGB1+1" + call + "BTFBC nb+1,7,0,5" + fix},
        {1168, "-", "fb", "-", "@2; @1; MOVFF fb,BARGB1; MOVFF fb+1,BARGB1+1" + call + "BANKSEL fb; BTFBC fb+1,7,1,5" + fix},
        // The high byte read through INDF2 leaves FSR2 one up until the test
        // reads it through POSTDEC2.
        {1169, "-", "-", "-", "@2; @1; MOVFF POSTINC2,BARGB1; MOVFF INDF2,BARGB1+1" + call + "BTFBC POSTDEC2,7,0,5" + fix},
        {1170, "-", "k5", "-",
         "@2; @1; MOVLW 5; MOVFF PLUSW2,BARGB1; MOVLW 6; MOVFF PLUSW2,BARGB1+1" + call + "MOVLW 6; BTFBC PLUSW2,7,0,5" + fix},
        {1171, "fa", "-", "-",
         "@1; @2; MOVFF fa,AARGB1; MOVFF fa+1,AARGB1+1; MOVFF BARGB1+1,TABLAT" + call + "BTFBC TABLAT,7,0,5" + fix},
        {1172, "-", "-", "-",
         "@1; @2; MOVFF POSTINC2,AARGB1; MOVFF POSTDEC2,AARGB1+1; MOVFF BARGB1+1,TABLAT" + call + "BTFBC TABLAT,7,0,5" + fix},
        {1173, "k5", "-", "-",
         "@1; @2; MOVLW 5; MOVFF PLUSW2,AARGB1; MOVLW 6; MOVFF PLUSW2,AARGB1+1; MOVFF BARGB1+1,TABLAT" + call +
             "BTFBC TABLAT,7,0,5" + fix},
    });
}

// Divided, reduced or kept in its destination by the constant: the
// destination with its bank flag, the signedness and the constant as a
// signed 16-bit number reach the generator.
TEST_F(ArithActions, SixteenBitDivisionByAConstantInPlace) {
    const struct {
        int rule;
        bool is_signed, modulo, banked;
    } cases[] = {{1147, true, false, true},  {1148, true, false, false}, {1160, false, false, true},
                 {1161, false, false, false}, {1174, true, true, true},  {1175, true, true, false},
                 {1182, false, true, true},  {1183, false, true, false}};
    for (const auto &c : cases) {
        for (int32_t k : {4, -1, 10, 0x7FFF}) {
            SetUp();
            prepare("", "-", c.banked ? "fr" : "nr");
            leaf(2).icnst_value = k | 0x10000;  // bits above 16 do not reach the generator
            symbol *d = c.banked ? &fr_.sym : &nr_.sym;
            // The expected list is made by the generators themselves from the arguments the action
            // should pass. The test therefore pins those arguments and the place of the list after
            // the leaf's marker, not the instructions a generator chooses.
            ocode *want = c.modulo ? o18MOD16A_Iconst(c.is_signed, d, 0, c.banked, static_cast<uint32_t>(k), AT)
                                   : o18DIV16A_Iconst(c.is_signed, d, 0, c.banked, static_cast<uint32_t>(k), AT);
            std::string expect = checked_listing(objAppend(objInst(i18_MOVLW(kMarker[2]), AT), want));
            EXPECT_EQ(run(c.rule), expect) << "rule " << c.rule << " constant " << k;
        }
        SetUp();
        prepare("", "", "nr+2");
        // The hook hands the destination to leaf 1 before that leaf is reduced, so its value can
        // be built in the place where it is then divided.
        _action_0(c.rule, &node_);
        EXPECT_EQ(leaf(1).loc_sym, &nr_.sym) << "rule " << c.rule;
        EXPECT_EQ(leaf(1).loc_offset, 2) << "rule " << c.rule;
    }
    // Unsigned by 4 shifts in place; signed by 4 goes through the library.
    SetUp();
    prepare("", "-", "fr");
    leaf(2).icnst_value = 4;
    EXPECT_EQ(run(1160).find("call"), std::string::npos);
    SetUp();
    prepare("", "-", "fr");
    leaf(2).icnst_value = 4;
    EXPECT_NE(run(1147).find("call FXD1616S"), std::string::npos);
}

// The 24-bit in-place family: the value's code first (whichever side the
// constant stands on), then the generator with the destination, its bank
// flag, the signedness and the whole constant; the destination reaches the
// value's leaf through hook 0, or hook 1 when the constant is leaf 1.
TEST_F(ArithActions, TwentyFourBitOperationsByAConstantInPlace) {
    enum Op { MUL, DIV, MOD };
    const struct {
        int rule;
        Op op;
        bool is_signed, banked, constant_first;
    } cases[] = {
        {1302, MUL, true, false, false}, {1303, MUL, true, true, false},  {1304, MUL, true, false, true},
        {1305, MUL, true, true, true},   {1314, MUL, false, false, false}, {1315, MUL, false, true, false},
        {1316, MUL, false, false, true}, {1317, MUL, false, true, true},  {1322, DIV, true, false, false},
        {1323, DIV, true, true, false},  {1328, DIV, false, false, false}, {1329, DIV, false, true, false},
        {1334, MOD, true, false, false}, {1335, MOD, true, true, false},  {1340, MOD, false, false, false},
        {1341, MOD, false, true, false},
    };
    for (const auto &c : cases) {
        // The leaves are 1 and 2, so 3 minus the one gives the other.
        const int value_leaf = c.constant_first ? 2 : 1, constant_leaf = 3 - value_leaf;
        // The constants are 0, 1, a power of two, 0xFFFFF8, which is -8 in 24 bits, 10, which is
        // no power of two, and 0x800000, the sign bit alone.
        for (uint32_t k : {0u, 1u, 8u, 0xFFFFF8u, 10u, 0x800000u}) {
            SetUp();
            if (c.constant_first) prepare("", "-", c.banked ? "fr" : "nr");
            else prepare("-", "", c.banked ? "fr" : "nr");
            leaf(constant_leaf).icnst_value = k;
            symbol *d = c.banked ? &fr_.sym : &nr_.sym;
            // The multiplication is given no signedness: the low 24 bits of a product are the same
            // for signed and unsigned factors.
            ocode *want = c.op == MUL   ? o18MULLongA_Iconst(3, d, 0, c.banked, k, AT)
                          : c.op == DIV ? o18DIVLongA_Iconst(c.is_signed, 3, d, 0, c.banked, k, AT)
                                        : o18MODLongA_Iconst(c.is_signed, 3, nullptr, 0, 0, d, 0, c.banked, k, AT);
            std::string expect = checked_listing(objAppend(objInst(i18_MOVLW(kMarker[value_leaf]), AT), want));
            EXPECT_EQ(run(c.rule), expect) << "rule " << c.rule << " constant " << k;
        }
        SetUp();
        prepare("", "", "nr+1");
        if (c.constant_first) _action_1(c.rule, &node_);
        else _action_0(c.rule, &node_);
        EXPECT_EQ(leaf(value_leaf).loc_sym, &nr_.sym) << "rule " << c.rule;
        EXPECT_EQ(leaf(value_leaf).loc_offset, 1) << "rule " << c.rule;
        // The destination must reach the value's leaf alone; the constant's leaf stays without a
        // place.
        EXPECT_EQ(leaf(constant_leaf).loc_sym, nullptr) << "rule " << c.rule;
    }
}

// A signed remainder by a constant in place, of 16, 24 and 32 bits: the
// constant's sign is known, so the divisor is neither copied to TABLAT nor
// tested after the call; a negative constant negates the remainder, a
// positive one leaves it.
TEST_F(ArithActions, SignedRemaindersByConstantsDecideTheSignWhenCompiling) {
    const struct {
        int rule;
        bool banked;
    } cases[] = {{1174, true}, {1175, false}, {1334, false}, {1335, true}, {1494, false}, {1495, true}};
    for (const auto &c : cases) {
        const int rule = c.rule;
        for (int32_t k : {-10, 10}) {
            SetUp();
            prepare("", "-", c.banked ? "fr" : "nr");
            leaf(2).icnst_value = k;
            std::string listing = run(rule);
            EXPECT_NE(listing.find("call FXD"), std::string::npos) << "rule " << rule << " constant " << k;
            EXPECT_EQ(listing.find("TABLAT"), std::string::npos) << "rule " << rule << " constant " << k;
            // Complementing a remainder byte belongs to a negation of more than one byte, so its
            // presence in the listing stands for the negation: required for -10 and excluded for
            // 10.
            EXPECT_EQ(listing.find("comf REMB") != std::string::npos, k < 0) << "rule " << rule << " constant " << k;
        }
    }
}

// The unsigned quotient by 256 is the dividend's high byte; the signed one
// is rounded toward zero into a temporary where there can be one, and
// stops the compilation where there cannot.
TEST_F(ArithActions, SixteenBitQuotientsBy256) {
    // The quotient is a subtree here: node_.left is the division, and the right child of that
    // holds the 256. Both nodes are locals that outlive the actions run on them, and node_.left is
    // set again after a further SetUp.
    pcodell_t division{}, divisor{};
    division.right = &divisor;
    node_.left = &division;
    constant16(divisor, 256);
    prepare("k6", "");
    EXPECT_EQ(run(1166), listing_of("@1"));
    // Words lie low byte first, so the high byte of the word at offset 6 is at 7. The quotient is
    // that byte, with no code added.
    EXPECT_EQ(self().loc_offset, 7);

    SetUp();
    node_.left = &division;
    prepare("fa+2", "");
    // A negative dividend gets 255 added so that its high byte is rounded toward zero. W starts at
    // 0, and distance 2 passes over MOVLW 0xFF when bit 7 is clear. For -1, 0xFF + 0xFF carries
    // and 0xFF + 0 + 1 gives 0; without the addition the high byte would be -1.
    EXPECT_EQ(run(1151), listing_of("@1; BANKSEL fa+2; MOVLW 0; BTFBC fa+3,7,1,2; MOVLW 0xFF; ADDWF fa+2,W; MOVLW 0; "
                                    "ADDWFC fa+3,W; MOVWF tmp"));
    EXPECT_EQ(self().loc_sym, tmp_get_sym());

    SetUp();
    node_.left = &division;
    prepare("na", "");
    EXPECT_EQ(run(1152), listing_of("@1; MOVLW 0; BTFBC na+1,7,0,2; MOVLW 0xFF; ADDWF na,W; MOVLW 0; ADDWFC na+1,W; "
                                    "MOVWF tmp"));
    EXPECT_EQ(self().loc_sym, tmp_get_sym());

    // A frame byte cannot hold it.
    EXPECT_DEATH(
        {
            node_.left = &division;
            prepare("k4", "");
            run(1153);
        },
        "Internal compiler error");
}

// Rules whose text the extended grammar gives to several rules take the
// action of the one with their own condition.
TEST_F(ArithActions, RulesOfARepeatedTextTakeTheirOwnVariant) {
    // In 8 bits 0xFF is -1, so rule 672, which adds it, becomes DECF, and rule 716, which
    // subtracts it, becomes INCF.
    const struct {
        int rule;
        int cop;
        int constant;
        const char *expect;
    } cases[] = {
        {630, B_XOR, 0xFF, "@1; COMF na,W"},   {658, B_ADD, 1, "@1; INCF na,W"},
        {672, B_ADD, 0xFF, "@1; DECF na,W"},   {708, 0, 1, "@1; DECF na,W"},
        {716, 0, 0xFF, "@1; INCF na,W"},
    };
    for (const auto &c : cases) {
        SetUp();
        node_.data.expr.cop = c.cop;
        constant8(right_, c.constant);
        prepare("na", "");
        EXPECT_EQ(run(c.rule), listing_of(c.expect)) << "rule " << c.rule;
    }
}

// ---- what the sequences compute ----

// The actions' code run on the bench core in non-extended mode: the test
// variables at fixed addresses (fa, fb, fr in bank 1, na, nb, nr and the
// temporaries in the access bank), the math library's areas as the library
// lays them out (AARGB7 .. AARGB0 upwards from 0x10, REMB3 .. REMB0 on the
// first four of them, BARGB3 .. BARGB0 from 0x20), the frame at FSR2 =
// 0x300 and the free stack byte at FSR1 = 0x380. The library's routines run
// on the host; they leave W and PRODL scrambled, as a routine may.
class ArithBench : public ArithActions {
protected:
    // The two areas are 0x80 apart, more than the frame offsets used in the tests, so a byte saved
    // at FSR1 does not fall on a frame operand.
    static constexpr uint16_t kFrame = 0x300, kStack = 0x380;
    static constexpr uint32_t kCode = 0x100, kRoutines = 0x4000;

    void SetUp() override {
        ArithActions::SetUp();
        // The variables lie 4 bytes apart, room for a word and another at +2. The map is filled
        // again with every SetUp, after the base one, because the temporary's symbol is asked for
        // anew.
        address_ = {{&fa_.sym, 0x180}, {&fb_.sym, 0x184}, {&fr_.sym, 0x188}, {tmp_get_sym(), 0x30},
                    {&na_.sym, 0x40},  {&nb_.sym, 0x44},  {&nr_.sym, 0x48}};
        const std::pair<symbol *, uint16_t> registers[] = {
            {WREGsym, bench::WREG},         {STATUSsym, bench::STATUS},     {PRODLsym, bench::PRODL},
            {TABLATsym, bench::TABLAT},     {TBLPTRLsym, bench::TBLPTRL},   {FSR0Lsym, bench::FSR0L},
            {INDF0sym, bench::INDF0},       {POSTINC0sym, bench::POSTINC0}, {POSTDEC0sym, bench::POSTDEC0},
            {INDF1sym, bench::INDF1},       {POSTINC1sym, bench::POSTINC1}, {POSTDEC1sym, bench::POSTDEC1},
            {INDF2sym, bench::INDF2},       {PLUSW2sym, bench::PLUSW2},     {POSTINC2sym, bench::POSTINC2},
            {POSTDEC2sym, bench::POSTDEC2}};
        for (const auto &r : registers) address_[r.first] = r.second;
        // AARGB7 gets 0x10 and AARGB0 0x17. A word in the A pair thus has its low byte at AARGB1,
        // 0x16, and its high byte at AARGB0, which the sequences write as AARGB1+1.
        symbol *const a[] = {AARGB7sym, AARGB6sym, AARGB5sym, AARGB4sym, AARGB3sym, AARGB2sym, AARGB1sym, AARGB0sym};
        for (int i = 0; i < 8; ++i) address_[a[i]] = static_cast<uint16_t>(0x10 + i);
        // REMB1 falls on 0x12 and REMB0 on 0x13, the addresses from which the tests read 16-bit
        // and 8-bit remainders.
        symbol *const rem[] = {REMB3sym, REMB2sym, REMB1sym, REMB0sym};
        for (int i = 0; i < 4; ++i) address_[rem[i]] = static_cast<uint16_t>(0x10 + i);
        symbol *const b[] = {BARGB3sym, BARGB2sym, BARGB1sym, BARGB0sym};
        for (int i = 0; i < 4; ++i) address_[b[i]] = static_cast<uint16_t>(0x20 + i);
        bind(FXD0808Ssym, [](bench::Core &c) { divide(c, 1, true); });
        bind(FXD0808Usym, [](bench::Core &c) { divide(c, 1, false); });
        bind(FXD1616Ssym, [](bench::Core &c) { divide(c, 2, true); });
        bind(FXD1616Usym, [](bench::Core &c) { divide(c, 2, false); });
        // One routine serves both symbols: the tests read the low 16 bits of a product, and those
        // do not depend on signedness.
        bind(FXM1616Ssym, multiply16);
        bind(FXM1616Usym, multiply16);
    }

    // Division of n-byte operands as the library does it: the quotient
    // rounded toward zero into the A area, and a remainder that the
    // compiler's fix-up (negation for a negative divisor) turns into the
    // remainder of C.
    static void divide(bench::Core &c, int n, bool is_signed) {
        // For one byte these are AARGB0, BARGB0 and REMB0, for two AARGB1, BARGB1 and REMB1, the
        // low bytes of their pairs. They have to agree with the addresses given in SetUp.
        uint16_t a = n == 1 ? 0x17 : 0x16, b = n == 1 ? 0x23 : 0x22, r = n == 1 ? 0x13 : 0x12;
        int32_t x = static_cast<int32_t>(c.peek_n(a, n)), y = static_cast<int32_t>(c.peek_n(b, n));
        // top is the sign bit and mask the operand's width: 0x80 and 0xFF, or 0x8000 and 0xFFFF.
        // Taking 2 * top from a value with that bit set extends its sign: 0xF9 - 0x100 is -7.
        const int32_t top = 1 << (8 * n - 1), mask = (1 << (8 * n)) - 1;
        if (is_signed) {
            if (x & top) x -= 2 * top;
            if (y & top) y -= 2 * top;
        }
        // A divisor of 0 returns with the registers as they were, before the host's own division
        // would be undefined.
        if (y == 0) return;
        int32_t q = x / y, rem = x % y;
        // For 7 and -2 the remainder of C is 1 and the routine leaves -1; the sequence's own
        // negation, made because the divisor's sign bit is set, brings back 1. A sequence that
        // left the negation out would give the wrong sign.
        if (is_signed && y < 0) rem = -rem;
        c.poke_n(a, static_cast<uint32_t>(q & mask), n);
        c.poke_n(r, static_cast<uint32_t>(rem & mask), n);
        scramble(c);
    }
    static void multiply16(bench::Core &c) {
        // Both factors are read before the product is written, since its four bytes, 0x13 to 0x16,
        // reach the low byte of the A factor at 0x16.
        uint32_t product = c.peek_n(0x16, 2) * c.peek_n(0x22, 2);
        c.poke_n(0x13, product, 4);
        scramble(c);
    }
    static void scramble(bench::Core &c) {
        // A sequence that counted on W or PRODL across a call would go on with these values, for
        // instance as a wrong frame index, and miss its expected result.
        c.set_w(0xA5);
        c.poke(bench::PRODL, 0x5A);
    }

    void bind(symbol *routine, bench::HostRoutine body) {
        if (routine_.count(routine)) return;  // bound by an earlier SetUp
        // The number of routines bound so far gives the address: the first is at 0x4000, the next
        // at 0x4010, and so on, well above the code written from kCode.
        uint32_t at = kRoutines + 0x10 * static_cast<uint32_t>(routine_.size());
        routine_[routine] = at;
        core_.bind_host(at, std::move(body), routine->name);
    }

    uint16_t resolve(const operand &op) const {
        // A symbol without an address fails the test by its name and resolves to 0, so the end
        // iterator is not read. The operand's offset is added here: fr+1 is 0x189.
        auto a = address_.find(op.data.symbol.sym);
        EXPECT_NE(a, address_.end()) << op.data.symbol.sym->name;
        return a == address_.end() ? 0 : static_cast<uint16_t>(a->second + op.data.symbol.offset);
    }

    // Writes the list from kCode on, SLEEP after it (literal bit tests
    // become BTFSS and BRA), frees it, and runs it with BSR on bank 1.
    void execute(ocode *list) {
        // The list is walked twice: first to give the elements their addresses, then to write
        // them. A branch may point forward, so its target must have an address before the code
        // behind it is written.
        std::vector<const ocode *> counted;  // the elements that literal distances count
        std::vector<uint32_t> at;
        uint32_t here = kCode;
        for (const ocode *e = list; e; e = e->next) {
            if (e->type != OC_INST && e->type != OC_BTFBC) {
                ADD_FAILURE() << "element of kind " << e->type;
                continue;
            }
            counted.push_back(e);
            at.push_back(here);
            // A literal bit test is written as two instructions of 2 bytes. The second word of
            // MOVFF and CALL is an element of its own, so 2 bytes an element are right for those
            // as well.
            here += e->type == OC_BTFBC ? 4 : 2;
        }
        // One address more than there are elements: it is that of the SLEEP, so a branch past the
        // last element ends the run.
        at.push_back(here);
        bench::CodeWriter code(core_, kCode);
        for (size_t i = 0; i < counted.size(); ++i) {
            const ocode *e = counted[i];
            if (e->type == OC_BTFBC) {
                const ocode_branch &b = e->data.branch;
                ASSERT_EQ(b.type, LITERAL_BRANCH);
                operand f{};
                f.data.symbol.sym = b.data.sym;
                f.data.symbol.offset = b.data.offset;
                // BTFSS passes over the BRA when the bit is set, so the branch is taken when the
                // bit is clear, as the pseudo branch means it.
                code.op(BTFSS, {resolve(f) & 0xFF, b.data.bit, b.data.access});
                // The distance counts list elements from the test itself: distance 2 at element 4
                // leads to element 6, past element 5. min keeps a target beyond the list on the
                // SLEEP.
                size_t target = i + static_cast<size_t>(b.literal);
                code.branch_to(BRA, at[std::min(target, counted.size())]);
                continue;
            }
            const ins *inst = e->data.inst.ins;
            if (inst->opcode == WORD2) continue;  // written with its instruction
            std::vector<int32_t> ops;
            if (inst->opcode == CALL) {
                // An unbound routine stops here; operator[] on the next line would otherwise add
                // an entry for it with address 0.
                ASSERT_TRUE(routine_.count(inst->operand[0].data.symbol.sym));
                ops = {static_cast<int32_t>(routine_[inst->operand[0].data.symbol.sym]), 0};
            } else if (inst->opcode == MOVFF) {
                // The destination is the operand of the WORD2 element that follows, so the two
                // must stay next to each other in the list. Both addresses are passed whole, since
                // MOVFF does not use the bank.
                ops = {resolve(inst->operand[0]), resolve(counted[i + 1]->data.inst.ins->operand[0])};
            } else {
                // A file operand is encoded as the low 8 bits of its address, the bank coming from
                // BSR or the access bit, and a RELOCT_HIGH operand as the bank number: 0x188 gives
                // 0x88 and 1. MOVLW literals are cut to a byte because the tests pass negative
                // numbers, so -7 becomes 0xF9.
                for (const operand &op : inst->operand) {
                    if (op.type == SYMBOL_OP)
                        ops.push_back(op.reloct == RELOCT_HIGH ? resolve(op) >> 8 : resolve(op) & 0xFF);
                    else if (op.type == LITERAL_OP)
                        ops.push_back(inst->opcode == MOVLW ? op.data.literal & 0xFF : op.data.literal);
                }
            }
            switch (ops.size()) {
            case 0: code.op(inst->opcode); break;
            case 1: code.op(inst->opcode, {ops[0]}); break;
            case 2: code.op(inst->opcode, {ops[0], ops[1]}); break;
            default: code.op(inst->opcode, {ops[0], ops[1], ops[2]}); break;
            }
        }
        code.op(SLEEP);
        // The code is in the core by now and the list is freed, so the caller must not use it
        // again.
        objFree(list);
        // fa, fb and fr lie in bank 1, so the run starts with their bank selected. The bank
        // selections themselves are checked by the listing tests.
        core_.poke(bench::BSR, 1);
        core_.set_pc(kCode);
        core_.clear_stop();
        // The limit of 100000 makes code that loops fail here instead of hanging the test.
        ASSERT_EQ(core_.run(100000), bench::Stop::Halted) << core_.stop_reason();
    }

    // Runs the rule's action on the prepared entries, and its code.
    void compute(int rule) {
        _action_2(rule, &node_);
        ocode *list = self().ilist;
        // The entry lets go of the list before execute frees it, so that no stale pointer is left
        // in it.
        self().ilist = nullptr;
        execute(list);
    }
    // A leaf's code: the instructions given, or nothing.
    void leaf_code(int i, std::vector<ins *> code) {
        // The leaf's former list is replaced, not extended. An empty vector therefore leaves the
        // leaf without code, and a later call for the same leaf overrides an earlier one.
        leaf(i).ilist = nullptr;
        for (ins *inst : code) leaf(i).ilist = o18AppendInst(leaf(i).ilist, inst, AT);
    }
    void enter(const std::string &one, const std::string &two, const std::string &result = "-") {
        // prepare gives the leaves their markers, which would load W in a real run, so both are
        // emptied right after it. A test that wants code in a leaf has to call leaf_code after
        // enter. The stack and frame pointers are set anew because the case before may have moved
        // them.
        prepare(one, two, result);
        leaf_code(1, {});
        leaf_code(2, {});
        core_.set_fsr(1, kStack);
        core_.set_fsr(2, kFrame);
    }
    uint16_t at(const std::string &name) const { return address_.at(places_.at(name)); }

    // The core lives as long as the test and is not reset by the repeated SetUp calls, so memory
    // and flags carry over from case to case; a case has to set the inputs it depends on.
    bench::Core core_{false};
    std::map<const symbol *, uint16_t> address_;
    std::map<const symbol *, uint32_t> routine_;
};

TEST_F(ArithBench, ByteDifferencesWithTheFrame) {
    // k = 0 marks the rules that work at the frame base, whose place is "-"; the others use offset
    // 3, spelled "k3" below.
    const struct {
        int rule;
        bool w_first;  // the W operand is the minuend
        int k;
    } rules[] = {{702, true, 0}, {703, false, 0}, {704, true, 3}, {705, false, 3}};
    for (const auto &r : rules) {
        for (int w : {5, 3, 0, 0x80}) {
            for (int frame : {3, 5, 0xFF}) {
                SetUp();
                enter(r.w_first ? "-" : (r.k ? "k3" : "-"), r.w_first ? (r.k ? "k3" : "-") : "-");
                leaf_code(r.w_first ? 1 : 2, {i18_MOVLW(w)});
                core_.poke(static_cast<uint16_t>(kFrame + r.k), static_cast<uint8_t>(frame));
                core_.set_status(bench::C);  // a carry left over must not count
                compute(r.rule);
                // The difference is taken modulo 256: 3 - 5 gives 0xFE. The zero flag has to agree
                // with it, and FSR1 has to be back where it started, with the saved byte released.
                uint8_t expect = static_cast<uint8_t>(r.w_first ? w - frame : frame - w);
                EXPECT_EQ(core_.w(), expect) << "rule " << r.rule << " " << w << " " << frame;
                EXPECT_EQ(core_.status() & bench::Z ? 1 : 0, expect == 0) << "rule " << r.rule;
                EXPECT_EQ(core_.fsr(1), kStack) << "rule " << r.rule;
            }
        }
    }
    // 0xFF minus the frame byte.
    for (int rule : {721, 723}) {
        SetUp();
        enter(rule == 721 ? "-" : "k3", "");
        core_.poke(static_cast<uint16_t>(kFrame + (rule == 721 ? 0 : 3)), 0x10);
        compute(rule);
        EXPECT_EQ(core_.w(), 0xEF) << "rule " << rule;
    }
}

// The W operand's code may push and pop: the saved frame byte lies below.
TEST_F(ArithBench, WOperandCodeMayUseTheSoftwareStack) {
    SetUp();
    enter("-", "k2");
    core_.poke(kFrame + 2, 0x0F);
    node_.data.expr.cop = B_AND;
    // The save puts 0x0F at 0x380 and FSR1 at 0x381. The push writes 0x77 to 0x381, the pop steps
    // from 0x382 back to 0x381, and 0x3C is stored there. The sequence's own step back then
    // reaches 0x380, where 0x3C & 0x0F gives 0x0C.
    leaf_code(1, {i18_MOVLW(0x77), i18_MOVWF(POSTINC1sym, 0), i18_MOVLW(0x3C), i18_opWF(MOVF, POSTDEC1sym, 0, 1),
                  i18_MOVWF(INDF1sym, 0), i18_MOVLW(0x3C)});
    // The push wrote above the saved byte; the pop landed back on the
    // push's byte, which held 0x77 and the step back leaves FSR1 on the save.
    compute(592);
    EXPECT_EQ(core_.w(), 0x3C & 0x0F);
    EXPECT_EQ(core_.fsr(1), kStack);
}

TEST_F(ArithBench, SignedByteRemaindersFollowTheDividend) {
    // Rule, where the divisor stands: in TABLAT, through FSR0, in the frame
    // at 0 or k, in access RAM, in banked RAM.
    const int rules[] = {871, 874, 875, 876, 877, 878};
    for (int rule : rules) {
        // Both signs of dividend and divisor are combined. The remainder takes the dividend's
        // sign: -7 % 2 and -7 % -2 are both -1, but the second gets there through the negation
        // after the call.
        for (int x : {7, -7, 100, -128}) {
            for (int y : {2, -2, 3, -3, 127}) {
                SetUp();
                switch (rule) {
                case 871:
                    enter("fa", "-");
                    core_.poke(at("fa"), static_cast<uint8_t>(x));
                    leaf_code(2, {i18_MOVLW(y), i18_MOVWF(TABLATsym, 0)});
                    break;
                // Here the dividend is a frame byte and the divisor is reached through FSR0, the
                // operands of rule 880, which is the action run for this case below; the messages
                // still print 878.
                case 878:
                    enter("k4", "-");
                    core_.poke(kFrame + 4, static_cast<uint8_t>(x));
                    core_.set_fsr(0, 0x250);
                    core_.poke(0x250, static_cast<uint8_t>(y));
                    break;
                default:
                    // In these cases leaf 1's code leaves the dividend in AARGB0 and leaf 2 is the
                    // divisor: nb, fb, the frame base for 876 or offset 4 for 877.
                    enter("-", rule == 874 ? "nb" : rule == 875 ? "fb" : rule == 877 ? "k4" : "-");
                    leaf_code(1, {i18_MOVLW(x), i18_MOVWF(AARGB0sym, 0)});
                    core_.poke(rule == 874 ? at("nb") : rule == 875 ? at("fb") : kFrame + (rule == 877 ? 4 : 0),
                               static_cast<uint8_t>(y));
                }
                if (rule == 878) {
                    // the dividend from the frame at offset k, the divisor through FSR0
                    compute(880);
                } else {
                    compute(rule);
                }
                // 0x13 is REMB0, read as a signed byte to compare with the remainder of C.
                EXPECT_EQ(static_cast<int8_t>(core_.peek(0x13)), x % y) << "rule " << rule << ": " << x << " % " << y;
                EXPECT_EQ(core_.fsr(2), kFrame) << "rule " << rule;
            }
        }
    }
}

TEST_F(ArithBench, PostIncrementOfAFrameByteKeepsTheOldValueInW) {
    for (int rule : {908, 920}) {
        SetUp();
        enter("k4", "");
        core_.poke(kFrame + 4, 0x41);
        compute(rule);
        EXPECT_EQ(core_.w(), 0x41) << "rule " << rule;
        EXPECT_EQ(core_.peek(kFrame + 4), rule == 908 ? 0x42 : 0x40) << "rule " << rule;
    }
}

TEST_F(ArithBench, SixteenBitOperatorsWithFrameWords) {
    // The operands make the low bytes carry: 0xF0 + 0x11 is 0x101, so the sum 0x1601 comes out
    // only if the high bytes take that carry in.
    const uint16_t x = 0x12F0, frame = 0x0311;
    for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
        auto value = [&](uint16_t a, uint16_t b) {
            return static_cast<uint16_t>(cop == B_ADD ? a + b : cop == B_AND ? (a & b) : cop == B_OR ? (a | b) : (a ^ b));
        };
        for (int rule : {977, 978, 982, 983}) {
            // The conditions repeat the columns of the rules table in the listing test and fit the
            // four rules of this loop; a rule added to it needs them checked again.
            const bool banked = rule == 978 || rule == 982, frame_first = rule < 979 || rule == 982;
            const bool at_k = rule >= 981;
            for (bool in_place : {false, true}) {
                SetUp();
                node_.data.expr.cop = cop;
                const std::string v = banked ? "fb" : "nb", d = in_place ? v : banked ? "fr" : "nr";
                const std::string f = at_k ? "k6" : "-";
                enter(frame_first ? f : v, frame_first ? v : f, d);
                core_.poke_n(at(v), x, 2);
                core_.poke_n(static_cast<uint16_t>(kFrame + (at_k ? 6 : 0)), frame, 2);
                compute(rule);
                EXPECT_EQ(core_.peek_n(at(d), 2), value(x, frame)) << "rule " << rule << " cop " << cop;
                EXPECT_EQ(core_.fsr(2), kFrame) << "rule " << rule;
            }
        }
        // A frame word with a zero-extended W.
        SetUp();
        node_.data.expr.cop = cop;
        enter("k6", "-", "nr");
        // W is the zero-extended operand. 0x0311 + 0x00F0 carries out of the low byte, 0x11 + 0xF0
        // = 0x101, and gives 0x0401.
        leaf_code(2, {i18_MOVLW(0xF0)});
        core_.poke_n(kFrame + 6, frame, 2);
        compute(993);
        EXPECT_EQ(core_.peek_n(at("nr"), 2), value(frame, 0x00F0)) << "cop " << cop;
        EXPECT_EQ(core_.fsr(1), kStack);
    }
}

TEST_F(ArithBench, SixteenBitDifferences) {
    // The pairs give a borrow into the high byte (0x0100 - 1 = 0x00FF), equal words, a difference
    // that wraps (0 - 0xFFFF = 1) and one across the sign bit (0x8000 - 0x7FFF = 1).
    const std::pair<uint16_t, uint16_t> values[] = {{0x0100, 0x0001}, {0x1234, 0x1234}, {0x0000, 0xFFFF}, {0x8000, 0x7FFF}};
    for (const auto &v : values) {
        // Frame word subtrahends, at k and at the base, into another place and in place.
        for (int rule : {1058, 1059, 1073, 1074, 1075}) {
            for (bool in_place : {false, true}) {
                SetUp();
                const bool banked_a = rule == 1059 || rule == 1074;
                const std::string a = banked_a ? "fa" : "na";
                const std::string r = in_place ? a : (rule == 1059 || rule >= 1074 ? "fr" : "nr");
                const bool at_k = rule <= 1059;
                enter(a, at_k ? "k5" : "-", r);
                core_.poke_n(at(a), v.first, 2);
                core_.poke_n(static_cast<uint16_t>(kFrame + (at_k ? 5 : 0)), v.second, 2);
                compute(rule);
                // The expected value is computed from v and not from memory, since the in-place
                // form has overwritten the minuend by now.
                EXPECT_EQ(core_.peek_n(at(r), 2), static_cast<uint16_t>(v.first - v.second)) << "rule " << rule;
                EXPECT_EQ(core_.fsr(2), kFrame) << "rule " << rule;
            }
        }
        // A frame minuend at the base.
        for (int rule : {1076, 1079}) {
            SetUp();
            const std::string b = rule == 1076 ? "fb" : "nb", r = rule == 1076 ? "fr" : "nr";
            enter("-", b, r);
            core_.poke_n(kFrame, v.first, 2);
            core_.poke_n(at(b), v.second, 2);
            compute(rule);
            EXPECT_EQ(core_.peek_n(at(r), 2), static_cast<uint16_t>(v.first - v.second)) << "rule " << rule;
            EXPECT_EQ(core_.fsr(2), kFrame) << "rule " << rule;
        }
    }
}

// A difference that becomes the pointer an operand is read through: the
// operand is read whole from where the pointer pointed before.
TEST_F(ArithBench, DifferencesIntoThePointerTheyReadThrough) {
    for (int rule : {1065, 1066, 1069, 1071}) {
        SetUp();
        const bool minuend_through_fsr0 = rule >= 1068;
        const std::string var = rule == 1066 ? "fa" : minuend_through_fsr0 ? "nb" : "na";
        enter(minuend_through_fsr0 ? "-" : var, minuend_through_fsr0 ? var : "-", "FSR0L");
        core_.set_fsr(0, 0x2F0);
        core_.poke_n(0x2F0, 0x0111, 2);
        core_.poke_n(at(var), 0x0333, 2);
        compute(rule);
        uint16_t expect = minuend_through_fsr0 ? 0x0111 - 0x0333 : 0x0333 - 0x0111;
        // FSR0 has 12 bits, so the top four of the difference are dropped: 0x0111 - 0x0333 is
        // 0xFDDE and FSR0 reads 0xDDE. Had the low byte gone to FSR0L before the second read, the
        // high byte would have come from another address.
        EXPECT_EQ(core_.fsr(0), expect & 0xFFF) << "rule " << rule;
    }
    for (int rule : {1081, 1087}) {
        SetUp();
        enter(rule == 1081 ? "na" : "-", rule == 1081 ? "-" : "nb", "TBLPTRL");
        core_.set_tblptr(0x1F00);
        // The table word is 0x0111, low byte first, so the differences are 0x2111 for rule 1081
        // and 0xDEEF for 1087.
        core_.set_program_byte(0x1F00, 0x11);
        core_.set_program_byte(0x1F01, 0x01);
        core_.poke_n(at(rule == 1081 ? "na" : "nb"), 0x2222, 2);
        compute(rule);
        uint16_t expect = rule == 1081 ? 0x2222 - 0x0111 : 0x0111 - 0x2222;
        // The mask drops the table pointer's upper byte, which a two-byte difference does not
        // write.
        EXPECT_EQ(core_.tblptr() & 0xFFFF, expect) << "rule " << rule;
    }
}

TEST_F(ArithBench, SixteenBitNegationsAndDoublings) {
    // 0x0000 needs the carry to pass into the high byte, where 0xFF + 1 wraps to 0, and 0x8000 is
    // its own negative in 16 bits.
    for (uint16_t x : {0x0001, 0x0000, 0x8000, 0x1234}) {
        for (int rule : {1114, 1115}) {
            SetUp();
            constant16(right_, -1);
            enter(rule == 1114 ? "-" : "k5", "", "nr");
            core_.poke_n(static_cast<uint16_t>(kFrame + (rule == 1114 ? 0 : 5)), x, 2);
            compute(rule);
            EXPECT_EQ(core_.peek_n(at("nr"), 2), static_cast<uint16_t>(-x)) << "rule " << rule << " " << x;
            EXPECT_EQ(core_.fsr(2), kFrame);
        }
    }
    for (int byte : {0x80, 0x7F, 0xFF, 0x00}) {
        for (int rule : {1117, 1118}) {
            // Both states of the carry are tried because RLCF shifts the old one into bit 0, from
            // which the sequence has to remove it: 0xFF must give 0x01FE either way.
            for (uint8_t carry : {uint8_t(0), uint8_t(bench::C)}) {
                SetUp();
                constant16(right_, 2);
                enter(rule == 1117 ? "k5" : "-", "", "nr");
                core_.poke(static_cast<uint16_t>(kFrame + (rule == 1117 ? 5 : 0)), static_cast<uint8_t>(byte));
                core_.set_status(carry);
                compute(rule);
                EXPECT_EQ(core_.peek_n(at("nr"), 2), 2u * byte) << "rule " << rule << " " << byte;
            }
        }
    }
}

TEST_F(ArithBench, SixteenBitLibraryProductsAndQuotients) {
    SetUp();
    enter("-", "-");
    // W = 0xFF stored in both bytes makes the B pair 0xFFFF. 3 * 0xFFFF is 0x2FFFD, of which the
    // low word 0xFFFD is checked.
    leaf_code(2, {i18_MOVLW(0xFF), i18_MOVWF(BARGB1sym, 0), i18_MOVWF(BARGB1sym, 1)});
    core_.poke_n(kFrame, 0x0003, 2);
    compute(1103);  // the frame word into the A area, 3 * 0xFFFF
    EXPECT_EQ(core_.peek_n(0x13, 2), 0xFFFDu);
    EXPECT_EQ(core_.fsr(2), kFrame);
    // Quotients copied out of the A area.
    for (int rule : {1145, 1146}) {
        SetUp();
        enter("-", rule == 1145 ? "k5" : "-", "nr");
        leaf_code(1, {i18_MOVLW(0x10), i18_MOVWF(AARGB1sym, 1), i18_MOVLW(0x00), i18_MOVWF(AARGB1sym, 0)});  // 0x1000
        // -16 is stored as 0xFFF0. 0x1000 / -16 is -256, so nr must hold 0xFF00.
        core_.poke_n(static_cast<uint16_t>(kFrame + (rule == 1145 ? 5 : 0)), static_cast<uint16_t>(-16), 2);
        compute(rule);
        EXPECT_EQ(core_.peek_n(at("nr"), 2), static_cast<uint16_t>(0x1000 / -16)) << "rule " << rule;
        EXPECT_EQ(core_.fsr(2), kFrame);
    }
}

TEST_F(ArithBench, SignedSixteenBitRemaindersFollowTheDividend) {
    for (int rule : {1167, 1168, 1169, 1170, 1171, 1172, 1173}) {
        for (int x : {1000, -1000, 32767, -32768}) {
            for (int y : {7, -7, 300, -300}) {
                SetUp();
                // From 1171 on the dividend is in fa or the frame, and leaf 2's code builds the
                // divisor in the B pair. For the rules below that the divisor is in memory, and
                // leaf 1's code builds the dividend in the A pair.
                const bool divisor_in_b = rule >= 1171;
                if (divisor_in_b) {
                    const std::string dividend = rule == 1171 ? "fa" : rule == 1172 ? "-" : "k5";
                    enter(dividend, "-");
                    uint16_t home = rule == 1171 ? at("fa") : static_cast<uint16_t>(kFrame + (rule == 1173 ? 5 : 0));
                    core_.poke_n(home, static_cast<uint16_t>(x), 2);
                    leaf_code(2, {i18_MOVLW(y & 0xFF), i18_MOVWF(BARGB1sym, 0), i18_MOVLW((y >> 8) & 0xFF),
                                  i18_MOVWF(BARGB1sym, 1)});
                } else {
                    const std::string divisor = rule == 1167 ? "nb" : rule == 1168 ? "fb" : rule == 1169 ? "-" : "k5";
                    enter("-", divisor);
                    uint16_t home = rule == 1167   ? at("nb")
                                    : rule == 1168 ? at("fb")
                                                   : static_cast<uint16_t>(kFrame + (rule == 1170 ? 5 : 0));
                    core_.poke_n(home, static_cast<uint16_t>(y), 2);
                    leaf_code(1, {i18_MOVLW(x & 0xFF), i18_MOVWF(AARGB1sym, 0), i18_MOVLW((x >> 8) & 0xFF),
                                  i18_MOVWF(AARGB1sym, 1)});
                }
                compute(rule);
                // 0x12 is REMB1, the low byte of the remainder. -1000 % -7 is -6: the routine
                // leaves 6, and the fix-up, seeing the divisor's sign bit, makes it -6.
                EXPECT_EQ(static_cast<int16_t>(core_.peek_n(0x12, 2)), x % y) << "rule " << rule << ": " << x << " % " << y;
                EXPECT_EQ(core_.fsr(2), kFrame) << "rule " << rule;
            }
        }
    }
}

TEST_F(ArithBench, SignedQuotientBy256RoundsTowardZero) {
    pcodell_t division{}, divisor{};
    division.right = &divisor;
    constant16(divisor, 256);
    for (int rule : {1151, 1152}) {
        // The values lie on and beside multiples of 256 with both signs. -255 is 0xFF01: 0x01 +
        // 0xFF carries and the high byte 0xFF becomes 0. -256 is 0xFF00: 0x00 + 0xFF does not
        // carry and the quotient stays -1.
        for (int x : {0x7FFF, 256, 255, 0, -1, -255, -256, -257, -32768, -512, 1000, -1000}) {
            SetUp();
            node_.left = &division;
            const std::string dividend = rule == 1151 ? "fa" : "na";
            enter(dividend, "");
            core_.poke_n(at(dividend), static_cast<uint16_t>(x), 2);
            compute(rule);
            // This has to hold before the result is read, since the address below counts from
            // 0x30, where SetUp puts the temporary.
            ASSERT_EQ(self().loc_sym, tmp_get_sym());
            EXPECT_EQ(static_cast<int8_t>(core_.peek(static_cast<uint16_t>(0x30 + self().loc_offset))),
                      static_cast<int8_t>(x / 256))
                << "rule " << rule << " " << x;
        }
    }
}

// A 9-bit W with its carry, and a zero-extended W, with 16-bit operands.
TEST_F(ArithBench, SixteenBitSumsAndLogicOfW) {
    SetUp();
    enter("na", "-", "fr");
    core_.poke_n(at("na"), 0x0001, 2);
    leaf_code(2, {i18_MOVLW(0xFF), i18_BSF(STATUSsym, 0, 0)});  // 0x01FF
    compute(1001);
    EXPECT_EQ(core_.peek_n(at("fr"), 2), 0x0200u);
    for (int cop : {B_AND, B_XOR}) {
        SetUp();
        node_.data.expr.cop = cop;
        enter("na", "-", "fr");
        core_.poke_n(at("na"), 0x1234, 2);
        // W stands for 0x000F. AND gives 0x0004 with the high byte cleared, and XOR gives 0x123B
        // with the high byte 0x12 copied over.
        leaf_code(2, {i18_MOVLW(0x0F)});
        compute(1018);
        EXPECT_EQ(core_.peek_n(at("fr"), 2), cop == B_AND ? 0x0004u : 0x123Bu) << "cop " << cop;
    }
    // The first sum has no carry out of the low bytes, 0x00 + 0xFF; the second has one, 0xFF +
    // 0x01, which must raise the high byte from 0 to 1.
    const struct {
        int constant, w;
    } sums[] = {{0x0100, 0xFF}, {0x00FF, 0x01}};
    for (const auto &c : sums) {
        SetUp();
        enter("-", "-", "nr");
        leaf(1).gcnst.type = INT_CONST;
        leaf(1).gcnst.value.ival = c.constant;
        leaf_code(2, {i18_MOVLW(c.w)});
        compute(1037);
        EXPECT_EQ(core_.peek_n(at("nr"), 2), static_cast<uint32_t>(c.constant + c.w)) << c.constant << " + " << c.w;
    }
}

}  // namespace
