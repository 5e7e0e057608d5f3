// The names that a routine writes, picked from those that the device's source defines: the first
// of a few spellings that it has, a register with the store its address needs.
#pragma once

#include "device/Device.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct TNamedRegister {
    std::string Name;
    TStore Store = TStore::Out;
};

std::optional<TNamedRegister> FirstRegister(const TDevice& device,
                                            std::initializer_list<std::string_view> names);
std::optional<std::string> FirstBit(const TDevice& device,
                                    std::initializer_list<std::string_view> names);

// The slot of the first of the vectors named that the device has.
std::optional<std::uint32_t> VectorSlot(const TDevice& device,
                                        std::initializer_list<std::string_view> names);

// "A or B" for a message: the spellings that a device lacks.
std::string EitherName(std::initializer_list<std::string_view> names);

} // namespace quorvane
