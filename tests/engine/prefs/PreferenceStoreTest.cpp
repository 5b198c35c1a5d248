/*
 * Tests a key and value store that is loaded from prefs.json when constructed, changed in memory
 * and written back by flush() or by the destructor. The tests work in a temporary folder, put
 * files, obstacles or failing system calls in the way, and then judge the result by opening
 * another store, by reading raw bytes and by the captured log lines. A store owns its folder while
 * it lives, so a test that wants a second one to write must first destroy the earlier one; that is
 * what the inner scopes and optionals are for. The last test forks writer processes and kills them
 * in mid-save.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "tests/engine/prefs/FileCallFaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, PreferenceStore::Value>;

constexpr auto int32Min = std::numeric_limits<std::int32_t>::min();
constexpr auto int32Max = std::numeric_limits<std::int32_t>::max();

// file_size throws when the file is missing, so a lost file is not mistaken for an empty one.
std::string readBytes(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Replaces what the file held. The stream is a temporary, so the bytes are flushed and the file
// closed before the function returns.
void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Directory order is unspecified; sorting lets tests compare against a fixed list.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Putting a new file under the same name changes this number, so an unchanged one shows that the
// file was not replaced.
ino_t inodeOf(const fs::path& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_ino;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "motoroam-prefs-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so afterwards the pattern holds the real
        // folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Named but not created: the store makes it, and tests that plant files first create it
        // themselves.
        folder = root / "data";
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previousSink =
            Log::setSink([this](LogLevel level, const std::string& text) { lines.push_back({level, text}); });
        Log::setQuiet(true);
    }

    void TearDown() override {
        Log::setQuiet(false);
        Log::setSink(std::move(previousSink));
        fs::remove_all(root);
    }

    fs::path file() const { return folder / "prefs.json"; }

    fs::path root;
    fs::path folder;
    // Messages logged since the test began or since it last cleared them; many tests check that a
    // problem is reported exactly once.
    std::vector<Line> lines;
    Log::Sink previousSink;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    // Covers both ends of the integer range, an empty string, characters JSON must escape,
    // multi-byte text and a key that needs quoting itself.
    const Values written = {
        {"Zero", 0},
        {"Lowest", int32Min},
        {"Highest", int32Max},
        {"Empty", std::string()},
        {"Name", std::string("Ducati \"Monster\"\n\t\\ äöü 🏍")},
        {"key with spaces and \"quotes\"", 7},
    };
    {
        // The scope ends this store before the folder is opened again; a second store beside a
        // living one would log a warning and fail the check for no lines.
        PreferenceStore store(folder);
        for (const auto& [key, value] : written) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) store.setInt(key, *number);
            else store.setString(key, std::get<std::string>(value));
        }
        EXPECT_TRUE(store.flush());
    }
    PreferenceStore reopened(folder);
    EXPECT_EQ(reopened.values(), written);
    EXPECT_FALSE(reopened.hasPendingChanges());
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferenceStoreTest, GettersFallBackForMissingKeysAndOtherTypes) {
    PreferenceStore store(folder);
    store.setInt("Gear", 3);
    store.setString("Bike", "Scrambler");

    EXPECT_TRUE(store.hasKey("Gear"));
    EXPECT_FALSE(store.hasKey("Missing"));
    EXPECT_EQ(store.getInt("Gear", 9), 3);
    EXPECT_EQ(store.getInt("Missing"), 0);
    EXPECT_EQ(store.getInt("Missing", -5), -5);
    // The key exists but holds a string, so the caller's fallback comes back; nothing is
    // converted.
    EXPECT_EQ(store.getInt("Bike", 4), 4);
    EXPECT_EQ(store.getString("Bike", "x"), "Scrambler");
    EXPECT_EQ(store.getString("Missing"), "");
    EXPECT_EQ(store.getString("Gear", "none"), "none");

    // Storing another type under a key replaces the old value along with its type.
    store.setString("Gear", "high");
    EXPECT_EQ(store.getInt("Gear", -1), -1);
    EXPECT_EQ(store.getString("Gear"), "high");
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeleted) {
    {
        PreferenceStore store(folder);
        store.setInt("A", 1);
        store.setInt("B", 2);
        store.setString("C", "three");
        // Puts "B" on disk first, so that the next flush has to remove a saved key and not just
        // forget a pending one.
        store.flush();
        store.deleteKey("B");
        store.deleteKey("NeverThere");
        EXPECT_TRUE(store.flush());
    }
    {
        PreferenceStore store(folder);
        EXPECT_EQ(store.values(), (Values{{"A", 1}, {"C", std::string("three")}}));
        store.deleteAll();
        EXPECT_TRUE(store.values().empty());
        EXPECT_TRUE(store.flush());
    }
    EXPECT_TRUE(PreferenceStore(folder).values().empty());
}

TEST_F(PreferenceStoreTest, NothingReachesTheDiskBeforeAFlush) {
    // Several missing levels, to show that the constructor creates the whole path.
    folder = root / "not" / "yet" / "there";
    {
        PreferenceStore store(folder);
        store.setInt("Coins", 100);
        EXPECT_TRUE(store.hasPendingChanges());
        // The folder is made at once, to be locked; it stays empty until the flush.
        EXPECT_TRUE(namesIn(folder).empty());
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.hasPendingChanges());
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"prefs.json"});

        store.setInt("Coins", 250);
        // Reads what is on disk while the first store still holds 250 in memory, so it must see
        // the flushed 100.
        EXPECT_EQ(PreferenceStore(folder).getInt("Coins"), 100);
    }
    // The destructor saves what is still pending.
    EXPECT_EQ(PreferenceStore(folder).getInt("Coins"), 250);
}

TEST_F(PreferenceStoreTest, AFlushWithoutChangesLeavesTheFileAlone) {
    PreferenceStore store(folder);
    store.setInt("Coins", 100);
    store.setString("Bike", "Enduro");
    ASSERT_TRUE(store.flush());
    const auto names = namesIn(folder);
    const ino_t inode = inodeOf(file());

    // Storing what is already there, or deleting what is not, is no change.
    store.setInt("Coins", 100);
    store.setString("Bike", "Enduro");
    store.deleteKey("Missing");
    EXPECT_FALSE(store.hasPendingChanges());
    // With nothing to write, flush still reports success.
    EXPECT_TRUE(store.flush());

    EXPECT_EQ(inodeOf(file()), inode);
    EXPECT_EQ(namesIn(folder), names);
}

TEST_F(PreferenceStoreTest, KeepsThePreviousGoodCopyAsABackup) {
    {
        PreferenceStore store(folder);
        store.setInt("Level", 1);
        ASSERT_TRUE(store.flush());
        // The first save had no earlier file to keep. This one turns the copy with level 1 into
        // the backup.
        store.setInt("Level", 2);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(PreferenceStore(folder).backupValues(), (Values{{"Level", 1}}));
    // Takes the main file away, leaving the backup as the one source for the next load.
    fs::remove(file());
    {
        PreferenceStore store(folder);
        EXPECT_EQ(store.getInt("Level"), 1);
        ASSERT_EQ(lines.size(), 1u);
        // A missing main file with a good backup is reported as information, not as the warning a
        // damaged file gets.
        EXPECT_EQ(lines[0].level, LogLevel::Info);
        // What was recovered becomes the main file again; the copy read at the start stays as it was.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(PreferenceStore(folder).getInt("Level"), 1);
        store.setInt("Level", 3);
        EXPECT_TRUE(store.flush());
        // Level 1 is what the backup held when this store was opened, and two later saves do not
        // change the answer.
        EXPECT_EQ(store.backupValues(), (Values{{"Level", 1}}));
    }
    EXPECT_EQ(PreferenceStore(folder).getInt("Level"), 3);
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(PreferenceStoreTest, IgnoresTheLeftoversOfAnInterruptedFlush) {
    {
        PreferenceStore store(folder);
        store.setInt("Level", 4);
        ASSERT_TRUE(store.flush());
    }
    // Three half-written files: a plain temporary name, one carrying a process and attempt number,
    // and the staging name of the backup. Their level 5 must not be picked up.
    writeBytes(folder / "prefs.json.tmp", "{\"Level\": 5, \"Half");
    writeBytes(folder / "prefs.json.tmp-4242-1", "{\"Level\": 5, \"Ha");
    writeBytes(folder / "prefs.json.bak.tmp", "{\"Level\": ");

    PreferenceStore store(folder);
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_TRUE(lines.empty());
    store.setInt("Level", 6);
    EXPECT_TRUE(store.flush());
    // The complete listing shows that the leftovers are gone once a save has succeeded.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(PreferenceStore(folder).getInt("Level"), 6);
}

TEST_F(PreferenceStoreTest, WholeNumbersAreClampedAndOtherKindsKeptAsTheirText) {
    // Whole numbers outside 32 bits stop at the nearest end, even those too large for a double.
    // 1e3 counts as whole, 1e-400 reads as 0, and a quoted 12 stays a string.
    const std::vector<std::pair<std::string, PreferenceStore::Value>> numbers = {
        {"2147483647", int32Max},
        {"-2147483648", int32Min},
        {"2147483648", int32Max},
        {"-2147483649", int32Min},
        {"18446744073709551615", int32Max},
        {"99999999999999999999999", int32Max},
        {"-99999999999999999999999", int32Min},
        {"1e400", int32Max},
        {"-1e400", int32Min},
        {std::string(5000, '9'), int32Max},
        {"1e-400", 0},
        {"1e3", 1000},
        {"-0", 0},
        {"\"12\"", std::string("12")},
    };
    // Values the store has no type for become strings of compact JSON. Keys keep their order, and
    // inside the array 1e400 appears as the largest double.
    const std::vector<std::pair<std::string, PreferenceStore::Value>> otherKinds = {
        {"2.5", std::string("2.5")},
        {"true", std::string("true")},
        {"null", std::string("null")},
        {"[1, 1e400]", std::string("[1,1.7976931348623157e+308]")},
        {"{\"b\": 1, \"a\": [\"x\"]}", std::string("{\"b\":1,\"a\":[\"x\"]}")},
    };
    std::string json = "{";
    Values expected;
    for (const auto* cases : {&numbers, &otherKinds}) {
        for (const auto& [text, value] : *cases) {
            // Numbered by how many values came before, so keys stay unique across both lists.
            const std::string key = "k" + std::to_string(expected.size());
            json += (expected.empty() ? "\"" : ", \"") + key + "\": " + text;
            expected.emplace(key, value);
        }
    }
    fs::create_directories(folder);
    writeBytes(file(), json + "}");

    {
        PreferenceStore store(folder);
        EXPECT_EQ(store.values(), expected);
        // One line for the values whose kind the store has not, which are written back as text.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        // Turning those values into strings counts as a change, so this store's destructor writes
        // them back.
        EXPECT_TRUE(store.hasPendingChanges());
    }
    lines.clear();
    // The file now holds plain integers and strings, so the same values load again without a
    // warning.
    EXPECT_EQ(PreferenceStore(folder).values(), expected);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferenceStoreTest, BytesThatAreNotUtf8AreSavedAsReplacementCharacters) {
    {
        PreferenceStore store(folder);
        // The byte 0xff cannot occur in UTF-8. It is saved as U+FFFD, whose encoding is the three
        // bytes expected below.
        store.setString("Name", "ab\xff");
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(PreferenceStore(folder).getString("Name"), "ab\xEF\xBF\xBD");
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideReportedOnceAndReplaced) {
    // The binary case gives its length of 10 explicitly, because a plain C string would end at the
    // first zero byte. Valid JSON that is not an object counts as damage too, and so does an
    // object followed by more text.
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"truncated JSON", "{\"Coins\": 120, \"Bike\": \"Sco"},
        {"binary garbage", std::string("\x7f\x45\x4c\x46\x00\x01\xff\xfe\x00\x9c", 10)},
        {"JSON array", "[1, 2, 3]"},
        {"JSON string", "\"Coins\""},
        {"object then garbage", "{\"Coins\": 1} }"},
        {"empty file", ""},
        {"nested deeper than a store goes", "{\"Coins\": " + std::string(100, '[') + std::string(100, ']') + "}"},
    };
    const std::string backupJson = "{\"Coins\": 80, \"Bike\": \"Enduro\"}";
    const Values backupValues = {{"Coins", 80}, {"Bike", std::string("Enduro")}};

    for (const bool withBackup : {false, true}) {
        for (std::size_t i = 0; i < damages.size(); ++i) {
            const auto& [name, bytes] = damages[i];
            SCOPED_TRACE(name + (withBackup ? ", with a backup" : ", without a backup"));
            // A fresh folder per case, so a file set aside by one case is not counted in another.
            folder = root / ("case" + std::to_string(i) + (withBackup ? "-bak" : ""));
            fs::create_directories(folder);
            writeBytes(file(), bytes);
            if (withBackup) writeBytes(folder / "prefs.json.bak", backupJson);
            lines.clear();

            // Held in an optional so that it can be destroyed, and the folder released, before the
            // reopening below.
            std::optional<PreferenceStore> store(std::in_place, folder);
            EXPECT_EQ(store->values(), withBackup ? backupValues : Values{});
            std::vector<fs::path> setAside;
            for (const auto& entry : namesIn(folder)) {
                if (entry.starts_with("prefs.json.damaged-")) setAside.push_back(folder / entry);
            }
            // Stops the test here if the count is wrong, since the checks that follow use the
            // first entry.
            ASSERT_EQ(setAside.size(), 1u);
            EXPECT_EQ(readBytes(setAside[0]), bytes);
            // The damaged file is moved away rather than copied, leaving its name free for the
            // next save.
            EXPECT_FALSE(fs::exists(file()));
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, LogLevel::Warning);
            // The warning has to name the set-aside file, so that a user can find it.
            EXPECT_NE(lines[0].text.find(setAside[0].filename().string()), std::string::npos) << lines[0].text;

            EXPECT_TRUE(store->flush());
            // Copied out because the store is destroyed on the next line.
            const Values saved = store->values();
            store.reset();
            lines.clear();
            EXPECT_EQ(PreferenceStore(folder).values(), saved);
            EXPECT_TRUE(lines.empty());
            // Read again after a save and a reopening, neither of which may touch the damaged
            // bytes.
            EXPECT_EQ(readBytes(setAside[0]), bytes);
        }
    }
}

TEST_F(PreferenceStoreTest, ASecondDamagedFileNeverReplacesTheFirst) {
    fs::create_directories(folder);
    writeBytes(file(), "first damage");
    { PreferenceStore store(folder); }
    // Same folder and same process, possibly within the same moment, so the two set-aside names
    // must still differ.
    writeBytes(file(), "second damage");
    { PreferenceStore store(folder); }

    std::vector<std::string> kept;
    for (const auto& name : namesIn(folder)) {
        if (name.starts_with("prefs.json.damaged-")) kept.push_back(readBytes(folder / name));
    }
    // The names differ from run to run, so the contents are sorted and compared instead.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

TEST_F(PreferenceStoreTest, AnythingButARegularFileOfBoundedSizeIsSetAside) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> place;
        // The type expected after the move; it shows that the thing itself was renamed and not its
        // content copied.
        fs::file_type kind;
    };
    // Opening a pipe with no writer can block and reading the endless device would not finish, so
    // the store has to check what it finds before it reads.
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, fs::file_type::directory},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a link to an endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::symlink},
        // Sparse: it takes no room on the disk, and the store must not read it to know it is too big.
        {"a file larger than a store can be",
         [](const fs::path& at) {
             writeBytes(at, "{");
             // One byte over the limit, the smallest size that must be refused.
             fs::resize_file(at, PreferenceStore::maxFileBytes + 1);
         },
         fs::file_type::regular},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        folder = root / ("case" + std::to_string(i));
        fs::create_directories(folder);
        writeBytes(folder / "prefs.json.bak", "{\"Coins\": 80}");
        cases[i].place(file());
        lines.clear();

        PreferenceStore store(folder);
        EXPECT_EQ(store.getInt("Coins"), 80);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        std::vector<fs::path> setAside;
        for (const auto& name : namesIn(folder))
            if (name.starts_with("prefs.json.damaged-")) setAside.push_back(folder / name);
        ASSERT_EQ(setAside.size(), 1u);
        // symlink_status looks at the link itself; status would follow it and report the device.
        EXPECT_EQ(fs::symlink_status(setAside[0]).type(), cases[i].kind);

        store.setInt("Coins", 90);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(PreferenceStore(folder).getInt("Coins"), 90);
    }
}

TEST_F(PreferenceStoreTest, ADamagedFileThatCannotBeSetAsideIsNeverReplaced) {
    fs::create_directories(folder);
    writeBytes(file(), "{\"Coins\": 12");
    // Refuses renames to any path containing this text while the object lives; the optional lets
    // the test lift the refusal halfway through.
    std::optional<FileCallFaults::FailingRenamesTo> refused(std::in_place, ".damaged-");
    PreferenceStore store(folder);
    // There is no backup here, so nothing can be recovered and the store starts empty.
    EXPECT_TRUE(store.values().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);

    store.setInt("Coins", 5);
    EXPECT_FALSE(store.flush());
    // Fails a second time without a second message: the two lines counted below are the warning
    // from loading and one error.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readBytes(file()), "{\"Coins\": 12");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, LogLevel::Error);

    refused.reset();
    // With renames working again, the same store moves the damaged file aside and then saves,
    // without being reopened.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(folder).getInt("Coins"), 5);
    std::vector<std::string> kept;
    for (const auto& name : namesIn(folder))
        if (name.starts_with("prefs.json.damaged-")) kept.push_back(readBytes(folder / name));
    EXPECT_EQ(kept, std::vector<std::string>{"{\"Coins\": 12"});
}

TEST_F(PreferenceStoreTest, WhatStandsBesideTheFileNeverStopsASave) {
    // Stands outside the store's folder. The planted links point here, so a write that followed
    // one would change this text.
    const fs::path victim = root / "victim.txt";
    auto plantLink = [victim](const fs::path& at) { fs::create_symlink(victim, at); };
    // Builds names shaped like prefs.json.tmp-<process>-<attempt>, the form this process uses for
    // its own temporary files.
    auto nextName = [](const fs::path& at, const char* suffix, int attempt) {
        const std::string name = "prefs.json" + std::string(suffix) + "-" + std::to_string(::getpid());
        return at / (name + "-" + std::to_string(attempt));
    };
    struct Obstacle {
        std::string name;
        std::function<void(const fs::path&)> place;
        // False where the obstacle makes keeping a backup impossible; the save must succeed even
        // so, with a single warning.
        bool backupKept;
    };
    const std::vector<Obstacle> obstacles = {
        {"a folder under the temporary file's plain name",
         [](const fs::path& at) { fs::create_directories(at / "prefs.json.tmp" / "inside"); }, true},
        {"a folder under the backup staging's plain name",
         [](const fs::path& at) { fs::create_directories(at / "prefs.json.bak.tmp" / "inside"); }, true},
        {"a folder in place of the backup",
         [](const fs::path& at) { fs::create_directories(at / "prefs.json.bak" / "inside"); }, false},
        // A planted link must not send the write through to what it points at.
        {"a link under the temporary file's plain name", [&](const fs::path& at) { plantLink(at / "prefs.json.tmp"); },
         true},
        {"links under the temporary names this process picks first",
         [&](const fs::path& at) {
             for (const int attempt : {1, 2}) {
                 plantLink(nextName(at, ".tmp", attempt));
                 plantLink(nextName(at, ".bak.tmp", attempt));
             }
         },
         true},
        {"a file system without hard links", [](const fs::path&) {}, true},
    };
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        const Obstacle& obstacle = obstacles[i];
        SCOPED_TRACE(obstacle.name);
        writeBytes(victim, "not the store's");
        folder = root / ("case" + std::to_string(i));
        // Declared outside the inner block so that hard links keep failing during the reopening
        // too.
        std::optional<FileCallFaults::NoHardLinks> noHardLinks;
        // This text has to match the table entry exactly; if they differ, the case runs without
        // its fault and still passes.
        if (obstacle.name == "a file system without hard links") noHardLinks.emplace();
        {
            PreferenceStore store(folder);
            store.setInt("Coins", 1);
            // A first save without the obstacle, so the later ones find a main file that should
            // become the backup.
            ASSERT_TRUE(store.flush());
            obstacle.place(folder);
            lines.clear();
            for (const std::int32_t coins : {2, 3}) {
                store.setInt("Coins", coins);
                EXPECT_TRUE(store.flush());
            }
            // Failing to keep a backup is said once, however many saves go without one.
            EXPECT_EQ(lines.size(), obstacle.backupKept ? 0u : 1u);
            for (const Line& line : lines) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
        }
        EXPECT_EQ(PreferenceStore(folder).getInt("Coins"), 3);
        if (obstacle.backupKept) {
            // The kept backups come from the same saves, so their bytes must equal those of the
            // first case. That case therefore has to stay one whose backup is kept.
            EXPECT_EQ(readBytes(folder / "prefs.json.bak"), readBytes(root / "case0" / "prefs.json.bak"));
        }
        EXPECT_EQ(readBytes(victim), "not the store's");
    }
}

TEST_F(PreferenceStoreTest, ASecondStoreOnTheFolderReadsButNeverWrites) {
    // An optional, so that ownership can be given up later in the test while the fixture lives on.
    std::optional<PreferenceStore> owner(std::in_place, folder);
    owner->setInt("Coins", 100);
    ASSERT_TRUE(owner->flush());
    const std::string saved = readBytes(file());
    {
        PreferenceStore second(folder);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("another instance"), std::string::npos) << lines[0].text;
        EXPECT_EQ(second.getInt("Coins"), 100);
        second.setInt("Coins", 7);
        EXPECT_FALSE(second.flush());
        // The refused change stays pending, so the destructor at the end of this block also has to
        // leave the file alone.
        EXPECT_TRUE(second.hasPendingChanges());
    }
    // Neither the failed flush nor the destructor adds to the one warning given on opening.
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(readBytes(file()), saved);
    // No backup or temporary file either: the owner has saved once and the second store left
    // nothing behind.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"prefs.json"});

    owner->setInt("Coins", 150);
    EXPECT_TRUE(owner->flush());
    owner.reset();
    // Once the owner is gone, the next store owns the folder.
    lines.clear();
    PreferenceStore next(folder);
    EXPECT_EQ(next.getInt("Coins"), 150);
    next.setInt("Coins", 160);
    EXPECT_TRUE(next.flush());
    EXPECT_TRUE(lines.empty());
}

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedOnceKeepsTheOldFileAndIsRetried) {
    struct Obstacle {
        std::string name;
        std::function<void(const fs::path&)> place;
        // Undoes what place did, so that the same store can try again.
        std::function<void(const fs::path&)> remove;
    };
    // Root ignores permissions, so these block the write by what stands in its way.
    const std::vector<Obstacle> obstacles = {
        {"a file in place of the data folder",
         [](const fs::path& at) {
             // Moves the folder with its content out of the way, so the saved file can be compared
             // once it is back.
             fs::rename(at, at.string() + ".moved");
             writeBytes(at, "not a folder");
         },
         [](const fs::path& at) {
             fs::remove(at);
             fs::rename(at.string() + ".moved", at);
         }},
    };
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        const Obstacle& obstacle = obstacles[i];
        SCOPED_TRACE(obstacle.name);
        folder = root / ("case" + std::to_string(i));
        PreferenceStore store(folder);
        store.setInt("Coins", 1);
        ASSERT_TRUE(store.flush());
        const std::string good = readBytes(file());
        lines.clear();

        store.setInt("Coins", 2);
        obstacle.place(folder);
        EXPECT_FALSE(store.flush());
        // Repeats the failure to show that one error line covers both attempts.
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.hasPendingChanges());
        // The unsaved value stays readable in memory after the failure.
        EXPECT_EQ(store.getInt("Coins"), 2);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);

        obstacle.remove(folder);
        EXPECT_EQ(readBytes(file()), good);
        EXPECT_EQ(namesIn(folder), std::vector<std::string>{"prefs.json"});
        EXPECT_TRUE(store.flush());
        EXPECT_FALSE(store.hasPendingChanges());
        ASSERT_EQ(lines.size(), 2u);
        // The first success after a reported failure is announced once, as information.
        EXPECT_EQ(lines[1].level, LogLevel::Info);
        EXPECT_EQ(PreferenceStore(folder).getInt("Coins"), 2);
    }
}

TEST_F(PreferenceStoreTest, DefaultFolderFollowsOverrideThenXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        std::optional<fs::path> override;
        fs::path expected;
    };
    // Each case drops one source of the previous ones. An empty XDG_DATA_HOME counts as not set,
    // and an override is used as it stands, without the added folder name.
    const std::vector<Case> cases = {
        {"/xdg", fs::path("/chosen"), "/chosen"},
        {"/xdg", std::nullopt, "/xdg/motoroam"},
        {"", std::nullopt, "/home/rider/.local/share/motoroam"},
        {std::nullopt, std::nullopt, "/home/rider/.local/share/motoroam"},
    };
    // Copies the value, because the pointer getenv returns may stop being valid once the variable
    // is changed.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        // Keeps a missing variable apart from an empty one, which the table above needs as well.
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    };
    const auto home = saved("HOME");
    const auto xdg = saved("XDG_DATA_HOME");
    ::setenv("HOME", "/home/rider", 1);
    for (const Case& c : cases) {
        restore("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(PreferenceStore::defaultFolder(c.override), c.expected);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the made-up
    // home.
    restore("HOME", home);
    restore("XDG_DATA_HOME", xdg);
}

// The durability test: a writer process is killed at random moments while it saves generation
// after generation; every time, a fresh load must see exactly one whole generation, never an older
// one than the writer reported saved.
constexpr int durabilityKeys = 20;

// At least 1800 characters, with the generation repeated throughout, so that a cut or mixed text
// cannot equal a whole one.
std::string generationText(std::int32_t generation) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "gen-" + std::to_string(generation) + " ";
    return text;
}

Values generationValues(std::int32_t generation) {
    Values values;
    // Generation 0 stands for a folder in which nothing was saved yet, and matches the 0 that
    // getInt gives for a missing key.
    if (generation == 0) return values;
    for (int k = 0; k < durabilityKeys; ++k) values.emplace("k" + std::to_string(k), generation);
    values.emplace("text", generationText(generation));
    return values;
}

// Runs in the forked child: no test macros, and it leaves only by _exit or by being killed.
[[noreturn]] void writeGenerationsUntilKilled(const fs::path& folder, int reportFd) {
    // Opened in the child, after the parent's store of the previous round is gone, so this process
    // owns the folder.
    PreferenceStore store(folder);
    // Carries on from what is on disk: an empty folder starts at 1, and one holding generation 7
    // goes on with 8.
    for (std::int32_t generation = store.getInt("k0") + 1;; ++generation) {
        for (int k = 0; k < durabilityKeys; ++k) store.setInt("k" + std::to_string(k), generation);
        store.setString("text", generationText(generation));
        if (!store.flush()) ::_exit(1);
        // Sent only after flush() has succeeded, so a number in the pipe means that generation was
        // saved. The exit codes 1 and 2 tell a failed save from a failed report.
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation) ::_exit(2);
    }
}

// The last generation the writer reported saved, or `fallback` if it reported none.
std::int32_t lastReported(int readFd, std::int32_t fallback) {
    // Collects everything up to the end of the pipe, which comes only when no process holds the
    // write end any more.
    std::string bytes;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(readFd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(count));
    std::int32_t generation = fallback;
    if (bytes.size() >= sizeof generation) {
        // Finds the last whole number: 12 bytes hold three, so the copy starts at (12 / 4 - 1) * 4
        // = 8. memcpy is used because the buffer need not be aligned for an integer.
        std::memcpy(&generation, bytes.data() + (bytes.size() / sizeof generation - 1) * sizeof generation,
                    sizeof generation);
    }
    return generation;
}

TEST_F(PreferenceStoreTest, AKillAtAnyMomentOfAFlushLeavesOneWholeGeneration) {
    // A fixed seed repeats the same delays on every run, although the moment the kill lands still
    // depends on scheduling.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    // Carries the loaded generation from round to round, as the lower bound when a writer is
    // killed before its first report.
    std::int32_t loaded = 0;
    for (int round = 0; round < 300 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(report[0]);
            // Does not return, so the child cannot fall through into the parent's checks.
            writeGenerationsUntilKilled(folder, report[1]);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        // Waits until the writer is really gone, which releases the folder and closes its end of
        // the pipe; both are needed before the steps below.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // A writer that ended by itself had a failed save or report, which would make the rest of
        // the round meaningless.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped with status " << status;
        const std::int32_t saved = lastReported(report[0], loaded);
        ::close(report[0]);

        // Destroyed at the end of the round, before the next fork, so the next writer can own the
        // folder.
        PreferenceStore store(folder);
        const std::int32_t generation = store.getInt("k0");
        // The first key tells which generation was loaded; every other key and the text must
        // belong to that same one.
        EXPECT_EQ(store.values(), generationValues(generation));
        // The generation in flight at the kill may or may not have landed; nothing older may show.
        EXPECT_TRUE(generation == saved || generation == saved + 1)
            << "loaded " << generation << ", writer had saved " << saved;
        // Silence also shows that the main file was readable and no backup had to step in.
        EXPECT_TRUE(lines.empty()) << lines.front().text;
        loaded = generation;
    }
    // Guards against a run in which every writer was killed before saving anything, which would
    // pass without testing a save.
    EXPECT_GT(loaded, 0);
    for (const auto& name : namesIn(folder)) EXPECT_FALSE(name.starts_with("prefs.json.damaged-")) << name;
}

} // namespace
} // namespace engine
