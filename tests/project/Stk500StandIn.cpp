// A chip behind an STK500v1 bootloader, as avrdude's "arduino" programmer talks to it, on a
// loopback TCP port: the tests flash a project to it with `-P net:127.0.0.1:PORT`.
//
//   stk500-stand-in SIGNATURE IMAGE PORTFILE [byte-addresses]
//
// SIGNATURE is the chip's three signature bytes in hex ("1e9307"). The stand-in listens on a
// port that the system picks, writes its number to PORTFILE (complete once the file exists),
// serves one connection until avrdude closes it, then writes the flash it holds to IMAGE: from
// address 0 to the last byte written, erased bytes 0xFF. It gives up after 60 seconds without a
// connection or a command, so that a test that fails never hangs.
//
// A flash address comes in words, as a bootloader takes it; avrdude sends bytes instead for a
// part without ISP instructions (the UPDI parts), and "byte-addresses" takes them so.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The protocol's bytes (Atmel's AVR061).
constexpr std::uint8_t InSync = 0x14, Ok = 0x10, Unknown = 0x12, Eop = 0x20;

constexpr int GiveUpMs = 60000;

class TLink {
public:
    explicit TLink(int fd) : fd_(fd) {}
    ~TLink() { ::close(fd_); }
    TLink(const TLink&) = delete;
    TLink& operator=(const TLink&) = delete;

    // Nothing once the peer has closed the connection.
    std::optional<std::uint8_t> Read() {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, GiveUpMs) != 1)
            throw std::runtime_error("no command for a minute");
        std::uint8_t byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got < 0)
            throw std::runtime_error("cannot read from avrdude");
        return got == 1 ? std::optional(byte) : std::nullopt;
    }
    std::uint8_t Next() {
        const auto byte = Read();
        if (!byte)
            throw std::runtime_error("avrdude closed the connection inside a command");
        return *byte;
    }
    std::vector<std::uint8_t> Next(std::size_t count) {
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < count)
            bytes.push_back(Next());
        return bytes;
    }
    void Send(const std::vector<std::uint8_t>& bytes) {
        if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("cannot answer avrdude");
    }

private:
    int fd_;
};

struct TChip {
    std::vector<std::uint8_t> Signature;
    std::vector<std::uint8_t> Flash; // grows with the pages written
    std::size_t Address = 0;         // in bytes
    std::size_t AddressUnit = 2;     // bytes in a unit of the load address
};

// One command whose first byte was `command`; false for an unknown one.
bool Serve(TLink& link, TChip& chip, std::uint8_t command) {
    std::vector<std::uint8_t> answer;
    switch (command) {
    case 0x30: // get sync
    case 0x50: // enter programming mode
    case 0x51: // leave programming mode
    case 0x52: // chip erase
        break;
    case 0x41: // get parameter: software version 1.16 (four extended device parameters)
        answer.push_back(link.Next() == 0x81 ? 1 : 16);
        break;
    case 0x40: // set parameter
        link.Next(2);
        break;
    case 0x42: // set device
        link.Next(20);
        break;
    case 0x45: // set extended device parameters: a count that includes itself
        link.Next(link.Next() - 1u);
        break;
    case 0x55: { // load address
        const auto word = link.Next(2);
        chip.Address = chip.AddressUnit * (std::size_t(word[0]) | std::size_t(word[1]) << 8u);
        break;
    }
    case 0x56: { // universal: a chip erase ($AC $80) empties the flash
        const auto bytes = link.Next(4);
        if (bytes[0] == 0xAC && bytes[1] == 0x80)
            chip.Flash.clear();
        answer.push_back(0);
        break;
    }
    case 0x64: { // program page
        const auto head = link.Next(3);
        const std::size_t size = std::size_t(head[0]) << 8u | head[1];
        const auto data = link.Next(size);
        if (head[2] == 'F') {
            if (chip.Flash.size() < chip.Address + size)
                chip.Flash.resize(chip.Address + size, 0xFF);
            std::copy(data.begin(), data.end(), chip.Flash.begin() + long(chip.Address));
        }
        break;
    }
    case 0x74: { // read page
        const auto head = link.Next(3);
        const std::size_t size = std::size_t(head[0]) << 8u | head[1];
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t at = chip.Address + i;
            answer.push_back(head[2] == 'F' && at < chip.Flash.size() ? chip.Flash[at] : 0xFF);
        }
        break;
    }
    case 0x75: // read signature
        answer = chip.Signature;
        break;
    default:
        return false;
    }
    if (link.Next() != Eop) {
        link.Send({0x15}); // no sync
        return true;
    }
    answer.insert(answer.begin(), InSync);
    answer.push_back(Ok);
    link.Send(answer);
    return true;
}

int Listen(const std::string& portFile) {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system's pick: a free port for each run
    socklen_t size = sizeof address;
    if (server < 0 || ::bind(server, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(server, 1) != 0 ||
        ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    const std::string partial = portFile + ".part";
    std::ofstream(partial) << ntohs(address.sin_port) << '\n';
    if (std::rename(partial.c_str(), portFile.c_str()) != 0)
        throw std::runtime_error("cannot write " + portFile);
    pollfd ready{server, POLLIN, 0};
    if (::poll(&ready, 1, GiveUpMs) != 1)
        throw std::runtime_error("nobody connected for a minute");
    const int link = ::accept(server, nullptr, nullptr);
    ::close(server);
    if (link < 0)
        throw std::runtime_error("cannot accept the connection");
    return link;
}

} // namespace

int main(int argc, char** argv) {
    const bool byteAddresses = argc == 5 && std::string(argv[4]) == "byte-addresses";
    if ((argc != 4 && !byteAddresses) || std::string(argv[1]).size() != 6) {
        std::fprintf(stderr, "usage: stk500-stand-in SIGNATURE IMAGE PORTFILE [byte-addresses]\n");
        return 2;
    }
    try {
        TChip chip;
        chip.AddressUnit = byteAddresses ? 1 : 2;
        for (std::size_t i = 0; i < 6; i += 2)
            chip.Signature.push_back(
                static_cast<std::uint8_t>(std::stoul(std::string(argv[1]).substr(i, 2), 0, 16)));
        TLink link(Listen(argv[3]));
        while (const auto command = link.Read()) {
            if (!Serve(link, chip, *command))
                link.Send({InSync, Unknown});
        }
        std::ofstream image(argv[2], std::ios::binary);
        image.write(reinterpret_cast<const char*>(chip.Flash.data()), long(chip.Flash.size()));
        return image ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stk500-stand-in: %s\n", error.what());
        return 1;
    }
}
