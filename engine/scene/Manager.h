// The managers' static `instance`: set when the object is created if none is set yet, and
// cleared when that object is destroyed.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

template <class T>
class Manager : public Behaviour {
public:
    static inline T* instance = nullptr;

    ~Manager() override {
        // NOTE: no cast to T* here: the T part is already gone when this destructor runs.
        if (ownsInstance_) instance = nullptr;
    }

protected:
    /// Claims `instance` if it is free. Called by the engine just before onCreate.
    void claimInstance() override {
        if (instance) return;
        instance = static_cast<T*>(this);
        ownsInstance_ = true;
    }

private:
    bool ownsInstance_ = false;
};

}  // namespace engine
