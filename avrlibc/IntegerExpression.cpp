#include "avrlibc/IntegerExpression.h"

#include <array>
#include <limits>
#include <string_view>

namespace quorvane {

namespace {

// A value that may be undefined: the arm that "&&", "||" and "?:" skip may divide by zero.
struct TValue {
    std::int64_t Number = 0;
    bool Defined = true;
};

struct TSyntaxError {};

// Two's complement arithmetic without signed overflow.
std::int64_t Wrap(std::uint64_t bits) {
    return static_cast<std::int64_t>(bits);
}

std::uint64_t Bits(std::int64_t value) {
    return static_cast<std::uint64_t>(value);
}

int DigitOf(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// An integer literal: "0x3F", "0X3F", "0b101", "017", "42", any of them with U, L, UL, ULL.
std::optional<std::int64_t> LiteralValue(std::string_view text) {
    while (!text.empty() &&
           (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    std::uint64_t base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const auto digit = static_cast<std::uint64_t>(DigitOf(c));
        if (digit >= base || value > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    return Wrap(value);
}

// An integer type as a cast names it, by its width on AVR (int is 16 bits there).
struct TIntegerType {
    int Width = 0;
    bool Signed = true;
};

// The type of the words of a cast, or nothing where they name no integer type.
std::optional<TIntegerType> IntegerTypeOf(const std::vector<std::string_view>& words) {
    struct TFixed {
        std::string_view Name;
        TIntegerType Type;
    };
    constexpr std::array<TFixed, 8> fixed = {{{"uint8_t", {8, false}},
                                              {"int8_t", {8, true}},
                                              {"uint16_t", {16, false}},
                                              {"int16_t", {16, true}},
                                              {"uint32_t", {32, false}},
                                              {"int32_t", {32, true}},
                                              {"uint64_t", {64, false}},
                                              {"int64_t", {64, true}}}};
    if (words.size() == 1) {
        for (const TFixed& f : fixed) {
            if (words[0] == f.Name)
                return f.Type;
        }
    }
    TIntegerType type{16, true};
    int longs = 0;
    bool any = false;
    for (const std::string_view word : words) {
        if (word == "unsigned")
            type.Signed = false;
        else if (word == "char")
            type.Width = 8;
        else if (word == "short")
            type.Width = 16;
        else if (word == "long")
            ++longs;
        else if (word != "signed" && word != "int")
            return std::nullopt;
        any = true;
    }
    if (!any)
        return std::nullopt;
    if (longs > 0)
        type.Width = longs == 1 ? 32 : 64;
    return type;
}

std::int64_t CastTo(const TIntegerType& type, std::int64_t value) {
    if (type.Width >= 64)
        return value;
    const std::uint64_t mask = (std::uint64_t{1} << type.Width) - 1;
    const std::uint64_t bits = Bits(value) & mask;
    const std::uint64_t sign = std::uint64_t{1} << (type.Width - 1);
    return type.Signed && (bits & sign) != 0 ? Wrap(bits | ~mask) : Wrap(bits);
}

// Binary operators by precedence, loosest first; "?:" is looser than all and handled apart.
constexpr std::array<std::array<std::string_view, 4>, 10> BinaryLevels = {{
    {"||"},
    {"&&"},
    {"|"},
    {"^"},
    {"&"},
    {"==", "!="},
    {"<", ">", "<=", ">="},
    {"<<", ">>"},
    {"+", "-"},
    {"*", "/", "%"},
}};

TValue Apply(std::string_view op, TValue left, TValue right) {
    const bool defined = left.Defined && right.Defined;
    const std::int64_t a = left.Number;
    const std::int64_t b = right.Number;
    const auto value = [defined](std::int64_t number) { return TValue{number, defined}; };
    const auto truth = [defined](bool result) { return TValue{result ? 1 : 0, defined}; };
    if (op == "||")
        return left.Defined && a != 0 ? TValue{1, true} : truth(a != 0 || b != 0);
    if (op == "&&")
        return left.Defined && a == 0 ? TValue{0, true} : truth(a != 0 && b != 0);
    if (op == "|")
        return value(a | b);
    if (op == "^")
        return value(a ^ b);
    if (op == "&")
        return value(a & b);
    if (op == "==")
        return truth(a == b);
    if (op == "!=")
        return truth(a != b);
    if (op == "<")
        return truth(a < b);
    if (op == ">")
        return truth(a > b);
    if (op == "<=")
        return truth(a <= b);
    if (op == ">=")
        return truth(a >= b);
    if (op == "<<" || op == ">>") {
        if (b < 0 || b >= 64)
            return {0, false};
        return value(op == "<<" ? Wrap(Bits(a) << b) : a >> b);
    }
    if (op == "+")
        return value(Wrap(Bits(a) + Bits(b)));
    if (op == "-")
        return value(Wrap(Bits(a) - Bits(b)));
    if (op == "*")
        return value(Wrap(Bits(a) * Bits(b)));
    // "/" and "%"
    if (b == 0 || (a == std::numeric_limits<std::int64_t>::min() && b == -1))
        return {0, false};
    return value(op == "/" ? a / b : a % b);
}

class TParser {
public:
    explicit TParser(const std::vector<TToken>& tokens) : tokens_(tokens) {}

    TValue Whole() {
        const TValue value = Conditional();
        if (at_ != tokens_.size())
            throw TSyntaxError{};
        return value;
    }

private:
    bool Next(std::string_view text) const {
        return at_ < tokens_.size() && tokens_[at_].Kind == TTokenKind::Punctuator &&
               tokens_[at_].Text == text;
    }

    void Expect(std::string_view text) {
        if (!Next(text))
            throw TSyntaxError{};
        ++at_;
    }

    TValue Conditional() {
        const TValue condition = Binary(0);
        if (!Next("?"))
            return condition;
        ++at_;
        const TValue yes = Conditional();
        Expect(":");
        const TValue no = Conditional();
        if (!condition.Defined)
            return {0, false};
        return condition.Number != 0 ? yes : no;
    }

    TValue Binary(std::size_t level) {
        if (level == BinaryLevels.size())
            return Unary();
        TValue left = Binary(level + 1);
        for (;;) {
            std::string_view op;
            for (const std::string_view candidate : BinaryLevels[level]) {
                if (!candidate.empty() && Next(candidate))
                    op = candidate;
            }
            if (op.empty())
                return left;
            ++at_;
            left = Apply(op, left, Binary(level + 1));
        }
    }

    // The words of a cast at "(", and the position after its ")"; nothing where the
    // parenthesis holds anything but identifiers.
    std::optional<std::vector<std::string_view>> CastWords(std::size_t& after) const {
        std::vector<std::string_view> words;
        std::size_t i = at_ + 1;
        while (i < tokens_.size() && tokens_[i].Kind == TTokenKind::Identifier)
            words.push_back(tokens_[i++].Text);
        if (words.empty() || i >= tokens_.size() || tokens_[i].Text != ")")
            return std::nullopt;
        after = i + 1;
        return words;
    }

    TValue Unary() {
        if (at_ >= tokens_.size())
            throw TSyntaxError{};
        const TToken& token = tokens_[at_];
        if (token.Kind == TTokenKind::Number) {
            ++at_;
            const std::optional<std::int64_t> value = LiteralValue(token.Text);
            if (!value)
                throw TSyntaxError{};
            return {*value, true};
        }
        if (token.Kind != TTokenKind::Punctuator)
            throw TSyntaxError{}; // an identifier that no macro replaced
        if (token.Text == "(") {
            std::size_t after = 0;
            if (const auto words = CastWords(after)) {
                const std::optional<TIntegerType> type = IntegerTypeOf(*words);
                if (!type)
                    throw TSyntaxError{};
                at_ = after;
                const TValue operand = Unary();
                return {CastTo(*type, operand.Number), operand.Defined};
            }
            ++at_;
            const TValue inner = Conditional();
            Expect(")");
            return inner;
        }
        ++at_;
        const auto unary = [this](auto apply) {
            const TValue operand = Unary();
            return TValue{apply(operand.Number), operand.Defined};
        };
        if (token.Text == "+")
            return unary([](std::int64_t v) { return v; });
        if (token.Text == "-")
            return unary([](std::int64_t v) { return Wrap(0 - Bits(v)); });
        if (token.Text == "~")
            return unary([](std::int64_t v) { return ~v; });
        if (token.Text == "!")
            return unary([](std::int64_t v) -> std::int64_t { return v == 0 ? 1 : 0; });
        throw TSyntaxError{};
    }

    const std::vector<TToken>& tokens_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<std::int64_t> EvaluateTokens(const std::vector<TToken>& tokens) {
    try {
        const TValue value = TParser(tokens).Whole();
        if (!value.Defined)
            return std::nullopt;
        return value.Number;
    } catch (const TSyntaxError&) {
        return std::nullopt;
    }
}

} // namespace quorvane
