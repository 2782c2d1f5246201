// Invents level titles and performers. Titles pair unusual words chosen for each group's mood;
// performers are made of syllables, so that no title or name is a real song or artist.
#pragma once

#include <set>
#include <string>

#include "tools/content/ContentRandom.h"

namespace content {

class NameMaker {
public:
    /// A title in the group's mood (1-5) that this maker has not given before.
    std::string title(int group, ContentRandom& rng);
    /// A performer: a person, a duo or a band name, not given before.
    std::string performer(ContentRandom& rng);

private:
    std::string word(ContentRandom& rng, int syllables);
    std::set<std::string> used_;
};

}  // namespace content
