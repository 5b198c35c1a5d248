/*
 * Checks how JSON text is read when it holds huge numbers, repeated keys, deep nesting or errors.
 * Most tests go through parsedText(), which parses and writes the value out again, so one string
 * comparison covers both structure and number form.
 */
#include "engine/prefs/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using JsonText::TooDeep;

// A failed parse becomes the bare word nothing. No parsed value can dump to that, since a JSON
// string would keep its quotes.
std::string parsedText(const std::string& text, std::size_t maxDepth = 8, TooDeep tooDeep = TooDeep::Fails) {
    const auto parsed = JsonText::parse(text, maxDepth, tooDeep);
    return parsed ? parsed->dump() : "nothing";
}

TEST(JsonText, NumbersBeyondADoubleStopAtTheLargestOneAndNothingElseChanges) {
    // Too large for a double by itself, but with e-5000 behind it about 1, so the exponent has to
    // be weighed before a number is cut to the largest double.
    const std::string nines(5000, '9');
    const struct {
        std::string text;
        std::string read;
    } cases[] = {
        {"[1e400, -1e400, 1E+999999999999999999999]",
         "[1.7976931348623157e+308,-1.7976931348623157e+308,1.7976931348623157e+308]"},
        {"[" + nines + ", -" + nines + ".5, " + nines + "e-5000]",
         "[1.7976931348623157e+308,-1.7976931348623157e+308,1.0]"},
        // Too small for a double is zero, as the parser reads it anyway.
        {"[1e-400, 0." + std::string(400, '0') + "1, -0.0e400]", "[0.0,0.0,-0.0]"},
        {"[0, -12, 3.25, 1.5e300, 18446744073709551615]", "[0,-12,3.25,1.5e+300,18446744073709551615]"},
        // Inside strings, digits are text, escaped quotes included.
        {R"({"1e400": "1e400", "a\"1e400": "\\\"1e400"})", R"({"1e400":"1e400","a\"1e400":"\\\"1e400"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(parsedText(c.text), c.read) << c.text.substr(0, 80);
}

TEST(JsonText, KeysKeepTheirOrderAndRepeats) {
    const auto parsed = JsonText::parse(R"({"b": 1, "a": {"z": [], "y": null}, "b": 3})", 8, TooDeep::Fails);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), R"({"b":1,"a":{"z":[],"y":null},"b":3})");
    // With a repeated key, lookup finds the first of the two.
    EXPECT_EQ(parsed->at("b"), 1);
}

TEST(JsonText, TooDeepFailsTheTextOrReadsAsNull) {
    // Five levels deep: the outer object, three arrays and the object holding "b". A limit of 4
    // therefore cuts off just that object, and a limit of 3 the innermost array.
    const std::string deep = R"({"a": [[[1, {"b": 2}]], 3], "c": {"d": {}}})";
    EXPECT_EQ(parsedText(deep, 5), R"({"a":[[[1,{"b":2}]],3],"c":{"d":{}}})");
    EXPECT_EQ(parsedText(deep, 4), "nothing");
    EXPECT_EQ(parsedText(deep, 4, TooDeep::ReadsAsNull), R"({"a":[[[1,null]],3],"c":{"d":{}}})");
    EXPECT_EQ(parsedText(deep, 3, TooDeep::ReadsAsNull), R"({"a":[[null],3],"c":{"d":{}}})");
    EXPECT_EQ(parsedText(deep, 0, TooDeep::ReadsAsNull), "null");

    const std::string fiftyThousand =
        R"({"kept": 5, "deep": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // The outer object takes one of the 32 levels, leaving 31 brackets before the null.
    EXPECT_EQ(parsedText(fiftyThousand, 32, TooDeep::ReadsAsNull),
              R"({"kept":5,"deep":)" + std::string(31, '[') + "null" + std::string(31, ']') + "}");
    EXPECT_EQ(parsedText(fiftyThousand, 32), "nothing");
}

TEST(JsonText, TextThatIsNotOneValueIsNothing) {
    // The last text shows that cutting an oversized number down does not hide the missing bracket.
    for (const char* text : {"", "{", "[1,]", "1 2", "{\"a\" 1}", "nul", "\"open", "[1e400"})
        EXPECT_EQ(parsedText(text), "nothing") << text;
}

} // namespace
} // namespace engine
