// A depth-first search over the tap codes, tap by tap, that backs up when a new run would come
// too close to an earlier one. Each tap's preferences (jump or not, which way to turn) are drawn
// before the search, so backing up never changes the choices made for other taps.
#include "tools/content/TrackPlanner.h"

#include <algorithm>
#include <cmath>

#include "tools/content/ContentRandom.h"
#include "tools/content/SegmentDistance.h"

namespace content {
namespace {

constexpr long kSearchBudget = 200000;

PathPoint advance(PathPoint p, int heading, double distance) {
    double r = heading * 3.14159265358979323846 / 180.0;
    return {p.x - std::sin(r) * distance, p.y + std::cos(r) * distance};
}

double before(char code, const PieceGeometry& g) { return code == '3' ? g.jumpBefore : g.cornerBefore; }
double after(char code, const PieceGeometry& g) { return code == '3' ? g.jumpAfter : g.cornerAfter; }
int turn(char code) { return code == '1' ? 45 : code == '2' ? -45 : 0; }

class Search {
public:
    Search(const PlanRequest& r, const PieceGeometry& g) : req_(r), pieces_(g), clearance_(TrackPlanner::clearance(g)) {
        ContentRandom rng(r.seed);
        for (size_t i = 0; i < r.tapTimes.size(); ++i) {
            jumpRoll_.push_back(rng.unit());
            turnRoll_.push_back(rng.unit());
        }
        points_.push_back({0, 0});
        points_.push_back(advance(points_[0], 0, r.speed * (r.tapTimes.empty() ? r.endTime : r.tapTimes[0])));
        headings_.push_back(0);
    }

    bool run() { return step(0); }
    const std::string& codes() const { return codes_; }
    bool exhausted() const { return budget_ <= 0; }

private:
    double time(size_t k) const { return k < req_.tapTimes.size() ? req_.tapTimes[k] : req_.endTime; }

    std::string order(size_t k, int heading) const {
        std::string turns = heading >= 90 ? "21" : heading <= -90 ? "12" : turnRoll_[k] < 0.5 ? "12" : "21";
        if (req_.jumpShare <= 0) return turns;
        // Jumps never follow jumps by choice, so after any other code one comes with the chance
        // that makes them the share asked for: q / (1 + q) = share.
        double q = req_.jumpShare < 0.5 ? req_.jumpShare / (1 - req_.jumpShare) : 1.0;
        bool jumpFirst = jumpRoll_[k] < q && (codes_.empty() || codes_.back() != '3');
        return jumpFirst ? "3" + turns : turns + "3";
    }

    bool clear(size_t segment) const {
        for (size_t i = 0; i + 1 < segment; ++i)
            if (segmentDistance(points_[i], points_[i + 1], points_[segment], points_[segment + 1]) < clearance_) return false;
        return true;
    }

    // Chooses the code of tap k, which stands at points_[k + 1] at the end of run k.
    bool step(size_t k) {
        if (k == req_.tapTimes.size()) return true;
        const double spacing = req_.speed * (req_.tapTimes[k] - (k == 0 ? 0.0 : req_.tapTimes[k - 1]));
        for (char code : order(k, headings_[k])) {
            if (--budget_ <= 0) return false;
            if (k > 0 && spacing < after(codes_.back(), pieces_) + before(code, pieces_)) continue;
            int heading = headings_[k] + turn(code);
            points_.push_back(advance(points_[k + 1], heading, req_.speed * (time(k + 1) - req_.tapTimes[k])));
            headings_.push_back(heading);
            codes_.push_back(code);
            if (clear(k + 1) && step(k + 1)) return true;
            points_.pop_back();
            headings_.pop_back();
            codes_.pop_back();
            if (budget_ <= 0) return false;
        }
        return false;
    }

    const PlanRequest& req_;
    const PieceGeometry& pieces_;
    double clearance_;
    std::vector<double> jumpRoll_, turnRoll_;
    std::vector<PathPoint> points_;   // the origin, then the end of every run
    std::vector<int> headings_;       // the heading of every run
    std::string codes_;
    long budget_ = kSearchBudget;
};

}  // namespace

double TrackPlanner::minimumSpacing(const PieceGeometry& g) {
    return std::max(clearance(g), std::max(g.cornerAfter, g.jumpAfter) + std::max(g.cornerBefore, g.jumpBefore));
}

std::optional<std::string> TrackPlanner::plan(const PlanRequest& request, const PieceGeometry& pieces, std::string& error) {
    const auto& t = request.tapTimes;
    for (size_t k = 0; k < t.size(); ++k) {
        double previous = k == 0 ? 0.0 : t[k - 1];
        double spacing = request.speed * (t[k] - previous);
        // A run shorter than the clearance puts the runs on either side of it too close, whatever
        // the turns; the first run leaves the start piece, which has no corner to fit.
        if (k > 0 && spacing < clearance(pieces)) {
            error = "tap " + std::to_string(k + 1) + " comes " + std::to_string(spacing) +
                    " units after the one before; the track needs " + std::to_string(clearance(pieces));
            return std::nullopt;
        }
        if (spacing <= 0) {
            error = "tap times must increase from the start";
            return std::nullopt;
        }
    }
    if (!t.empty() && request.endTime <= t.back()) {
        error = "the end comes before the last tap";
        return std::nullopt;
    }
    Search search(request, pieces);
    if (!search.run()) {
        error = search.exhausted() ? "no track without crossings found within the search budget"
                                   : "no choice of turns keeps the track clear";
        return std::nullopt;
    }
    return "0" + search.codes();
}

std::vector<PathPoint> TrackPlanner::path(const std::string& line, const std::vector<double>& tapTimes,
                                          double endTime, double speed) {
    std::vector<PathPoint> points{{0, 0}};
    int heading = 0;
    double last = 0;
    for (size_t k = 0; k <= tapTimes.size(); ++k) {
        double at = k < tapTimes.size() ? tapTimes[k] : endTime;
        points.push_back(advance(points.back(), heading, speed * (at - last)));
        last = at;
        if (k + 1 < line.size()) heading += turn(line[k + 1]);
    }
    return points;
}

std::optional<std::pair<size_t, size_t>> TrackPlanner::firstConflict(const std::vector<PathPoint>& path, double clearance) {
    for (size_t j = 2; j + 1 < path.size(); ++j)
        for (size_t i = 0; i + 1 < j; ++i)
            if (segmentDistance(path[i], path[i + 1], path[j], path[j + 1]) < clearance) return std::pair{i, j};
    return std::nullopt;
}

}  // namespace content
