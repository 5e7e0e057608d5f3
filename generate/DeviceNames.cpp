#include "generate/DeviceNames.h"

namespace quorvane {

std::optional<TNamedRegister> FirstRegister(const TDevice& device,
                                            std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (const TDeviceSymbol* reg = FindRegister(device, name))
            return TNamedRegister{std::string(name), StoreOf(*reg)};
    }
    return std::nullopt;
}

std::optional<std::string> FirstBit(const TDevice& device,
                                    std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (FindBit(device, name) != nullptr)
            return std::string(name);
    }
    return std::nullopt;
}

std::optional<std::uint32_t> VectorSlot(const TDevice& device,
                                        std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        for (const TVectorName& vector : device.Vectors.Names) {
            if (vector.Name == name && vector.Address % device.Vectors.Width == 0)
                return vector.Address / device.Vectors.Width;
        }
    }
    return std::nullopt;
}

std::string EitherName(std::initializer_list<std::string_view> names) {
    std::string text;
    std::size_t left = names.size();
    for (const std::string_view name : names) {
        text += name;
        --left;
        if (left > 1)
            text += ", ";
        else if (left == 1)
            text += " or ";
    }
    return text;
}

} // namespace quorvane
