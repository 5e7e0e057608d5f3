// avra's headers and avr-libc describe 62 devices both: their device values agree field by
// field, but for the faults of the headers named below, each with the field it gets wrong. A
// difference that is not in the table fails, and so does a row that no longer differs.
#include "avrlibc/AvrLibcDevice.h"
#include "device/Text.h"
#include "fileio/FileError.h"
#include "header/HeaderDevice.h"
#include "header/HeaderScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvane::test {
namespace {

namespace fs = std::filesystem;

// Each field of a device value that both sources give, as text.
std::map<std::string, std::string> FieldsOf(const TDevice& d) {
    std::map<std::string, std::string> fields;
    fields["core"] = std::to_string(static_cast<int>(d.Core));
    fields["vector width"] = std::to_string(d.Vectors.Width);
    fields["vector count"] = std::to_string(d.Vectors.Count);
    // The addresses of the named vectors inside the table; names differ between the sources.
    std::set<std::uint32_t> addresses;
    for (const TVectorName& vector : d.Vectors.Names) {
        if (vector.Address > 0 && vector.Address <= d.Vectors.Count * d.Vectors.Width)
            addresses.insert(vector.Address);
    }
    std::string named;
    for (const std::uint32_t address : addresses)
        named += std::to_string(address) + " ";
    fields["vector addresses"] = named;
    fields["sram"] = d.Sram ? (d.Sram->Start ? std::to_string(*d.Sram->Start) : "?") : "none";
    // The 8-bit stack pointer is SP in a header, SPL in avr-libc: one register.
    const std::string low = d.Stack && d.Stack->Low == "SP" ? "SPL" : d.Stack ? d.Stack->Low : "";
    fields["stack"] = d.Stack ? low + "/" + d.Stack->High : "none";
    fields["sleep"] = d.Sleep ? d.Sleep->Register.Register : "none";
    for (const TDevicePort& port : d.Ports) {
        const std::string name = std::string("port ") + port.Letter;
        // The pins of a port without a direction register are no frame's concern.
        if (!port.Direction)
            fields[name] = port.InputOnly ? "in" : "out";
        else
            fields[name] = port.Pins.to_string() + " " + port.Direction->Register +
                           (port.Direction->Store == TStore::Sts ? " sts" : "");
    }
    return fields;
}

// Where the two sources differ, and why (docs/testing.md has the same table): device, field.
const std::set<std::pair<std::string, std::string>> HeaderFaults = {
    // avra's INT_VECTORS_SIZE of 29 words ends before its own SPMRaddr at word 31.
    {"AT90PWM2", "vector count"},
    {"AT90PWM2", "vector addresses"},
    {"AT90PWM3", "vector count"},
    {"AT90PWM3", "vector addresses"},
    // avr-libc's one io header of the AT90PWM2 and 3 gives both the PWM3's port C.
    {"AT90PWM2", "port C"},
    // avra's OC0Baddr is 0x1F, past the table; the vector stands at 0x0F.
    {"ATMEGA48", "vector addresses"},
    {"ATMEGA88", "vector addresses"},
    // avr-libc's _VECTORS_SIZE of 80 bytes leaves out SPM_RDY at word 40.
    {"ATMEGA323", "vector count"},
    {"ATMEGA323", "vector addresses"},
    // avra's table ends after SPM_RDY at word 42, avr-libc's _VECTORS_SIZE one slot later.
    {"ATMEGA325", "vector count"},
    // avra names the reserved slot at word 44 (RESERVEDaddr).
    {"ATMEGA3250", "vector addresses"},
    // avra's header has the ATmega2560's 57 slots, USART2 and 3 among them.
    {"ATMEGA2561", "vector count"},
    {"ATMEGA2561", "vector addresses"},
    // PB5 is the reset pin, an input only: avra's header names no PORTB5, avr-libc a DDB5.
    {"ATTINY12", "port B"},
};

std::vector<fs::path> AvraHeaders() {
    std::vector<fs::path> headers;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUORVANE_AVRA_DIR, error)) {
        if (entry.path().extension() == ".inc")
            headers.push_back(entry.path());
    }
    std::sort(headers.begin(), headers.end());
    return headers;
}

TEST(SourcesAgree, OnEveryDeviceOfBothButTheHeadersKnownFaults) {
    const std::vector<fs::path> headers = AvraHeaders();
    ASSERT_GT(headers.size(), 50u) << "too few headers in " << QUORVANE_AVRA_DIR;
    std::set<std::pair<std::string, std::string>> seen;
    for (const fs::path& path : headers) {
        const TDevice header = DeviceOf(ReadHeaderFile(path.string()));
        TDevice libc;
        try {
            libc = ReadAvrLibcDevice(header.Name);
        } catch (const FileError& error) {
            if (std::string(error.what()).find("gcc-avr") != std::string::npos)
                GTEST_SKIP() << error.what();
            throw;
        }
        std::map<std::string, std::string> a = FieldsOf(header), b = FieldsOf(libc);
        std::set<std::string> names;
        for (const auto& [name, value] : a)
            names.insert(name);
        for (const auto& [name, value] : b)
            names.insert(name);
        for (const std::string& name : names) {
            if (a[name] == b[name])
                continue;
            seen.insert({header.Name, name});
            EXPECT_TRUE(HeaderFaults.count({header.Name, name}))
                << header.Name << " " << name << ": " << path.filename().string() << " gives \""
                << a[name] << "\", avr-libc \"" << b[name] << "\"";
        }
    }
    for (const auto& fault : HeaderFaults)
        EXPECT_TRUE(seen.count(fault)) << fault.first << " " << fault.second << " agrees now";
}

} // namespace
} // namespace quorvane::test
