#include "avrlibc/MacroExpansion.h"

#include <algorithm>
#include <cstddef>

namespace quorvane {

namespace {

// A token on its way, with the macros whose expansion made it, which it may not expand again.
struct TLiveToken {
    TToken Token;
    std::vector<const TMacro*> Hidden;
};

using TLiveTokens = std::vector<TLiveToken>;

// Far beyond the few hundred steps of avr-libc's deepest register macro, and the few levels of
// arguments within arguments; a runaway ends here, before the stack does.
constexpr std::size_t StepLimit = 100000;
constexpr int DepthLimit = 200;

struct TExpansionFailed {};

bool IsHidden(const TLiveToken& token, const TMacro* macro) {
    return std::find(token.Hidden.begin(), token.Hidden.end(), macro) != token.Hidden.end();
}

TTokenKind KindOfPasted(const std::string& text) {
    if (IsIdentifier(text))
        return TTokenKind::Identifier;
    if (!text.empty() && text.front() >= '0' && text.front() <= '9')
        return TTokenKind::Number;
    return TTokenKind::Other;
}

class TExpander {
public:
    explicit TExpander(const TMacroTable& table) : table_(table) {}

    TLiveTokens Expand(TLiveTokens input) {
        if (++depth_ > DepthLimit)
            throw TExpansionFailed{};
        TLiveTokens out;
        // The tokens still to scan, the next one last: an expansion goes back in front of the
        // rest, so that a function-like macro at its end may take its arguments from the rest.
        TLiveTokens pending(std::make_move_iterator(input.rbegin()),
                            std::make_move_iterator(input.rend()));
        while (!pending.empty()) {
            if (++steps_ > StepLimit)
                throw TExpansionFailed{};
            TLiveToken token = std::move(pending.back());
            pending.pop_back();
            const TMacro* macro = token.Token.Kind == TTokenKind::Identifier
                                      ? table_.Find(token.Token.Text)
                                      : nullptr;
            if (macro == nullptr || IsHidden(token, macro)) {
                out.push_back(std::move(token));
                continue;
            }
            if (!macro->Parameters) {
                token.Hidden.push_back(macro);
                PushFront(pending, Substitute(*macro, {}, token.Hidden));
                continue;
            }
            if (pending.empty() || pending.back().Token.Text != "(") {
                out.push_back(std::move(token)); // a function-like name without arguments
                continue;
            }
            std::vector<TLiveTokens> arguments;
            const TLiveToken close = TakeArguments(pending, arguments);
            // Hidden: what both the name and the closing ")" were made by, and the macro.
            std::vector<const TMacro*> hidden;
            for (const TMacro* m : token.Hidden) {
                if (IsHidden(close, m))
                    hidden.push_back(m);
            }
            hidden.push_back(macro);
            PushFront(pending, Substitute(*macro, std::move(arguments), hidden));
        }
        --depth_;
        return out;
    }

private:
    static void PushFront(TLiveTokens& pending, TLiveTokens tokens) {
        pending.insert(pending.end(), std::make_move_iterator(tokens.rbegin()),
                       std::make_move_iterator(tokens.rend()));
    }

    // The arguments between the "(" at the back of `pending` and its ")", split at the commas
    // outside inner parentheses; returns the ")".
    static TLiveToken TakeArguments(TLiveTokens& pending, std::vector<TLiveTokens>& arguments) {
        pending.pop_back(); // "("
        arguments.emplace_back();
        int depth = 0;
        while (!pending.empty()) {
            TLiveToken token = std::move(pending.back());
            pending.pop_back();
            const std::string& text = token.Token.Text;
            if (text == ")" && depth == 0)
                return token;
            if (text == "," && depth == 0) {
                arguments.emplace_back();
                continue;
            }
            depth += text == "(" ? 1 : text == ")" ? -1 : 0;
            arguments.back().push_back(std::move(token));
        }
        throw TExpansionFailed{};
    }

    // The parameter's argument index, or -1; "__VA_ARGS__" names the variadic one.
    static int ParameterIndex(const TMacro& macro, const std::string& name) {
        const std::vector<std::string>& parameters = *macro.Parameters;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i] == name || (parameters[i] == "..." && name == "__VA_ARGS__"))
                return static_cast<int>(i);
        }
        return -1;
    }

    // The variadic parameter takes the rest of the arguments, commas included.
    static void JoinVariadic(const TMacro& macro, std::vector<TLiveTokens>& arguments) {
        const std::vector<std::string>& parameters = *macro.Parameters;
        if (parameters.empty() || parameters.back() != "...")
            return;
        const std::size_t last = parameters.size() - 1;
        while (arguments.size() > last + 1) {
            arguments[last].push_back({{TTokenKind::Punctuator, ","}, {}});
            for (TLiveToken& token : arguments[last + 1])
                arguments[last].push_back(std::move(token));
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(last + 1));
        }
        arguments.resize(parameters.size());
    }

    TLiveTokens Substitute(const TMacro& macro, std::vector<TLiveTokens> arguments,
                           const std::vector<const TMacro*>& hidden) {
        if (macro.Parameters) {
            JoinVariadic(macro, arguments);
            // "F()" passes one empty argument, which a macro without parameters takes as none.
            if (macro.Parameters->empty() && arguments.size() == 1 && arguments[0].empty())
                arguments.clear();
            if (arguments.size() != macro.Parameters->size())
                throw TExpansionFailed{};
        }
        TLiveTokens out;
        bool pasteNext = false;
        const std::vector<TToken>& body = macro.Body;
        for (std::size_t i = 0; i < body.size(); ++i) {
            const TToken& token = body[i];
            if (token.Text == "##") {
                pasteNext = true;
                continue;
            }
            const int parameter = macro.Parameters ? ParameterIndex(macro, token.Text) : -1;
            if (token.Text == "#" && macro.Parameters && i + 1 < body.size() &&
                ParameterIndex(macro, body[i + 1].Text) >= 0) {
                ++i; // a string: no part of an integer expression, kept as one token
                Append(out, {{TTokenKind::Other, "\"\""}, {}}, pasteNext);
                continue;
            }
            if (parameter < 0) {
                Append(out, {token, {}}, pasteNext);
                continue;
            }
            const bool pasted = pasteNext || (i + 1 < body.size() && body[i + 1].Text == "##");
            TLiveTokens argument = arguments[static_cast<std::size_t>(parameter)];
            if (!pasted)
                argument = Expand(std::move(argument));
            for (TLiveToken& piece : argument)
                Append(out, std::move(piece), pasteNext);
            pasteNext = false;
        }
        for (TLiveToken& token : out) {
            for (const TMacro* m : hidden) {
                if (!IsHidden(token, m))
                    token.Hidden.push_back(m);
            }
        }
        return out;
    }

    static void Append(TLiveTokens& out, TLiveToken token, bool& pasteNext) {
        if (pasteNext && !out.empty()) {
            out.back().Token.Text += token.Token.Text;
            out.back().Token.Kind = KindOfPasted(out.back().Token.Text);
        } else {
            out.push_back(std::move(token));
        }
        pasteNext = false;
    }

    const TMacroTable& table_;
    std::size_t steps_ = 0;
    int depth_ = 0;
};

} // namespace

std::optional<std::vector<TToken>> ExpandTokens(const TMacroTable& table,
                                                const std::vector<TToken>& tokens) {
    TLiveTokens live;
    live.reserve(tokens.size());
    for (const TToken& token : tokens)
        live.push_back({token, {}});
    try {
        TLiveTokens expanded = TExpander(table).Expand(std::move(live));
        std::vector<TToken> out;
        out.reserve(expanded.size());
        for (TLiveToken& token : expanded)
            out.push_back(std::move(token.Token));
        return out;
    } catch (const TExpansionFailed&) {
        return std::nullopt;
    }
}

} // namespace quorvane
