// Text between the core's bytes and the controls' UTF-16 strings, with every byte kept.
//
// The core's strings are 8-bit text exactly as it came from a file or a control, and need not
// be UTF-8. Valid UTF-8 becomes its characters; every other byte b becomes the lone low
// surrogate U+DC00 + b (U+DC80 to U+DCFF, as Python's "surrogateescape" does), and turns back
// into that same byte. The bytes of four valid characters are kept the same way, because Qt's
// text box would not keep the characters: it takes U+2029 and the frame marks U+FDD0 and U+FDD1
// for block breaks, and our box reads U+2028 as a typed line break.
//
// Lone surrogates survive QString, QLineEdit, QComboBox and QPlainTextEdit unchanged (tests in
// tests/ui/ByteTextTest.cpp), and Qt draws each as the replacement glyph. A private-use range
// would not do: valid UTF-8 can name those characters too, and they would not map back.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace quorvane::ui {

QString TextFromBytes(std::string_view bytes);

// The inverse of TextFromBytes: BytesFromText(TextFromBytes(b)) == b for all bytes b. A lone
// surrogate that TextFromBytes never makes (typed or pasted) becomes U+FFFD's bytes.
std::string BytesFromText(QStringView text);

// The text as another program can take it: each kept byte, and any other lone surrogate, as
// U+FFFD.
QString DesktopText(QStringView text);

} // namespace quorvane::ui
