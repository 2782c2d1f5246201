// Behaviour types by name: how the object format creates a behaviour from its "type", and how
// the dump finds every class's statics and its static `instance`.
//
// Register each behaviour class once, in its .cpp file:   ENGINE_REGISTER(PlayerController);
// A class with a static `instance` (a Manager<T>) is reported with `instance` true/false; a
// class with `static void reflectStatics(FieldVisitor&)` reports those statics. A class with
// `static void resetStatics()` puts its statics back to their launch values there: every Engine
// calls it when it starts, so each run in a process starts as a launch does.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Behaviour>()> create;   ///< empty for statics-only classes
    std::function<void(FieldVisitor&)> statics;           ///< empty if the class has none
    std::function<Behaviour*()> instance;                 ///< empty if the class has no `instance`
    std::function<void()> resetStatics;                   ///< empty if the class has no statics to reset
};

class TypeRegistry {
public:
    static TypeRegistry& get();
    void add(TypeInfo info);
    const TypeInfo* find(const std::string& name) const;
    const std::map<std::string, TypeInfo>& all() const { return types_; }
    /// Every class's statics back to their launch values.
    void resetStatics() const;

private:
    std::map<std::string, TypeInfo> types_;
};

template <class T>
struct Registration {
    explicit Registration(const char* name) {
        TypeInfo info;
        info.name = name;
        if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Behaviour>(new T()); };
        if constexpr (requires(FieldVisitor& f) { T::reflectStatics(f); })
            info.statics = [](FieldVisitor& f) { T::reflectStatics(f); };
        if constexpr (requires { T::resetStatics(); })
            info.resetStatics = [] { T::resetStatics(); };
        if constexpr (requires { T::instance; })
            info.instance = []() -> Behaviour* { return T::instance; };
        TypeRegistry::get().add(std::move(info));
    }
};

}  // namespace engine

#define ENGINE_REGISTER(T) static const ::engine::Registration<T> engineRegistration_##T(#T)
