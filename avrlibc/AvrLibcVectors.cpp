#include "avrlibc/AvrLibcVectors.h"

#include "avrlibc/MacroValue.h"

#include <algorithm>
#include <map>

namespace quorvane {

namespace {

constexpr std::string_view VectorSuffix = "_vect";
constexpr std::string_view NumberSuffix = "_vect_num";
constexpr std::string_view OldPrefix = "SIG_";

// The number N of a body "_VECTOR(N)".
std::optional<std::int64_t> VectorNumberOfBody(const TMacroTable& macros, const TMacro& macro) {
    const std::vector<TToken>& body = macro.Body;
    if (macro.Parameters || body.size() < 4 || body[0].Text != "_VECTOR" || body[1].Text != "(" ||
        body.back().Text != ")")
        return std::nullopt;
    std::string inner;
    for (std::size_t i = 2; i + 1 < body.size(); ++i)
        inner += body[i].Text + " ";
    return ExpressionValue(macros, inner);
}

// Vector name to number, by `_vect_num` and by `_vect _VECTOR(N)`.
std::map<std::string, std::uint32_t> NamedVectors(const TMacroTable& macros) {
    std::map<std::string, std::uint32_t> named;
    const auto note = [&named](std::string name, std::optional<std::int64_t> number) {
        if (number && *number >= 0 && *number <= 0xFFFF)
            named.emplace(std::move(name), static_cast<std::uint32_t>(*number));
    };
    for (const auto& [name, macro] : macros.All()) {
        if (name.ends_with(NumberSuffix))
            note(name.substr(0, name.size() - 4), MacroValue(macros, name));
        else if (name.ends_with(VectorSuffix))
            note(name, VectorNumberOfBody(macros, macro));
    }
    if (!named.empty())
        return named;
    for (const auto& [name, macro] : macros.All()) {
        if (name.starts_with(OldPrefix))
            note(name, VectorNumberOfBody(macros, macro));
    }
    return named;
}

std::uint32_t SlotWidth(const TMacroTable& macros, std::uint32_t tableBytes) {
    return macros.Defines("__AVR_HAVE_JMP_CALL__") && tableBytes % 4 == 0 ? 2 : 1;
}

} // namespace

TDeviceVectors VectorsOf(const TMacroTable& macros) {
    const std::optional<std::int64_t> size = MacroValue(macros, "_VECTORS_SIZE");
    const std::uint32_t bytes =
        size && *size > 0 && *size <= 0x20000 ? static_cast<std::uint32_t>(*size) : 0;
    TDeviceVectors vectors;
    vectors.Width = SlotWidth(macros, bytes);
    const std::uint32_t slots = bytes / (2 * vectors.Width);
    vectors.Count = slots == 0 ? 0 : slots - 1;
    if (size)
        vectors.End = bytes / 2;
    for (const auto& [name, number] : NamedVectors(macros))
        vectors.Names.push_back({name, number * vectors.Width, ""});
    std::stable_sort(
        vectors.Names.begin(), vectors.Names.end(),
        [](const TVectorName& a, const TVectorName& b) { return a.Address < b.Address; });
    for (const TVectorName& name : vectors.Names)
        vectors.LargestAddress = std::max(vectors.LargestAddress, name.Address);
    return vectors;
}

} // namespace quorvane
