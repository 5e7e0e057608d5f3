#include "ui/ByteText.h"

#include <QChar>

namespace quorvane::ui {

namespace {

constexpr char16_t KeptBase = 0xDC00; // a kept byte b is U+DC00 + b, b being 0x80 to 0xFF

bool IsKept(char16_t unit) {
    return unit >= KeptBase + 0x80 && unit <= KeptBase + 0xFF;
}

// Whether a surrogate pair, one character, begins at `i`.
bool PairAt(QStringView text, qsizetype i) {
    return QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size() &&
           QChar::isLowSurrogate(text[i + 1].unicode());
}

// Characters that the text box would not keep as they are.
bool IsBoxMark(char32_t code) {
    return code == 0x2028 || code == 0x2029 || code == 0xFDD0 || code == 0xFDD1;
}

// The length of the well-formed UTF-8 sequence that begins `bytes` (non-empty), with its
// character in `code`; 0 when the first byte begins none: a continuation byte, a lead byte that
// no sequence has (C0, C1, F5 to FF), an overlong form, a surrogate, a character past U+10FFFF,
// or a sequence cut short.
std::size_t SequenceAt(std::string_view bytes, char32_t& code) {
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;   // overlong below U+0800
        high = lead == 0xED ? 0x9F : high; // U+D800 to U+DFFF
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;   // overlong below U+10000
        high = lead == 0xF4 ? 0x8F : high; // past U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (at(i) & 0x3F);
    }
    return length;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
        return;
    }
    const int length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out += char(lead[length] | (code >> (6 * (length - 1))));
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
        out += char(0x80 | ((code >> shift) & 0x3F));
}

} // namespace

QString TextFromBytes(std::string_view bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    while (!bytes.empty()) {
        char32_t code = 0;
        std::size_t length = SequenceAt(bytes, code);
        if (length != 0 && IsBoxMark(code))
            length = 0;
        if (length == 0) {
            text += QChar(char16_t(KeptBase + static_cast<unsigned char>(bytes.front())));
            length = 1;
        } else if (QChar::requiresSurrogates(code)) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(char16_t(code));
        }
        bytes.remove_prefix(length);
    }
    return text;
}

std::string BytesFromText(QStringView text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (PairAt(text, i)) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[++i].unicode()));
        } else if (IsKept(unit)) {
            bytes += char(unit - KeptBase);
        } else {
            AppendUtf8(bytes, QChar::isSurrogate(unit) ? char32_t(QChar::ReplacementCharacter)
                                                       : char32_t(unit));
        }
    }
    return bytes;
}

QString DesktopText(QStringView text) {
    QString shown = text.toString();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (PairAt(shown, i))
            ++i;
        else if (shown[i].isSurrogate())
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

} // namespace quorvane::ui
