// The request builder's settings, each also written down in order.
#include "engine/ads/AdRequestBuilder.h"

#include <cstdio>

namespace engine {

namespace {

// Fills an AdRequest one setting at a time and keeps a readable trace beside the values. Each
// setter stores its value in request_ and appends one line to steps, so the two must change
// together. Lists grow with repeated calls, duplicates included, while repeating a single setting
// replaces the value but leaves both lines in the trace.
const char* genderName(AdGender g) {
    switch (g) {
        case AdGender::Male: return "male";
        case AdGender::Female: return "female";
        case AdGender::Unknown: break;
    }
    return "unknown";
}

}  // namespace

AdRequestBuilder& AdRequestBuilder::addTestDevice(const std::string& deviceId) {
    request_.testDevices.push_back(deviceId);
    request_.steps.push_back("test device " + deviceId);
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addKeyword(const std::string& keyword) {
    request_.keywords.push_back(keyword);
    request_.steps.push_back("keyword " + keyword);
    return *this;
}

AdRequestBuilder& AdRequestBuilder::setGender(AdGender gender) {
    request_.gender = gender;
    request_.steps.push_back(std::string("gender ") + genderName(gender));
    return *this;
}

// The date is not checked, only formatted: 2009, 3, 7 is traced as 2009-03-07.
AdRequestBuilder& AdRequestBuilder::setBirthday(AdDate date) {
    request_.birthday = date;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    request_.steps.push_back(std::string("birthday ") + text);
    return *this;
}

// Passing false still sets the optional, which differs from never calling this.
AdRequestBuilder& AdRequestBuilder::tagForChildDirectedTreatment(bool childDirected) {
    request_.childDirected = childDirected;
    request_.steps.push_back(std::string("child directed ") + (childDirected ? "true" : "false"));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(const std::string& key, const std::string& value) {
    request_.extras.emplace_back(key, value);
    request_.steps.push_back("extra " + key + "=" + value);
    return *this;
}

}  // namespace engine
