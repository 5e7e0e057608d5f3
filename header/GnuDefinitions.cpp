#include "header/GnuDefinitions.h"

#include "device/Text.h"
#include "header/LineSplitter.h"

#include <cctype>

namespace quorvane {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text before a ";" or "//" comment.
std::string_view WithoutComment(std::string_view text) {
    return text.substr(0, std::min(text.find(';'), text.find("//")));
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The name at the start of `text`, which is cut after it.
std::string_view TakeName(std::string_view& text) {
    std::size_t size = 0;
    while (size < text.size() && IsNameCharacter(text[size]))
        ++size;
    const std::string_view name = text.substr(0, size);
    text.remove_prefix(size);
    return name;
}

// The value in the GNU assembler's numbers: "$" before hexadecimal digits becomes "0x".
std::string GnuValue(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '$' && i + 1 < value.size() &&
            std::isxdigit(static_cast<unsigned char>(value[i + 1])) != 0)
            out += "0x";
        else
            out += value[i];
    }
    return out;
}

// Whether `line` starts with the directive `word` (upper case) and a blank; `line` is then cut
// after the word.
bool TakeDirective(std::string_view& line, std::string_view word) {
    if (line.size() <= word.size() || !IsBlank(line[word.size()]))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (UpperAscii(line[i]) != word[i])
            return false;
    }
    line.remove_prefix(word.size());
    return true;
}

class TConverter {
public:
    void Line(const char* p, std::size_t size) { Convert({p, size}); }
    void Piece(const char* p, std::size_t size) { pending_.append(p, size); }
    void LineEnd() {
        Convert(pending_);
        pending_.clear();
    }

    TGnuDefinitions Take() {
        defines_.insert(defines_.end(), others_.begin(), others_.end());
        return std::move(defines_);
    }

private:
    void Convert(std::string_view line) {
        line = TrimBlanks(line);
        if (TakeDirective(line, "#DEFINE")) {
            line = TrimBlanks(line);
            const std::string_view name = TakeName(line);
            const std::string_view value = TrimBlanks(WithoutComment(line));
            // A define without a value, such as the include guard, has nothing to say here.
            if (!name.empty() && !value.empty() && IsBlank(line.front()))
                defines_.push_back(".equ " + std::string(name) + ", " + GnuValue(value));
            return;
        }
        const bool equ = TakeDirective(line, ".EQU") || TakeDirective(line, ".SET");
        if (!equ && !TakeDirective(line, ".DEF"))
            return;
        line = TrimBlanks(line);
        const std::string_view name = TakeName(line);
        line = TrimBlanks(line);
        if (name.empty() || line.empty() || line.front() != '=')
            return;
        const std::string_view value = TrimBlanks(WithoutComment(line.substr(1)));
        if (value.empty())
            return;
        if (equ)
            others_.push_back(".equ " + std::string(name) + ", " + GnuValue(value));
        else
            others_.push_back("#define " + std::string(name) + " " + std::string(value));
    }

    std::string pending_;
    TGnuDefinitions defines_;
    TGnuDefinitions others_;
};

class TConverterFeeder final : public TTextFeeder {
public:
    bool Feed(std::string_view block) override {
        return splitter_.Feed(block.data(), block.size(), converter_);
    }
    void Finish() override { splitter_.Finish(converter_); }
    TGnuDefinitions Take() { return converter_.Take(); }

private:
    TLineSplitter splitter_;
    TConverter converter_;
};

} // namespace

TGnuDefinitions GnuDefinitionsOfText(std::string_view text) {
    TConverterFeeder feeder;
    feeder.Feed(text);
    feeder.Finish();
    return feeder.Take();
}

TGnuDefinitions ReadGnuDefinitions(const std::string& path, TFileKinds kinds) {
    TConverterFeeder feeder;
    ReadTextFile(path, kinds, feeder);
    return feeder.Take();
}

} // namespace quorvane
