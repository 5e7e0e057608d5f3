// The steps that every routine is made of, in short: a comment line, a load, a store.
#pragma once

#include "generate/DeviceNames.h"
#include "generate/InitPlan.h"

#include <string>

namespace quorvane {

inline TInitStep NoteStep(std::string text) {
    return {TInitStep::TOp::Comment, {}, TStore::Out, std::move(text)};
}

inline TInitStep LoadStep(std::string value, std::string comment = {},
                          TInitStep::TOp op = TInitStep::TOp::Load) {
    return {op, std::move(value), TStore::Out, std::move(comment)};
}

inline TInitStep StoreStep(const TNamedRegister& reg, std::string comment = {}) {
    return {TInitStep::TOp::Store, reg.Name, reg.Store, std::move(comment)};
}

inline TInitStep PlainStep(std::string instruction, std::string comment = {}) {
    return {TInitStep::TOp::Plain, std::move(instruction), TStore::Out, std::move(comment)};
}

} // namespace quorvane
