/*
 * Checks input scripts from text to effect: parsing into timed events, playing them into an Input
 * or the caller's handlers, and loading them from disk. Parsing and loading return either a script
 * or an error message, so each test first asks which one it holds. play() takes the current script
 * time and delivers what has come due since the last call; the input it queues shows only after
 * the next beginFrame(). A last test covers the easing of the default keyboard axes.
 */
#include "engine/input/ScriptedInput.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using engine::ScriptedInput;

TEST(ScriptedInput, ReadsEveryVerbAndPlaysThemInTimeOrder) {
    auto parsed = ScriptedInput::parse("# a ride\n"
                                       "0.5  key W down            # throttle\n"
                                       "0.1  key Left Shift down\n"
                                       "1.0  axis Horizontal -1\n"
                                       "2.0  button Jump down\n"
                                       "3.0  click EnterTrafficMode\n"
                                       "3.5  touch 0 960 540 down\n"
                                       "4.0  accel 0.3 0 0\n"
                                       "4.5  spawn 10,0.5,-20,90\n"
                                       "4.6  spawn 1,2,3\n"
                                       "9.0  quit\n");
    // The message is read only when the check fails, which is when the variant holds the error
    // string.
    ASSERT_TRUE(std::holds_alternative<ScriptedInput>(parsed)) << std::get<std::string>(parsed);
    auto& script = std::get<ScriptedInput>(parsed);
    // Ten verbs; the comment line yields no event, and the trailing remark after the first key is
    // dropped.
    ASSERT_EQ(script.events().size(), 10u);
    // Events are sorted by time: the 0.1 s line was written second but comes first. Its key name
    // contains a space, so the name runs up to the final "down".
    EXPECT_EQ(script.events()[0].name, "Left Shift");

    engine::Input input;
    std::vector<std::string> clicks;
    bool quit = false;
    std::vector<glm::vec4> spawns;
    // In order: click, quit, spawn and the ads answer, which is left empty because this script has
    // no such line.
    ScriptedInput::Handlers handlers{[&](const std::string& name) { clicks.push_back(name); },
                                     [&] { quit = true; },
                                     [&](const glm::vec3& at, float yaw) { spawns.emplace_back(at, yaw); },
                                     {}};
    // The limit is inclusive, so the event at exactly 0.5 is delivered along with the one at 0.1.
    script.play(0.5, input, handlers);
    input.beginFrame(0.02f);
    EXPECT_TRUE(input.getKey("w"));
    EXPECT_TRUE(input.getKeyDown("W"));
    EXPECT_TRUE(input.getKey("left shift"));
    // Delivers only what lies after 0.5 and up to 5.0. W is not pressed a second time, so it is
    // held but no longer newly down.
    script.play(5.0, input, handlers);
    input.beginFrame(0.02f);
    EXPECT_FALSE(input.getKeyDown("W"));
    // A scripted axis takes its value at once; keyboard easing would have reached only -0.06 in a
    // frame of 0.02 s.
    EXPECT_EQ(input.getAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_EQ(clicks, std::vector<std::string>{"EnterTrafficMode"});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, glm::vec2(960, 540));
    EXPECT_FLOAT_EQ(input.acceleration().x, 0.3f);
    EXPECT_EQ(spawns, (std::vector<glm::vec4>{{10, 0.5f, -20, 90}, {1, 2, 3, 0}})); // the yaw is 0 unless given
    EXPECT_FALSE(quit);
    script.play(9.0, input, handlers);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(script.finished());
}

TEST(ScriptedInput, NamesTheLineThatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.0 key W\n", "line 1: key needs NAME down|up"},
        {"\nabc key W down\n", "line 2: bad time 'abc'"},
        {"1.0 jump\n", "line 1: unknown verb 'jump'"},
        {"1.0 touch 0 1 down\n", "line 1: touch needs ID X Y down|move|up"},
        {"1.0 touch 1e30 5 5 down\n", "line 1: touch ID must be a whole number from 0 to 31"},
        {"1.0 touch -1 5 5 down\n", "line 1: touch ID must be a whole number from 0 to 31"},
        {"1.0 touch 0.5 5 5 down\n", "line 1: touch ID must be a whole number from 0 to 31"},
        {"-1 quit\n", "line 1: bad time '-1'"},
        {"2.0\n", "line 1: missing verb"},
        {"1.0 spawn 1,2\n", "line 1: spawn needs X,Y,Z[,YAW]"},
        {"1.0 spawn 1,2,x\n", "line 1: spawn needs X,Y,Z[,YAW]"},
        {"1.0 spawn 1, 2, 3\n", "line 1: spawn needs X,Y,Z[,YAW]"},
        {"1.0 ads\n", "line 1: ads needs ready|none|fail|skip"},
        {"1.0 ads later\n", "line 1: ads needs ready|none|fail|skip"},
        {"1.0 ads ready now\n", "line 1: ads needs ready|none|fail|skip"},
    };
    for (const auto& [text, message] : cases) {
        auto parsed = ScriptedInput::parse(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << text;
        EXPECT_EQ(std::get<std::string>(parsed), message);
    }
}

TEST(ScriptedInput, HandsTheVideoAnswersToTheCallerInTimeOrder) {
    auto parsed = ScriptedInput::parse("2.0 ads skip\n1.0 ads none\n3.0 ads ready\n4.0 ads fail\n");
    ASSERT_TRUE(std::holds_alternative<ScriptedInput>(parsed)) << std::get<std::string>(parsed);
    auto& script = std::get<ScriptedInput>(parsed);
    engine::Input input;
    std::vector<std::string> answers;
    ScriptedInput::Handlers handlers;
    handlers.ads = [&](const std::string& answer) { answers.push_back(answer); };
    // Playing up to 3.0 hands over three answers in time order, not in the order written, and
    // leaves the one at 4.0 waiting.
    script.play(3.0, input, handlers);
    EXPECT_EQ(answers, (std::vector<std::string>{"none", "skip", "ready"}));
    // The event is used up even without a handler; otherwise the script could not finish.
    script.play(4.0, input, {}); // nobody to hand it to: nothing happens
    EXPECT_TRUE(script.finished());
}

TEST(ScriptedInput, LoadsOnlyARegularFileOfBoundedSize) {
    namespace fs = std::filesystem;
    TempFolder folder("motoroam-script");
    const fs::path script = folder.path() / "ride.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load() reads it.
    std::ofstream(script) << "0.5 key W down\n9.0 quit\n";
    const auto loaded = ScriptedInput::load(script.string());
    ASSERT_TRUE(std::holds_alternative<ScriptedInput>(loaded)) << std::get<std::string>(loaded);
    EXPECT_EQ(std::get<ScriptedInput>(loaded).events().size(), 2u);

    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Sparse: as large as it says, without taking the room.
    const fs::path huge = folder.path() / "huge.txt";
    std::ofstream(huge) << "0.5 key W down\n";
    // One byte over the limit, and the first line is a valid command, so size is the reason left
    // for refusing it.
    fs::resize_file(huge, ScriptedInput::maxFileBytes + 1);
    // Each path fails for its own reason. The device and the pipe are the ones where simply
    // reading on would be costly: /dev/zero never ends, and opening a pipe for reading blocks
    // until something writes to it.
    const struct {
        fs::path path;
        const char* reason;
    } refused[] = {
        {folder.path() / "missing.txt", "No such file"},
        {folder.path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {pipe, "not a regular file"}, // opening it must not wait for a writer
        {huge, "larger than"},
    };
    for (const auto& c : refused) {
        const auto result = ScriptedInput::load(c.path.string());
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.path;
        const std::string& message = std::get<std::string>(result);
        // The message has to name the path and the cause, and stay on one line.
        EXPECT_NE(message.find(c.path.string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(Input, KeyboardAxesEaseInAndOut) {
    engine::Input input;
    input.queueKey("D", true);
    input.beginFrame(0.1f);
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 1.0f);
    // The axis gains 0.3 a frame, from 0.3 to 0.6 to 0.9, and then stops at 1, so the remaining
    // frames must not push it further.
    for (int i = 0; i < 5; ++i) input.beginFrame(0.1f);
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);
    input.queueKey("D", false);
    input.queueKey("A", true); // reversing snaps through zero
    input.beginFrame(0.1f);
    // Easing back from 1 would give 0.7 here; dropping to zero first and then moving 0.3 gives
    // -0.3.
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.3f, 1e-5f);
}
