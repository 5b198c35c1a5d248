// The one reader of content files: typed fields with ranges and fallbacks, and faults that name
// the file, the entry and the field's path in one line.
#include "engine/content/ContentReader.h"
#include "engine/content/ContentFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using engine::ContentError;
using engine::ContentReader;

namespace {

// "huge" is too big for a 32-bit integer but fits a float, and "biggest" is the largest unsigned
// 64-bit value, which would turn into -1 if read as signed.
const nlohmann::json kDocument = nlohmann::json::parse(R"({
  "bikes": [{"name": "Scout 125", "mass": 220, "gears": [-10, 9, 6], "tint": "#1e88e580", "count": 3,
             "manual": true, "seat": [0, 0.8, -0.2], "spot": [4, 5]}],
  "huge": 10000000000000, "biggest": 18446744073709551615
})");

// The message of the fault `read` raises, or "no fault".
std::string faultOf(const std::function<void()>& read) {
    // Only content faults are caught. Another exception type escapes and fails the test, so it
    // cannot pass for a fault message.
    try {
        read();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no fault";
}

} // namespace

TEST(ContentReader, ReadsTypedFieldsInRangeAndFallsBackForAbsentOnes) {
    // The reader is held by value, so it stays usable after the temporary readers it was reached
    // through are gone.
    const ContentReader bike = ContentReader("bikes.json", kDocument)["bikes"].items().at(0);
    EXPECT_EQ(bike["name"].text(), "Scout 125");
    EXPECT_EQ(bike["mass"].number(50, 2000), 220.0f);
    EXPECT_EQ(bike["mass"].number(220, 220), 220.0f); // both ends belong to the range
    EXPECT_EQ(bike["count"].integer(0, 3), 3);
    EXPECT_TRUE(bike["manual"].boolean());
    EXPECT_EQ(bike["seat"].vec3(-1, 1), glm::vec3(0.0f, 0.8f, -0.2f));
    EXPECT_EQ(bike["spot"].vec2(), glm::vec2(4, 5));
    // The hex pairs 1e, 88, e5 and 80 are 30, 136, 229 and 128, each divided by 255; the last is
    // alpha.
    EXPECT_EQ(bike["tint"].color(), (engine::Color{30 / 255.0f, 136 / 255.0f, 229 / 255.0f, 128 / 255.0f}));
    // Keys come back in alphabetical order, not in the order of the document, because
    // nlohmann::json keeps objects sorted.
    EXPECT_EQ(bike.keys(),
              (std::vector<std::string>{"count", "gears", "manual", "mass", "name", "seat", "spot", "tint"}));
    EXPECT_EQ(bike["gears"].items().size(), 3u);

    EXPECT_FALSE(bike.has("wheelbase"));
    EXPECT_EQ(bike.number("wheelbase", 1.4f), 1.4f);
    EXPECT_EQ(bike.number("wheelbase", 1.4f, 1.0f, 2.0f), 1.4f);
    // A field that is present wins over the fallback.
    EXPECT_EQ(bike.number("mass", 0.0f, 50, 2000), 220.0f);
    EXPECT_EQ(bike.integer("doors", 2), 2);
    EXPECT_EQ(bike.integer("count", 0, 1, 5), 3);
    EXPECT_FALSE(bike.boolean("lights", false));
    EXPECT_TRUE(bike.boolean("manual", false));
}

TEST(ContentReader, AFaultNamesTheFileTheEntryAndTheFieldPath) {
    const ContentReader file("bikes.json", kDocument);
    // Naming an entry restarts the path there: faults below say "mass" after the entry's name,
    // where a reader without one would say "bikes[0].mass".
    const ContentReader bike = file["bikes"].items().at(0).entry("bike \"Scout 125\"");
    const std::string in = "content/bikes.json: bike \"Scout 125\": ";
    struct Case {
        std::function<void()> read;
        std::string message;
    };
    // A range fault quotes the value and both bounds, while a type fault states the form wanted. A
    // fallback stands in only for an absent field: "mass" with a fallback of 1 still faults when
    // 220 is outside 0.5..2.5. The lambdas capture the readers by reference and run while those
    // are in scope.
    const Case cases[] = {
        {[&] { bike["mass"].number(50, 200); }, in + "mass: 220 is out of range 50..200"},
        {[&] { bike["gears"].items()[0].number(0, 50); }, in + "gears[0]: -10 is out of range 0..50"},
        {[&] { bike["count"].integer(4, 10); }, in + "count: 3 is out of range 4..10"},
        {[&] { bike.number("mass", 1.0f, 0.5f, 2.5f); }, in + "mass: 220 is out of range 0.5..2.5"},
        {[&] { bike.integer("count", 1, -2, 2); }, in + "count: 3 is out of range -2..2"},
        {[&] { bike["seat"].vec3(0, 1); }, in + "seat: [0,0.8,-0.2] is out of range 0..1"},
        {[&] { bike["wheels"]; }, in + "wheels is missing"},
        {[&] { bike["name"].number(); }, in + "name must be a number"},
        {[&] { bike["seat"].items()[1].integer(); }, in + "seat[1] must be a whole number"},
        {[&] { bike["spot"].vec3(); }, in + "spot must be [x, y, z]"},
        {[&] { bike["name"].color(); }, in + "name must be a colour #RRGGBB or #RRGGBBAA"},
        {[&] { bike["manual"].text(); }, in + "manual must be text"},
        {[&] { bike["count"].boolean(); }, in + "count must be true or false"},
        {[&] { bike["name"].items(); }, in + "name must be a list"},
        {[&] { bike["name"]["first"]; }, in + "name must be an object"},
        {[&] { bike.fail("is spoken for"); }, in + "the entry is spoken for"},
        // Outside an entry the path starts at the file; numbers too big for the type are out of range.
        {[&] { file["bikes"].items()[0]["name"].fail("is taken"); }, "content/bikes.json: bikes[0].name is taken"},
        {[&] { file["huge"].integer(); },
         "content/bikes.json: huge: 10000000000000 is out of range -2147483648..2147483647"},
        {[&] { file["biggest"].integer(0, 10); },
         "content/bikes.json: biggest: 18446744073709551615 is out of range 0..10"},
        {[&] { file["huge"].number(); }, "no fault"},
        {[&] { file["bikes"].number("mass", 0.0f); }, "no fault"}, // a list has no fields to fall back from
        {[&] { file.fail("is empty"); }, "content/bikes.json: the file is empty"},
    };
    for (const Case& c : cases) EXPECT_EQ(faultOf(c.read), c.message);

    try {
        bike["mass"].number(50, 200);
        // Reached only if the read raises nothing; without it the test would pass with the checks
        // in the handler never run.
        ADD_FAILURE() << "no fault";
    } catch (const ContentError& error) {
        // The error also carries its parts separately, and the file name here lacks the "content/"
        // that the message puts in front.
        EXPECT_EQ(error.file(), "bikes.json");
        EXPECT_EQ(error.entry(), "bike \"Scout 125\"");
    }
}

TEST(ContentReader, LoadsFromTheContentFolderAndNamesAFileItCannotRead) {
    // The content folder is shared by the whole process, so it is saved here and put back at the
    // end. The checks between use EXPECT, which carries on after a failure, so the last line is
    // still reached.
    const std::filesystem::path original = engine::ContentFile::folder();
    TempFolder folder("motoroam-content");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(folder.path() / "good.json") << R"({"speed": 12})";
    std::ofstream(folder.path() / "broken.json") << R"({"speed": )";
    engine::ContentFile::setFolder(folder.path());
    EXPECT_EQ(ContentReader::load("good.json")["speed"].number(0, 20), 12.0f);
    const std::string broken = faultOf([] { ContentReader::load("broken.json"); });
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The remaining text comes from the JSON parser and is checked only for "parse error".
    EXPECT_EQ(broken.rfind("content/broken.json: ", 0), 0u) << broken;
    EXPECT_NE(broken.find("parse error"), std::string::npos) << broken;
    EXPECT_EQ(faultOf([] { ContentReader::load("gone.json"); }),
              "content/gone.json: cannot be read from " + (folder.path() / "gone.json").string());
    engine::ContentFile::setFolder(original);
}
