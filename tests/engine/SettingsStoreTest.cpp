// Tests of the persistent settings store: values survive reopening and killed writers, damaged
// files are kept aside, an unusable disk leaves the session working from memory, and a full one
// keeps its writes until it has room.
#include "engine/store/SettingsStore.h"

#include "engine/base/Log.h"
#include "engine/SmallDisk.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using engine::Log;
using engine::SettingsStore;

namespace {

// Runs the settings store on real files in a temporary directory that is made for each test and
// deleted after it. Most tests write through one store and open another on the same directory to
// see what reached the disk; some first replace the database with damaged bytes, or fork a child
// that is killed or limited while it writes. The store reports trouble through the Log it is
// given, so an empty log means that it opened without complaint. The last test is separate and
// checks how the default data directory follows the environment.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char templ[] = "/tmp/tapline-store-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string dbPath() const { return (dir / "progress.db").string(); }

    // Leaves out the -wal and -shm companions that SQLite keeps beside a database, so that each
    // store moved aside counts once.
    std::vector<fs::path> damagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (name.starts_with("progress.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                found.push_back(entry.path());
        }
        return found;
    }

    static bool logHas(const Log& log, const std::string& part) {
        for (const auto& line : log.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
};

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the stream; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so a store opened next sees all the bytes.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveReopeningAndMissingKeysReadZero) {
    Log log;
    {
        // The inner scope closes this store before the next one opens, so the values checked below
        // come from the file and not from this object.
        SettingsStore store(dir.string(), log);
        EXPECT_EQ(store.path(), dbPath());
        EXPECT_EQ(store.getInt("gem"), 0);
        // getInt gives 0 for a missing key, so only has can tell that apart from a stored 0.
        EXPECT_FALSE(store.has("gem"));
        store.setInt("gem", 250);
        store.setInt("lock11", 1);
        store.setInt("lock11", -7);
        // The two ends of the 32-bit range would show a value that is cut short or changes sign on
        // its way through the file.
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
    }
    SettingsStore again(dir.string(), log);
    EXPECT_EQ(again.getInt("gem"), 250);
    EXPECT_EQ(again.getInt("lock11"), -7);
    EXPECT_EQ(again.getInt("min"), INT32_MIN);
    EXPECT_EQ(again.getInt("max"), INT32_MAX);
    EXPECT_TRUE(again.has("gem"));
    EXPECT_EQ(again.getInt("never written"), 0);
    EXPECT_FALSE(again.has("never written"));
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SettingsStoreTest, OpeningCreatesTheDirectory) {
    Log log;
    fs::path nested = dir / "a" / "b";
    SettingsStore store(nested.string(), log);
    store.setInt("k", 3);
    EXPECT_TRUE(fs::exists(nested / "progress.db"));
}

TEST_F(SettingsStoreTest, AllListsEveryKeyInKeyOrder) {
    Log log;
    SettingsStore store(dir.string(), log);
    // Keys that look like SQL and quotes go in as values, never as statement text.
    for (const char* key : {"star110", "gem", "'; DROP TABLE settings; --", "Star1", "star19", ""})
        store.setInt(key, static_cast<int32_t>(std::string(key).size()));
    std::vector<std::string> keys;
    for (const auto& [key, value] : store.all()) {
        keys.push_back(key);
        // Each value was stored as its key's length, so a value paired with the wrong key shows up
        // here.
        EXPECT_EQ(value, static_cast<int32_t>(key.size())) << key;
    }
    // The order is by bytes: the quote sorts before capitals, capitals before small letters, and
    // "star110" before "star19" because '1' is less than '9'.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "'; DROP TABLE settings; --", "Star1", "gem", "star110", "star19"}));
}

// A writer killed at any moment loses no write it had finished, and leaves a file that opens clean.
TEST_F(SettingsStoreTest, KilledWriterLosesNoCompletedWrite) {
    // The rounds share one directory, so each writer continues on the file that the previous kill
    // left behind.
    constexpr int kRounds = 20;
    // Step i goes into slot i % 64, so the store holds a window of recent steps. At count 100 the
    // check covers steps 38 to 100: step 101 would reuse slot 37, so step 37 may already be gone.
    constexpr int kSlots = 64;
    unsigned seed = std::random_device{}();
    // Prints the seed with a failure, so that the same series of delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int32_t reported = 0;  // the last write a writer said had returned
    int32_t stored = 0;    // what the store held after the previous kill
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // With the read end open only in the parent, the child cannot block for ever on a full
            // pipe if the parent goes away.
            close(pipeFds[0]);
            Log childLog;
            SettingsStore store(dir.string(), childLog);
            for (int32_t i = store.getInt("count") + 1;; ++i) {
                // The slot is written before the counter, so a stored count of i implies that slot
                // i % kSlots was written too. Swapping the two would break the check of the slots
                // below.
                store.setInt("slot" + std::to_string(i % kSlots), i);
                store.setInt("count", i);
                // Sent only after both writes have returned, so each number read by the parent is
                // a promise that the store must have kept. So small a write to a pipe is not split
                // by the kill.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // As long as the parent held a write end itself, the read loop below would never reach end
        // of file and would hang.
        close(pipeFds[1]);
        // A delay of 2 to 40 ms lets the kill land at different points, perhaps even before the
        // store has finished opening.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        // Numbers still in the pipe outlive the writer, so the loop drains them and keeps the
        // last. If none came, reported keeps its value from an earlier round.
        int32_t value = 0;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) reported = value;
        close(pipeFds[0]);

        Log log;
        SettingsStore store(dir.string(), log);
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        ASSERT_TRUE(damagedCopies().empty()) << "round " << round;
        int32_t count = store.getInt("count");
        ASSERT_GE(count, reported) << "round " << round;
        // One write past the last report (or past where the writer began) may have finished.
        ASSERT_LE(count, std::max(reported, stored) + 1) << "round " << round;
        // The next writer starts from this count, which may be one ahead of the last report. With
        // reported at 99 and stored at 100, a writer killed before its first report may leave 101,
        // which is max(99, 100) + 1.
        stored = count;
        // The oldest slot of the window may already hold the next, unfinished step.
        for (int32_t i = std::max(1, count - kSlots + 2); i <= count; ++i)
            ASSERT_EQ(store.getInt("slot" + std::to_string(i % kSlots)), i) << "round " << round;
    }
    // If every kill came before the first report, the rounds above would prove very little, so at
    // least one report is required.
    EXPECT_GT(reported, 0) << "no write completed before any kill";
}

namespace {

struct Damage {
    // Also becomes the suffix of the test's name, where googletest accepts only letters, digits
    // and underscores.
    const char* name;
    // Turns a healthy store file's bytes into damaged ones.
    std::string (*damage)(const std::string& healthy);
};

// Names the case in test listings instead of its bytes.
void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

// SettingsStoreTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

}  // namespace

TEST_P(DamagedStoreTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    {
        Log log;
        SettingsStore store(dir.string(), log);
        // Enough rows to span many pages, so that a cut lands inside the data.
        for (int i = 0; i < 400; ++i) store.setInt(std::string(80, 'k') + std::to_string(i), i);
    }
    // SQLite would read newer pages from a leftover write-ahead log instead of the main file, and
    // the damage done below might not be seen.
    ASSERT_FALSE(fs::exists(dbPath() + "-wal")) << "closing the store leaves everything in the main file";
    std::string damaged = GetParam().damage(readBytes(dbPath()));
    writeBytes(dbPath(), damaged);

    Log log;
    SettingsStore store(dir.string(), log);
    EXPECT_TRUE(store.all().empty());
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readBytes(copies[0]), damaged) << "the damaged copy is kept byte for byte";
    // One line has to tell the whole story: the store's path, the path of the copy and the word
    // "damaged".
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(dbPath()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(copies[0].string()), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos) << log.lines()[0];

    store.setInt("gem", 5);
    Log again;
    // The first store is still open here, so the value has to be readable from the new file
    // through a second connection, and without a log line.
    EXPECT_EQ(SettingsStore(dir.string(), again).getInt("gem"), 5);
    EXPECT_TRUE(again.lines().empty());
}

// The kinds run from bytes that are no database at all to files with an intact layout whose column
// is wrong or whose index disagrees with the table.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreTest,
    ::testing::Values(
        Damage{"GarbageBytes", [](const std::string& healthy) { return std::string(healthy.size(), '\x5a'); }},
        Damage{"TruncatedToHalf", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
        Damage{"TruncatedInsideHeader", [](const std::string& healthy) { return healthy.substr(0, 50); }},
        Damage{"TextFile", [](const std::string&) { return std::string("gem=100\nlock11=1\n"); }},
        Damage{"WrongTable", [](const std::string& healthy) {
             // A valid database whose table has other columns: the statements cannot be prepared.
             std::string bytes = healthy;
             // "worth" is as long as "value", so every offset in the file stays valid. The loop
             // ends because a replaced spot no longer matches.
             for (auto at = bytes.find("value INTEGER"); at != std::string::npos; at = bytes.find("value INTEGER"))
                 bytes.replace(at, 5, "worth");
             return bytes;
         }},
        Damage{"KeyIndexOutOfStepWithTable", [](const std::string& healthy) {
             // The last row's key changed in the table only (its record ends with the value 399,
             // where the index's copy ends with the row id 400): a lookup by key misses it.
             std::string bytes = healthy;
             // 399 is 0x018f and is stored high byte first, straight after the key's text. The
             // index entry ends in 400, which is 0x0190, so this search finds the table's record
             // and not the index's.
             auto at = bytes.find(std::string(80, 'k') + "399\x01\x8f");
             // Changing a single letter keeps the record's length. If the text were not found, the
             // file would stay healthy and the test would fail on the store not being empty.
             if (at != std::string::npos) bytes[at] = 'j';
             return bytes;
         }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DamagedTwiceKeepsBothCopies) {
    for (const char* bytes : {"first damaged copy", "second damaged copy"}) {
        // The second pass overwrites whatever the first store left at this path, so the second
        // copy needs a name of its own to keep from replacing the first.
        writeBytes(dbPath(), bytes);
        Log log;
        SettingsStore store(dir.string(), log);
    }
    auto copies = damagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents{readBytes(copies[0]), readBytes(copies[1])};
    // Directory iteration has no defined order, so the contents are sorted before they are
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damaged copy", "second damaged copy"}));
}

TEST_F(SettingsStoreTest, UnusableDirectoryKeepsValuesInMemory) {
    // A plain file where a directory is needed makes creation fail for every user, while missing
    // permissions would not stop root.
    writeBytes(dir / "plain-file", "x");
    Log log;
    SettingsStore store((dir / "plain-file" / "tapline").string(), log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("kept in memory"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(store.getInt("gem"), 0);
    store.setInt("gem", 9);
    store.setInt("a", 1);
    EXPECT_EQ(store.getInt("gem"), 9);
    EXPECT_TRUE(store.has("a"));
    EXPECT_EQ(store.all(), (std::map<std::string, int32_t>{{"a", 1}, {"gem", 9}}));
}

// A disk that refuses a write mid-session (here: a file size limit) keeps the session's values.
TEST_F(SettingsStoreTest, FailedWriteKeepsSessionValuesInMemory) {
    // The size limit and the ignored signal apply to a whole process, so they are set in a child
    // and leave the other tests alone.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log log;
        SettingsStore store(dir.string(), log);
        // Written before the limit exists, so this value must outlast the change from disk to
        // memory.
        store.setInt("gem", 42);
        // Crossing the file size limit raises SIGXFSZ, which ends the process by default. Once it
        // is ignored, the write fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        int i = 0;
        // Writes until the store logs its first failure. The cap ends the loop if no failure is
        // ever logged, and the check below then exits with 2. Afterwards i counts every key passed
        // to setInt, including the one whose write failed.
        for (; log.lines().empty() && i < 100000; ++i) store.setInt("key" + std::to_string(i), i);
        if (log.lines().size() != 1 || log.lines()[0].find("kept in memory") == std::string::npos) _exit(2);
        store.setInt("after", 7);
        for (int k = 0; k < i; ++k)
            if (store.getInt("key" + std::to_string(k)) != k) _exit(3);
        if (store.getInt("gem") != 42 || store.getInt("after") != 7) _exit(4);
        // The i numbered keys plus "gem" and "after".
        if (store.all().size() != static_cast<size_t>(i) + 2) _exit(5);
        // Leaves at once, so the child neither runs destructors nor returns into the test runner.
        // Its exit code is how the parent learns the result.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no clear log line, 3-5: a session value was lost";
}

struct DataDirCase {
    const char* xdg;   // nullptr: unset
    const char* home;
    const char* expected;
};

TEST(DefaultDataDir, FollowsXdgDataHomeThenHome) {
    // Copies the value, since the pointer from getenv may not survive a later setenv. An empty
    // optional marks an unset variable, which differs from an empty one.
    auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    auto xdg = keep("XDG_DATA_HOME");
    auto home = keep("HOME");
    // Only an absolute XDG_DATA_HOME is followed; unset, empty and relative values all fall back
    // to .local/share under HOME.
    const DataDirCase cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/tapline"},
        {nullptr, "/home/ann", "/home/ann/.local/share/tapline"},
        {"", "/home/ann", "/home/ann/.local/share/tapline"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/tapline"},
    };
    for (const auto& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // A failed EXPECT lets the loop go on, so the variables are still restored below; an
        // ASSERT would return before that.
        EXPECT_EQ(engine::defaultDataDir(), c.expected) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

// The log is folded into the file as the game goes, so that a long session cannot fill the disk
// with it.
TEST_F(SettingsStoreTest, TheLogStaysSmallOverManyWrites) {
    Log log;
    SettingsStore store(dir.string(), log);
    for (int i = 0; i < 300; ++i) store.setInt("KEY GEM MOXEN", i);
    EXPECT_LE(fs::file_size(dir / "progress.db-wal"), 128u * 1024);
    EXPECT_EQ(store.getInt("KEY GEM MOXEN"), 299);
}

// On a disk that fills up, writes are kept and read back, said once, tried again with each later
// write, and all kept on disk once the disk has room. A launch on a full disk, where SQLite
// cannot open the file for writing, shows what the file holds and does the same.
TEST_F(SettingsStoreTest, AFullDiskKeepsWritesUntilItHasRoomAndSaysSoOnce) {
    SmallDisk disk((dir / "disk").string(), 256 * 1024);
    if (!disk.problem().empty()) GTEST_SKIP() << "no small file system to fill here (" << disk.problem() << ")";
    const std::string data = (dir / "disk" / "data").string();
    auto saidFull = [](const Log& log) {
        int said = 0;
        for (const auto& line : log.lines()) said += line.find("kept in memory and written as soon as") != std::string::npos;
        return said;
    };
    {
        Log log;
        SettingsStore store(data, log);
        store.setInt("KEY GEM MOXEN", 500);
        disk.fill();
        for (int i = 0; i < 200 && store.unsaved().empty(); ++i) store.setInt("KEY STAR MOXEN1" + std::to_string(i), 3);
        ASSERT_EQ(store.unsaved(), "the disk is full");
        store.setInt("KEY GEM MOXEN", 600);
        store.setInt("KEY GEM MOXEN", 610);
        EXPECT_FALSE(store.retry());
        EXPECT_EQ(store.getInt("KEY GEM MOXEN"), 610);
        EXPECT_TRUE(store.has("KEY GEM MOXEN"));
        EXPECT_EQ(store.all().at("KEY GEM MOXEN"), 610);
        EXPECT_EQ(saidFull(log), 1) << "the full disk is said once, not at every write";
        disk.release();
        EXPECT_TRUE(store.retry());
        EXPECT_EQ(store.unsaved(), "");
        EXPECT_TRUE(logHas(log, "all progress is saved"));
    }
    disk.fill();
    Log log;
    {
        SettingsStore relaunch(data, log);
        EXPECT_EQ(relaunch.unsaved(), "the disk is full") << testing::PrintToString(log.lines());
        EXPECT_EQ(relaunch.getInt("KEY GEM MOXEN"), 610);
        EXPECT_EQ(relaunch.getInt("KEY STAR MOXEN10"), 3);
        relaunch.setInt("KEY GEM MOXEN", 700);
        EXPECT_EQ(relaunch.getInt("KEY GEM MOXEN"), 700);
        EXPECT_FALSE(relaunch.retry());
        disk.release();
        EXPECT_TRUE(relaunch.retry());
        EXPECT_EQ(relaunch.unsaved(), "");
    }
    SettingsStore again(data, log);
    EXPECT_EQ(again.getInt("KEY GEM MOXEN"), 700);
    EXPECT_EQ(again.getInt("KEY STAR MOXEN10"), 3);
}
