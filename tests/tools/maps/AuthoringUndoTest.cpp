// Undo and redo in authoring mode, through the real binary: a track built, partly undone and
// finished is byte for byte the track built without the undone taps; redone, the track built
// with them; a tap after an undo forgets what could be redone.
#include "AuthoringSimFixture.h"

namespace {

const std::vector<int> kUndoTaps = {0, 30, 55, 90, 120, 150, 185, 210, 240, 270};

std::vector<int> firstTaps(size_t n) { return {kUndoTaps.begin(), kUndoTaps.begin() + static_cast<long>(n)}; }

// Keys one a frame, starting `after` frames past the last tap, then E `endAfter` frames later.
std::string keysThenEnd(int after, const std::vector<std::string>& keys, int endAfter) {
    std::string s = "wait " + std::to_string(after - 1) + "\n";
    for (const std::string& k : keys) s += "key " + k + "\n";
    return s + "wait " + std::to_string(endAfter - 1) + "\nkey E\n";
}

// The same key n times.
std::vector<std::string> times(int n, const std::string& key) { return std::vector<std::string>(n, key); }

}  // namespace

TEST_F(AuthoringSim, UndoneTapsLeaveTheTrackBuiltWithoutThemAndRedoneTheTrackBuiltWithThem) {
    struct Case {
        const char* name;
        std::string edited, plain;
    };
    // An undo returns the builder to the moment of the undone tap and a redo to the moment of
    // the first undo; the builder moves on in each key's frame. So the plain build's E comes as
    // many frames after that moment as the edited's after its last key, counting that key's.
    auto endAt = [&](size_t tapIndex, int framesAfter) {
        return "wait " + std::to_string(kUndoTaps[tapIndex] + framesAfter - 1 - kUndoTaps[tapIndex - 1]) + "\nkey E\n";
    };
    const std::string redone = tapsAt(kUndoTaps) + "wait " + std::to_string(20 + 15 - 1) + "\nkey E\n";
    const Case cases[] = {
        {"undo of 1", tapsAt(kUndoTaps) + keysThenEnd(20, {"Z"}, 15), tapsAt(firstTaps(9)) + endAt(9, 15)},
        {"undo of 5", tapsAt(kUndoTaps) + keysThenEnd(20, times(5, "Z"), 15), tapsAt(firstTaps(5)) + endAt(5, 15)},
        {"Ctrl+Z undoes too", tapsAt(kUndoTaps) + keysThenEnd(20, times(5, "Ctrl+Z"), 15),
         tapsAt(firstTaps(5)) + endAt(5, 15)},
        {"redo of 1", tapsAt(kUndoTaps) + keysThenEnd(20, {"Z", "Shift+Z"}, 15), redone},
        {"redo of 5, by every redo key",
         tapsAt(kUndoTaps) + keysThenEnd(20, {"Z", "Z", "Z", "Z", "Z", "Shift+Z", "Ctrl+Y", "Shift+Z", "Ctrl+Shift+Z", "Shift+Z"}, 15),
         redone},
        {"an undo of 1 whose redo a new tap forgets",
         tapsAt(kUndoTaps) + "wait 19\nkey Z\nwait 9\ntap\nwait 19\nkey Shift+Z\nwait 14\nkey E\n",
         tapsAt(firstTaps(9)) + "wait " + std::to_string(kUndoTaps[9] + 10 - kUndoTaps[8] - 1) + "\ntap\nwait 34\nkey E\n"},
        {"an undo past the first tap, then building again",
         tapsAt(firstTaps(3)) + "wait 9\nkey Z\nkey Z\nkey Z\nkey Z\nwait 5\n" + tapsAt(kUndoTaps) + "wait 30\nkey E\n",
         tapsAt(kUndoTaps) + "wait 30\nkey E\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string edited = authorAndSave(opening() + c.edited, "edited.json");
        std::string plain = authorAndSave(opening() + c.plain, "plain.json");
        ASSERT_FALSE(plain.empty());
        EXPECT_TRUE(edited == plain);
    }
}
