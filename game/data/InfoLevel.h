// One level's record from the catalogue: how it is shown, opened and played.
#pragma once

#include <string>

class InfoLevel {
public:
    InfoLevel(int idLevel, std::string nameMap, std::string singer, float speedMap, int type, std::string strLine)
        : id(idLevel), name(std::move(nameMap)), singer(std::move(singer)), speed(speedMap), type(type),
          strLine(std::move(strLine)) {}

    /// The level's number within its group (1 to 20): names its progress, map and song.
    int id;
    std::string name;
    std::string singer;
    /// The line's speed in world units per second.
    float speed;
    /// 0 always open, 1 opened by a rewarded advert, any other value opened with diamonds.
    int type;
    /// One tap code per tap: '0' start, '1' left, '2' right, '3' jump.
    std::string strLine;
};
