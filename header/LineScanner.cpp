#include "header/LineScanner.h"

#include "device/PortsU.h"
#include "device/Text.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

namespace {

constexpr std::string_view SramStartSymbol = "SRAM_START";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The symbol of an upper-cased ".EQU" line: from position 6, at most 255 characters, cut just
// before the first blank or tab.
std::string_view SymbolOf(std::string_view upper) {
    const std::string_view s = Copy(upper, 6, 255);
    return s.substr(0, s.find_first_of(" \t"));
}

void AppendUpper(std::string& out, const char* p, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out += UpperAscii(p[i]);
}

} // namespace

void THeaderLineScanner::Piece(const char* p, std::size_t size) {
    if (headSize_ == 0 && !ignored_ && !longLine_ && p[0] != '.')
        ignored_ = true;
    if (ignored_)
        return;
    if (headSize_ < HeadSize) {
        const std::size_t take = std::min(size, HeadSize - headSize_);
        std::memcpy(head_ + headSize_, p, take);
        headSize_ += take;
        p += take;
        size -= take;
        if (size == 0)
            return;
    }
    if (!longLine_) {
        longLine_ = true;
        StartTail();
    }
    if (tail_ == TTail::SeekEquals) {
        const auto* equals = static_cast<const char*>(std::memchr(p, '=', size));
        if (equals == nullptr)
            return;
        tailHasEquals_ = true;
        tail_ = TTail::CaptureValue;
        size -= static_cast<std::size_t>(equals + 1 - p);
        p = equals + 1;
    }
    if (tail_ == TTail::CaptureValue) {
        const std::size_t take = std::min(size, ValueSize - value_.size());
        AppendUpper(value_, p, take);
        if (value_.size() == ValueSize)
            tail_ = TTail::Skip;
    }
}

// The line runs past the head. Only a "SRAM_START" line needs more of it: its value after the
// first "=", which may lie anywhere in the line.
void THeaderLineScanner::StartTail() {
    tail_ = TTail::Skip;
    const std::string_view upper = UpperHead();
    if (!StartsWith(upper, ".EQU") || SymbolOf(upper) != SramStartSymbol)
        return;
    const std::size_t equals = Pos("=", upper);
    if (equals == 0) {
        tail_ = TTail::SeekEquals;
        return;
    }
    tailHasEquals_ = true;
    value_ = Copy(upper, static_cast<std::ptrdiff_t>(equals) + 1, ValueSize);
    if (value_.size() < ValueSize)
        tail_ = TTail::CaptureValue;
}

// Upper-cases the head in place; doing it twice changes nothing.
std::string_view THeaderLineScanner::UpperHead() {
    for (std::size_t i = 0; i < headSize_; ++i)
        head_[i] = UpperAscii(head_[i]);
    return {head_, headSize_};
}

void THeaderLineScanner::LineEnd() {
    if (!ignored_ && headSize_ > 0)
        Examine();
    headSize_ = 0;
    ignored_ = false;
    longLine_ = false;
    tail_ = TTail::Skip;
    tailHasEquals_ = false;
    value_.clear();
}

void THeaderLineScanner::Examine() {
    const std::string_view upper = UpperHead();
    if (StartsWith(upper, ".DEVICE"))
        settings_.DeviceName = Copy(upper, 9, 255);
    if (!StartsWith(upper, ".EQU"))
        return;
    const std::string_view symbol = SymbolOf(upper);
    if (symbol == "SPL") {
        settings_.HasSPL = true;
    } else if (symbol == "SPH") {
        settings_.HasSPH = true;
    } else if (symbol == SramStartSymbol) {
        if (longLine_ && tailHasEquals_) {
            settings_.SramStart = value_;
        } else {
            // Without "=" the value is the line itself, from its first character.
            const std::size_t equals = Pos("=", upper);
            settings_.SramStart = Copy(upper, static_cast<std::ptrdiff_t>(equals) + 1, ValueSize);
        }
    } else if (symbol.size() == 6 && StartsWith(symbol, "PORT")) {
        NotePortSymbol(symbol);
    }
}

void ScanHeaderText(std::string_view text, TGenerationSettings& settings) {
    THeaderLineScanner scanner(settings);
    scanner.Feed(text);
    scanner.Finish();
}

} // namespace quorvane
