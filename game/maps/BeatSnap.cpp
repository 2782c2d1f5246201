// The beat grid of authoring mode; see BeatSnap.h.
#include "game/maps/BeatSnap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

// Reads a beat list from JSON and answers where a tap lands on the grid and which grid points come
// next. Both answers walk the gaps between neighbouring beats, so they need two beats or more, in
// increasing order; readBeats checks this, while setBeats takes its list as given.
std::optional<std::vector<double>> BeatSnap::readBeats(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(in), {}};
    // Parsing without exceptions: malformed text gives a value that is no object, and so ends in
    // the same error as a missing list.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<double> beats;
    if (doc.is_object() && doc.contains("beats") && doc["beats"].is_array())
        for (const auto& b : doc["beats"])
            if (b.is_number()) beats.push_back(b.get<double>());
    // Equal neighbours are refused too, since a gap of zero length would give a step of zero to
    // divide by.
    bool increasing = std::adjacent_find(beats.begin(), beats.end(), std::greater_equal<>()) == beats.end();
    if (beats.size() < 2 || !increasing) {
        error = file + ": no increasing \"beats\" list of two or more";
        return std::nullopt;
    }
    return beats;
}

int BeatSnap::validDivision(int division) { return division == 1 || division == 2 || division == 4 ? division : 0; }

int BeatSnap::nextDivision(int division) {
    division = validDivision(division);
    // The cycle is 0, 1, 2, 4, 0; an invalid value such as 3 counts as off and goes to 1.
    return division == 0 ? 1 : division == 4 ? 0 : division * 2;
}

std::string BeatSnap::label(int division) {
    switch (validDivision(division)) {
    case 1: return "1 beat";
    case 2: return "1/2 beat";
    case 4: return "1/4 beat";
    default: return "off";
    }
}

std::optional<double> BeatSnap::snap(double t, double after, int division) const {
    division = validDivision(division);
    if (division == 0 || !hasGrid()) return std::nullopt;
    // The gap t lies in; before the first beat and after the last, the nearest gap.
    auto next = std::upper_bound(beats_.begin(), beats_.end(), t);
    size_t i = next == beats_.begin() ? 0 : std::min(static_cast<size_t>(next - beats_.begin()) - 1, beats_.size() - 2);
    double step = (beats_[i + 1] - beats_[i]) / division;
    // With beats 10 and 10.5 and division 2 the step is 0.25: 10.29 rounds to k = 1, is 0.04 from
    // 10.25 and snaps, while 10.35 is 0.1 away, over the 0.0625 allowed.
    double k = std::clamp(std::round((t - beats_[i]) / step), 0.0, static_cast<double>(division));
    double at = k == division ? beats_[i + 1] : beats_[i] + k * step;
    if (std::abs(t - at) > step / 4 || at <= after) return std::nullopt;
    return at;
}

std::vector<double> BeatSnap::ahead(double t, size_t count, int division) const {
    division = validDivision(division);
    std::vector<double> out;
    if (division == 0 || !hasGrid()) return out;
    auto next = std::upper_bound(beats_.begin(), beats_.end(), t);
    size_t i = next == beats_.begin() ? 0 : static_cast<size_t>(next - beats_.begin()) - 1;
    for (; i + 1 < beats_.size() && out.size() < count; ++i) {
        double step = (beats_[i + 1] - beats_[i]) / division;
        // k stops short of division because the next gap's k = 0 yields that beat, exactly as
        // stored; BeatGuide tells beats from steps by that equality.
        for (int k = 0; k < division && out.size() < count; ++k)
            if (double at = beats_[i] + k * step; at > t) out.push_back(at);
    }
    // The last beat opens no gap, so the loop never reaches it.
    if (out.size() < count && beats_.back() > t) out.push_back(beats_.back());
    return out;
}
