// Reading the house adverts.
#include "engine/ads/HouseAdvert.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

// Turns the JSON asset into a list of adverts that is never empty. read() finds and parses the
// file, parse() checks its entries, and a reason left in fault makes read() log it and fall back
// to this one advert. LocalAdProvider::show() relies on that, since it takes an index modulo the
// list's size.
const HouseAdvert kPlain{"TAPLINE", "Tap along to the beat", "logo"};

std::vector<HouseAdvert> parse(const nlohmann::json& doc, std::string& fault) {
    std::vector<HouseAdvert> adverts;
    if (!doc.is_object() || !doc.contains("adverts") || !doc["adverts"].is_array()) {
        fault = "no \"adverts\" list";
        return adverts;
    }
    for (const auto& a : doc["adverts"]) {
        auto text = [&a](const char* key) -> const nlohmann::json* {
            // The checks come before the lookup because reading an absent key of a const json
            // object is undefined.
            return a.is_object() && a.contains(key) && a[key].is_string() ? &a[key] : nullptr;
        };
        if (!text("title") || !text("caption") || !text("picture")) {
            // The size counts the entries already accepted, so a fault in the third one reads
            // "advert 2". One bad entry discards the good ones before it too.
            fault = "advert " + std::to_string(adverts.size()) + " needs the texts title, caption and picture";
            return {};
        }
        adverts.push_back({*text("title"), *text("caption"), *text("picture")});
    }
    if (adverts.empty()) fault = "the \"adverts\" list is empty";
    return adverts;
}

}  // namespace

std::vector<HouseAdvert> HouseAdvert::read(Resources& resources) {
    auto file = resources.findFile("Ads/house", {".json"});
    if (!file) {
        resources.log().write("Ads/house: no house adverts; the plain one is shown");
        return {kPlain};
    }
    std::ifstream in(*file, std::ios::binary);
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::string fault = doc.is_discarded() ? "not JSON" : "";
    std::vector<HouseAdvert> adverts;
    if (fault.empty()) adverts = parse(doc, fault);
    if (!fault.empty()) {
        resources.log().write(*file + ": " + fault + "; the plain house advert is shown");
        return {kPlain};
    }
    return adverts;
}

}  // namespace engine
