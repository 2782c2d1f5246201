// One advert request: what the advertising service is told about the app's user and the test
// devices, as AdRequestBuilder made it. Every load of an advert takes one.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class AdGender { Unknown, Male, Female };

struct AdDate {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const AdDate&, const AdDate&) = default;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    AdGender gender = AdGender::Unknown;
    std::optional<AdDate> birthday;
    /// Unset: the request says nothing about child-directed treatment.
    std::optional<bool> childDirected;
    std::vector<std::pair<std::string, std::string>> extras;
    /// Each setting as it was made, in order ("test device SIMULATOR", "keyword game", ...): what a
    /// provider may log, and how tests see the order.
    std::vector<std::string> steps;
};

}  // namespace engine
