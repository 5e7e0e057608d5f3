// The USART routine as each family gets it: its registers and stores, URSEL where UBRRH and
// UCSRC share an address, UBRRHI, the 8-bit UBRR of the AT90S parts, AVR8X's USARTn_BAUD with the
// TX pin an output, XMEGA's USARTC0; and the refusals that say what is missing.
#include "generate/Frame.h"
#include "generate/InitPlan.h"
#include "header/HeaderDevice.h"
#include "header/LineScanner.h"
#include "tests/support/CoreFileTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

TDevice HeaderDevice(const std::string& path) {
    return DeviceOf(ScanHeaderText(ReadBytes(path)));
}

TInitSettings Usart(std::uint32_t clock, std::uint32_t baud, std::optional<unsigned> unit = {}) {
    return {clock, false, TUsartSetting{unit, baud}, std::nullopt, std::nullopt};
}

// The routine's instructions, after its comment line.
std::vector<std::string> UsartLines(const TDevice& device, const TInitSettings& settings) {
    TFrameOptions options;
    options.Init = settings;
    const std::vector<std::string> lines = MakeFrame(device, options).Lines;
    const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("; USART") && line.find("8N1") != std::string::npos;
    });
    const auto last = std::find(first, lines.end(), "; [Add all other init routines here]");
    return first == lines.end() ? std::vector<std::string>{}
                                : std::vector<std::string>(first + 1, last);
}

const std::string Avra = QUORVANE_AVRA_DIR;
const std::string Data = QUORVANE_TEST_DATA;

struct TUsartRow {
    const char* Name;
    std::string Path;
    TInitSettings Settings;
    std::vector<std::string> Lines;
};

class UsartRoutine : public ::testing::TestWithParam<TUsartRow> {};

TEST_P(UsartRoutine, WritesTheFamilyRegisters) {
    const TDevice device = HeaderDevice(GetParam().Path);
    ASSERT_EQ(InitRefusal(device, GetParam().Settings), std::nullopt);
    EXPECT_EQ(UsartLines(device, GetParam().Settings), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, UsartRoutine,
    ::testing::Values(
        TUsartRow{"ATmega328P",
                  Avra + "/m328Pdef.inc",
                  Usart(1000000, 9600),
                  {"\tldi rmp,baud_u2x ; double speed where it misses by less", "\tsts UCSR0A,rmp",
                   "\tldi rmp,(1<<UCSZ01)|(1<<UCSZ00) ; 8 data bits, no parity, 1 stop bit",
                   "\tsts UCSR0C,rmp", "\tldi rmp,HIGH(baud_ubrr)", "\tsts UBRR0H,rmp",
                   "\tldi rmp,LOW(baud_ubrr)", "\tsts UBRR0L,rmp",
                   "\tldi rmp,(1<<RXEN0)|(1<<TXEN0) ; receiver and transmitter on",
                   "\tsts UCSR0B,rmp", "; send the byte in a register with sts UDR0,REG"}},
        // UBRRH and UCSRC at 0x20: URSEL set for UCSRC, clear for UBRRH.
        TUsartRow{"ATmega8",
                  Avra + "/m8def.inc",
                  Usart(8000000, 38400),
                  {"\tldi rmp,baud_u2x ; double speed where it misses by less", "\tout UCSRA,rmp",
                   "\tldi rmp,(1<<URSEL)|(1<<UCSZ1)|(1<<UCSZ0) ; URSEL: this write goes to UCSRC, "
                   "8N1",
                   "\tout UCSRC,rmp",
                   "\tldi rmp,HIGH(baud_ubrr) ; URSEL clear: this write goes to UBRRH",
                   "\tout UBRRH,rmp", "\tldi rmp,LOW(baud_ubrr)", "\tout UBRRL,rmp",
                   "\tldi rmp,(1<<RXEN)|(1<<TXEN) ; receiver and transmitter on", "\tout UCSRB,rmp",
                   "; send the byte in a register with out UDR,REG"}},
        // The high bits in UBRRHI, no UCSRC.
        TUsartRow{"ATmega163",
                  Avra + "/m163def.inc",
                  Usart(8000000, 9600),
                  {"\tldi rmp,baud_u2x ; double speed where it misses by less", "\tout UCSRA,rmp",
                   "\tldi rmp,HIGH(baud_ubrr)", "\tout UBRRHI,rmp", "\tldi rmp,LOW(baud_ubrr)",
                   "\tout UBRR,rmp", "\tldi rmp,(1<<RXEN)|(1<<TXEN) ; receiver and transmitter on",
                   "\tout UCSRB,rmp", "; send the byte in a register with out UDR,REG"}},
        // The 8-bit UBRR and UCR, without U2X.
        TUsartRow{"AT90S8515",
                  Avra + "/8515def.inc",
                  Usart(8000000, 9600),
                  {"\tldi rmp,LOW(baud_ubrr)", "\tout UBRR,rmp",
                   "\tldi rmp,(1<<RXEN)|(1<<TXEN) ; receiver and transmitter on", "\tout UCR,rmp",
                   "; send the byte in a register with out UDR,REG"}},
        // USART1 of four, past the I/O space; avra's header names its UCSZ bits
        // "UCSZ10_UCPHA1", so the frame writes their numbers.
        TUsartRow{"ATmega2560_1",
                  Avra + "/m2560def.inc",
                  Usart(16000000, 57600, 1),
                  {"\tldi rmp,baud_u2x ; double speed where it misses by less", "\tsts UCSR1A,rmp",
                   "\tldi rmp,(1<<2)|(1<<1) ; 8 data bits, no parity, 1 stop bit",
                   "\tsts UCSR1C,rmp", "\tldi rmp,HIGH(baud_ubrr)", "\tsts UBRR1H,rmp",
                   "\tldi rmp,LOW(baud_ubrr)", "\tsts UBRR1L,rmp",
                   "\tldi rmp,(1<<RXEN1)|(1<<TXEN1) ; receiver and transmitter on",
                   "\tsts UCSR1B,rmp", "; send the byte in a register with sts UDR1,REG"}},
        TUsartRow{"ATtiny816",
                  Data + "/avr8x-tn816.inc",
                  Usart(3333333, 9600),
                  {"\tldi rmp,0x03 ; 8 data bits, no parity, 1 stop bit", "\tsts USART0_CTRLC,rmp",
                   "\tldi rmp,HIGH(baud_div)", "\tsts USART0_BAUDH,rmp", "\tldi rmp,LOW(baud_div)",
                   "\tsts USART0_BAUDL,rmp",
                   "\tldi rmp,USART_RXEN_bm|USART_TXEN_bm ; receiver and transmitter on",
                   "\tsts USART0_CTRLB,rmp", "\tsbi VPORTB_DIR,2 ; TX an output"}},
        TUsartRow{"ATxmega128D3",
                  Data + "/xmega-x128d3.inc",
                  Usart(2000000, 9600),
                  {"\tldi rmp,USART_CHSIZE_8BIT_gc ; 8 data bits, no parity, 1 stop bit",
                   "\tsts USARTC0_CTRLC,rmp", "\tldi rmp,HIGH(baud_ubrr)",
                   "\tsts USARTC0_BAUDCTRLB,rmp", "\tldi rmp,LOW(baud_ubrr)",
                   "\tsts USARTC0_BAUDCTRLA,rmp",
                   "\tldi rmp,USART_RXEN_bm|USART_TXEN_bm ; receiver and transmitter on",
                   "\tsts USARTC0_CTRLB,rmp", "\tldi rmp,1<<3",
                   "\tsts PORTC_DIRSET,rmp ; TX an output"}}),
    [](const auto& row) {
        std::string name = row.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(UsartRoutine, IsRefusedWithWhatIsMissing) {
    struct TRefusal {
        std::string Path;
        TInitSettings Settings;
        std::string Message;
    };
    for (const TRefusal& row :
         {TRefusal{Avra + "/m328Pdef.inc",
                   {std::nullopt, false, TUsartSetting{{}, 9600}, std::nullopt, std::nullopt},
                   "--usart 9600: the rate comes from the clock: give --clock HZ"},
          TRefusal{Avra + "/tn13def.inc", Usart(8000000, 9600),
                   "--usart 9600: the ATTINY13 has no USART or UART (UDR, UCSRB or UCR, and "
                   "UBRR)"},
          TRefusal{Avra + "/m328Pdef.inc", Usart(8000000, 9600, 1),
                   "--usart 1:9600: the ATMEGA328P has no USART1 (UDR1, UCSR1B and UBRR1L)"},
          // Without U2X the AT90S8515 misses 9600 baud at 1 MHz by 7 %.
          TRefusal{Avra + "/8515def.inc", Usart(1000000, 9600),
                   "--usart 9600: the AT90S8515 cannot give 9600 baud at 1000000 Hz: the "
                   "nearest rate is 8929 baud, 7.0 % off (2 % at most)"},
          TRefusal{Avra + "/m328Pdef.inc", Usart(16000000, 115200),
                   "--usart 115200: the ATMEGA328P cannot give 115200 baud at 16000000 Hz: the "
                   "nearest rate is 117647 baud, 2.1 % off (2 % at most)"},
          // UBRR of 8 bits cannot divide 8 MHz down to 300 baud.
          TRefusal{Avra + "/8515def.inc", Usart(8000000, 300),
                   "--usart 300: the AT90S8515 cannot give 300 baud at 8000000 Hz: its divisor "
                   "would be 1666, not 0 to 255"},
          TRefusal{Data + "/avr8x-da28.inc", Usart(4000000, 9600),
                   "--usart 9600: the AVR32DA28 has no USART (USART0_BAUDL to CTRLC)"}}) {
        const TDevice device = HeaderDevice(row.Path);
        EXPECT_EQ(InitRefusal(device, row.Settings), row.Message);
        EXPECT_TRUE(UsartLines(device, row.Settings).empty());
    }
}

} // namespace
} // namespace quorvane::test
