// Builds an AdRequest setting by setting; each call returns the builder, so a request reads as
// one chain ending in build().
#pragma once

#include <string>

#include "engine/ads/AdRequest.h"

namespace engine {

class AdRequestBuilder {
public:
    AdRequestBuilder& addTestDevice(const std::string& deviceId);
    AdRequestBuilder& addKeyword(const std::string& keyword);
    AdRequestBuilder& setGender(AdGender gender);
    AdRequestBuilder& setBirthday(AdDate date);
    AdRequestBuilder& tagForChildDirectedTreatment(bool childDirected);
    AdRequestBuilder& addExtra(const std::string& key, const std::string& value);
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

}  // namespace engine
