/*
 * Holds behaviour types in one process-wide map by name, filled by add and searched by find.
 */
#include "engine/scene/TypeRegistry.h"

namespace engine {

TypeRegistry& TypeRegistry::get() {
    // Built on first call, so static registrations can run in any order.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::add(TypeInfo info) {
    std::string name = info.name;
    types_[name] = std::move(info);
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

void TypeRegistry::resetStatics() const {
    for (const auto& [name, type] : types_)
        if (type.resetStatics) type.resetStatics();
}

}  // namespace engine
