// Noting SIGINT and SIGTERM, and ending by them once the run has cleaned up.
#include "tools/sim/StopSignal.h"

#include <signal.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t noted = 0;
constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction previous[2];

void note(int signal) { noted = signal; }

}  // namespace

StopSignal::StopSignal() {
    noted = 0;
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // The second signal finds the default action back in place and ends the process.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

StopSignal::~StopSignal() {
    for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

int StopSignal::caught() { return noted; }

std::string StopSignal::name(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

void StopSignal::endByCaughtSignal() {
    int signal = noted;
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
