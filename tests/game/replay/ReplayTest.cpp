// The replay text: what is written reads back exactly (frame times, pointer, press times, keys),
// and every kind of damage is refused with a line saying where.
#include <gtest/gtest.h>

#include <string>

#include "game/replay/Replay.h"

namespace {

// The frames cover an empty input, a press, keys with lost focus, and a drag. Their number and
// order matter to the damage cases below, which address lines of this text by index.
Replay sample() {
    Replay r;
    r.group = 3;
    r.id = 17;
    // The top bit is set, so this value does not fit a signed 64-bit number; the other hash is 1,
    // which tries the small end.
    r.mapHash = 0xfedcba9876543210ull;
    r.catalogueHash = 0x1ull;
    r.audioOffsetMs = -40;
    r.stars = 2;
    r.percent = 87;
    // 1/144 has no exact short decimal, so the text must carry enough digits to give back the same
    // float.
    ReplayFrame quiet{1.0f / 144.0f, {}};
    ReplayFrame press{0.0166666675f, {}};
    press.input.pointerDown = press.input.pointerHeld = true;
    press.input.pointer = {359.5f, 1279.99f};
    // The press time has to lie within its frame, here 0.0123 of 0.0167 s; a later one is refused
    // on reading.
    press.input.pressTime = 0.0123456789f;
    ReplayFrame keys{0.1f, {}};
    keys.input.keysDown = {"Escape", "P"};
    keys.input.focusLost = true;
    ReplayFrame drag{0.003f, {}};
    // Down and up fall in one frame while held stays false, so each flag must be stored by itself
    // and not worked out from the others.
    drag.input.pointerDown = drag.input.pointerDrag = drag.input.pointerUp = true;
    r.frames = {quiet, press, keys, drag, quiet};
    return r;
}

}  // namespace

TEST(Replay, WhatIsWrittenReadsBackExactly) {
    Replay r = sample();
    auto read = Replay::read(r.write());
    // Reading gives either a replay or a message. The streamed message is evaluated only when the
    // assert fails, so getting the string does not throw on success.
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<std::string>(read);
    const Replay& back = std::get<Replay>(read);
    EXPECT_EQ(back.group, 3);
    EXPECT_EQ(back.id, 17);
    EXPECT_EQ(back.mapHash, r.mapHash);
    EXPECT_EQ(back.catalogueHash, r.catalogueHash);
    EXPECT_EQ(back.audioOffsetMs, -40);
    EXPECT_EQ(back.stars, 2);
    EXPECT_EQ(back.percent, 87);
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::InputFrame &want = r.frames[i].input, &got = back.frames[i].input;
        // Exact equality on floats is meant here: a replay that came back slightly rounded would
        // feed the game different frame times.
        EXPECT_EQ(back.frames[i].frameTime, r.frames[i].frameTime);
        EXPECT_EQ(got.pointerDown, want.pointerDown);
        EXPECT_EQ(got.pointerHeld, want.pointerHeld);
        EXPECT_EQ(got.pointerUp, want.pointerUp);
        EXPECT_EQ(got.pointerDrag, want.pointerDrag);
        EXPECT_EQ(got.focusLost, want.focusLost);
        EXPECT_EQ(got.pointer.x, want.pointer.x);
        EXPECT_EQ(got.pointer.y, want.pointer.y);
        EXPECT_EQ(got.pressTime, want.pressTime);
        EXPECT_EQ(got.keysDown, want.keysDown);
    }
    EXPECT_EQ(back.write(), r.write());
}

TEST(Replay, DamageIsRefusedSayingWhere) {
    std::string good = sample().write();
    auto replaceLine = [&](int index, const std::string& with) {
        std::string text = good;
        size_t start = 0;
        for (int i = 0; i < index; ++i) start = text.find('\n', start) + 1;
        text.replace(start, text.find('\n', start) - start, with);
        return text;
    };
    // The text up to its first `lines` lines.
    auto firstLines = [&](int lines) {
        size_t end = 0;
        for (int i = 0; i < lines; ++i) end = good.find('\n', end) + 1;
        return good.substr(0, end);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "not a replay"},
        {"another format", "{}\n", "not a replay"},
        {"another version", replaceLine(0, "tapline-replay 1"), "version 1, this game reads version 2"},
        {"group out of range", replaceLine(1, "level 6 1"), "line 2: expected 'level GROUP ID'"},
        {"hash not hex", replaceLine(2, "map xyz"), "line 3: expected 'map HASH'"},
        {"offset out of range", replaceLine(4, "audio-offset 5000"), "line 5"},
        {"four stars", replaceLine(5, "result 4 50"), "line 6: expected 'result STARS PERCENT'"},
        {"a percentage over 100", replaceLine(5, "result 3 101"), "line 6: expected 'result STARS PERCENT'"},
        {"no result", replaceLine(5, "frames 5"), "line 6: expected 'result STARS PERCENT'"},
        {"more frames claimed than any run", replaceLine(6, "frames 99999999999"), "line 7"},
        {"cut short", firstLines(10), "cut short: 3 of 5 frames"},
        {"cut before the end line", firstLines(12), "line 12: expected 'end'"},
        {"no end", replaceLine(12, "stop"), "line 13: expected 'end'"},
        {"text after the end", good + "0.1\n", "text after 'end'"},
        {"a blank frame line", replaceLine(7, ""), "line 8: not a frame"},
        {"a zero frame time", replaceLine(7, "0"), "line 8: not a frame"},
        {"a frame time not a number", replaceLine(7, "nan"), "line 8: not a frame"},
        {"a press after its frame", replaceLine(8, "0.01 dh 1 1 0.5"), "line 9: not a frame"},
        {"an unknown flag", replaceLine(8, "0.01 dz 1 1 0"), "line 9: not a frame"},
        {"a pointer cut off", replaceLine(8, "0.01 dh 1"), "line 9: not a frame"},
        {"two spaces", replaceLine(8, "0.01 dh 1  1 0"), "line 9: not a frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = Replay::read(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        // The expected text is only a fragment of the message, so wording around it may change,
        // but the line number or reason it names may not.
        EXPECT_NE(std::get<std::string>(read).find(c.message), std::string::npos) << std::get<std::string>(read);
    }
}
