// Delayed calls by name and timed routines, owned by behaviours. Both count time the same way:
// the frame times of the frames after the one in which they were scheduled are summed (in
// double precision, of the float frame times) and compared with the delay, never two clock
// readings subtracted. Neither counts time while its owner's object is paused
// (SceneObject::setPaused).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Behaviour;

class Scheduler {
public:
    void invoke(Behaviour* owner, const std::string& name, float seconds, std::function<void()> fn);
    void invokeRepeating(Behaviour* owner, const std::string& name, float first, float interval,
                         std::function<void()> fn);
    void cancelInvoke(Behaviour* owner, const std::string& name);
    bool isInvoking(const Behaviour* owner, const std::string& name) const;

    /// Called by the engine as each frame begins: what is scheduled from now on counts from it.
    void beginFrame(uint64_t frame) { currentFrame_ = frame; }

    /// Resumes the routine at once up to its first wait, then keeps it. A routine of an object
    /// that is not active in the hierarchy does not start.
    void start(Behaviour* owner, Routine routine);

    /// Delayed-calls phase of frame `frame`: runs the due calls in the order they became due
    /// (then in scheduling order). Calls scheduled during this phase run in a later frame.
    void runDelayedCalls(uint64_t frame, float deltaTime);
    /// Routines phase: resumes the due routines in the order they were suspended.
    void runRoutines(uint64_t frame, float deltaTime);

    /// Drops everything the behaviour owns (it is being destroyed).
    void forgetOwner(const Behaviour* owner);
    /// Drops the routines of the owner (its object was hidden); its delayed calls stay.
    void stopRoutines(const Behaviour* owner);

    size_t pendingCalls() const;
    size_t pendingRoutines() const;

private:
    struct Call {
        Behaviour* owner;
        std::string name;
        std::function<void()> fn;
        double delay, interval, elapsed = 0;
        bool repeating;
        uint64_t scheduledFrame;
        uint64_t order;
        bool cancelled = false;
    };
    struct Waiting {
        Behaviour* owner;
        Routine::Handle handle;   // null once resumed (it parks again as a new entry) or dropped
        double seconds, elapsed = 0;
        uint64_t suspendedFrame;
        uint64_t order;
    };
    void park(Behaviour* owner, Routine::Handle h);
    static bool held(const Behaviour* owner);
    void sweepRoutines();

    std::vector<Call> calls_;
    std::vector<Waiting> routines_;
    uint64_t nextOrder_ = 0;
    uint64_t currentFrame_ = 0;
    bool runningRoutines_ = false;
};

}  // namespace engine
