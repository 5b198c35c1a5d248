// Replacing a file durably: the new text in place and nothing beside it; a folder that is not
// there is a problem named, and nothing is written; the names a write uses on its way are known.
#include "engine/prefs/DurableFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::DurableFile;

namespace {

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened also reads
// as empty, which is why the test counts the folder's entries as well.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(DurableFile, ReplaceLeavesTheNewTextAndNothingBesideIt) {
    TempFolder temp("motoroam-durable");
    const fs::path file = temp.path() / "kept.json";
    std::vector<std::string> texts{"first", "", "last"};
    // Goes in after the empty text, so the order is short, empty, long, short. The last
    // replacement would show any tail left over from the 100000 characters.
    texts.insert(texts.begin() + 2, std::string(100000, 'x'));
    for (const std::string& text : texts) {
        EXPECT_EQ(DurableFile::replace(file, text), "");
        EXPECT_EQ(contents(file), text);
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);
    }
}

TEST(DurableFile, AMissingFolderIsAProblemNamedAndNothingIsWritten) {
    TempFolder temp("motoroam-durable");
    const fs::path file = temp.path() / "not" / "there" / "kept.json";
    const std::string problem = DurableFile::replace(file, "text");
    EXPECT_NE(problem.find((temp.path() / "not" / "there").string()), std::string::npos) << problem;
    // Looks at the topmost missing folder, so creating even part of the path would fail.
    EXPECT_FALSE(fs::exists(temp.path() / "not"));
}

TEST(DurableFile, KnowsTheNamesAWriteUsesOnItsWay) {
    const fs::path file = "/data/ghosts/TimeTrial-0.json";
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {{"TimeTrial-0.json.tmp-123-1", true},  {"TimeTrial-0.json.tmp-9-1000", true},
                 {"TimeTrial-0.json", false},           {"TimeTrial-0.json.tmp", false},
                 {"TimeTrial-1.json.tmp-123-1", false}, {"TimeTrial-0.json.bak", false}};
    // A match needs this file's own name, then ".tmp-" and two numbers; a bare ".tmp" or another
    // file's number is refused.
    for (const auto& c : cases) EXPECT_EQ(DurableFile::isTemporaryOf(file, c.name), c.temporary) << c.name;
    // Ties the two functions together: a name that freeName() makes must be one isTemporaryOf()
    // recognises.
    EXPECT_TRUE(DurableFile::isTemporaryOf(file, DurableFile::freeName(file.string() + ".tmp", 7).filename().string()));
}
