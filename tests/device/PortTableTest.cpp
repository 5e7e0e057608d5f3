// The port table: which symbols it takes, the order of its slots, the pin flags, and that
// nothing but the named port changes.
#include "device/PortTable.h"

#include "tests/device/NamedRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// The questions the rest of the program asks must agree with the slots, for every letter and
// pin, and letters that are in no slot must be unknown.
void ExpectQueriesMatch(const TPortTable& table, const std::vector<std::string>& slots) {
    for (int code = 0; code < 256; ++code) {
        const char letter = static_cast<char>(code);
        const std::string* slot = nullptr;
        for (const std::string& s : slots) {
            if (s[0] == letter)
                slot = &s;
        }
        ASSERT_EQ(PortExists(table, letter), slot != nullptr) << "letter code " << code;
        for (std::uint8_t pin = 0; pin < 8; ++pin) {
            const bool set = slot != nullptr && slot->find(char('0' + pin), 1) != std::string::npos;
            ASSERT_EQ(PinExists(table, letter, pin), set)
                << "letter code " << code << " pin " << int(pin);
        }
    }
}

struct TSymbolsRow : TNamedRow {
    std::vector<std::string> Symbols;
    std::vector<std::string> Slots;
};

class NotePortSymbolTest : public ::testing::TestWithParam<TSymbolsRow> {};

TEST_P(NotePortSymbolTest, RecordsPortsInOrder) {
    TPortTable table;
    for (const std::string& symbol : GetParam().Symbols)
        NotePortSymbol(table, symbol);
    EXPECT_EQ(PortTableText(table), GetParam().Slots);
    ExpectQueriesMatch(table, GetParam().Slots);
}

INSTANTIATE_TEST_SUITE_P(
    , NotePortSymbolTest,
    ::testing::Values(
        TSymbolsRow{"Nothing", {}, {}}, TSymbolsRow{"OnePin", {"PORTB3"}, {"B3"}},
        TSymbolsRow{"SecondPinSamePort", {"PORTB3", "PORTB0"}, {"B03"}},
        TSymbolsRow{"SamePinTwice", {"PORTB3", "PORTB3"}, {"B3"}},
        TSymbolsRow{"SlotsInArrivalOrder", {"PORTD0", "PORTB0", "PORTA7"}, {"D0", "B0", "A7"}},
        TSymbolsRow{
            "AllPins",
            {"PORTA7", "PORTA6", "PORTA5", "PORTA4", "PORTA3", "PORTA2", "PORTA1", "PORTA0"},
            {"A01234567"}},
        TSymbolsRow{"FiveCharacters", {"PORTB"}, {}},
        TSymbolsRow{"SevenCharacters", {"PORTB10"}, {}}, TSymbolsRow{"LowerCase", {"portb3"}, {}},
        TSymbolsRow{"MixedCase", {"PortB3"}, {}},
        TSymbolsRow{"OtherPrefix", {"PINB3", "DDRB3", "PORXB3"}, {}},
        TSymbolsRow{"Empty", {""}, {}},
        // A sixth character outside "0" to "7" records the letter and sets no flag.
        TSymbolsRow{"PinEight", {"PORTB8"}, {"B"}}, TSymbolsRow{"PinNine", {"PORTC9"}, {"C"}},
        TSymbolsRow{"LetterForPin", {"PORTBX"}, {"B"}},
        TSymbolsRow{"BelowDigitZero", {"PORTB/"}, {"B"}},
        TSymbolsRow{"HighByteForPin", {"PORTB\xB3"}, {"B"}},
        TSymbolsRow{"OddPinChangesNothingElse",
                    {"PORTA1", "PORTB2", "PORTBX", "PORTA9", "PORTC5"},
                    {"A1", "B2", "C5"}},
        TSymbolsRow{"OddPinThenRealPin", {"PORTD:", "PORTD4"}, {"D4"}},
        // A port letter is A to Z: "PORT10" is no port '1'.
        TSymbolsRow{"DigitAsLetter", {"PORT03", "PORT10"}, {}},
        TSymbolsRow{"SignAsLetter", {"PORT_1", "PORT@0", "PORT[0"}, {}},
        // The table grows: ports A and B still count after ten other letters.
        TSymbolsRow{"PortsAfterTenOthers",
                    {"PORTC0", "PORTD1", "PORTE2", "PORTF3", "PORTG4", "PORTH5", "PORTJ6", "PORTK7",
                     "PORTL0", "PORTM1", "PORTA2", "PORTB3", "PORTA4"},
                    {"C0", "D1", "E2", "F3", "G4", "H5", "J6", "K7", "L0", "M1", "A24", "B3"}}),
    TRowName{});

// A port letter is made only from A to Z; every other byte is refused where it is made.
TEST(PortLetter, TakesAToZAlone) {
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_EQ(TPortLetter(c).Index(), static_cast<std::size_t>(c - 'A'));
    for (const char c : {'@', '[', 'a', 'z', '1', '\0', '\xc1'})
        EXPECT_THROW(TPortLetter{c}, std::out_of_range) << int(c);
}

} // namespace
} // namespace quorvane::test
