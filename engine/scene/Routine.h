// Timed routines as C++20 coroutines. A routine reads as its steps:
//
//   Routine PlayerController::FrameJumpUp() {
//       co_await waitSeconds(0.01f);
//       countTimeJump += time().deltaTime();
//       if (countTimeJump < 0.15f) startRoutine(FrameJumpUp()); ...
//   }
//
// Rules (they decide the game's frame counts):
// - startRoutine runs the body at once, up to its first co_await.
// - A wait of s seconds sums the frame times of the frames after the one in which it began and
//   resumes in the routines phase of the first frame whose sum reaches s (a wait of one frame
//   time always resumes in the next frame; at 60 frames a second a wait of 0.4 begun in frame 0
//   resumes in frame 24). A routine step never resumes in the frame that started it.
// - waitFrame() resumes in the next frame.
// - A routine ends with its owner: when the owner's object is destroyed or hidden in the
//   hierarchy, the suspended routine is dropped without resuming.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;   // what the last co_await asked for
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// co_await waitSeconds(s): resume once the summed frame times reach s.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(float s) { return {s}; }
/// co_await waitFrame(): resume in the next frame.
inline WaitSeconds waitFrame() { return {0.0f}; }

}  // namespace engine
