/*
 * Turns a run into one line of JSON and back, and keeps that text in a file. Writing goes through
 * the text form and then replaces the file; reading limits the size, parses, and hands the JSON to
 * readers that fill one run step by step. Each reader returns a problem text, empty for success,
 * and the first problem discards the whole run, so a caller does not get a half-filled one.
 */
#include "game/ghost/GhostFile.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonText.h"

#include <climits>
#include <cmath>
#include <system_error>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The text written here nests three levels deep: the object, the list of splits, one split's pair.
constexpr std::size_t kMaxNesting = 4;
constexpr std::size_t kNumbersPerPose = 7; // position x, y, z; rotation w, x, y, z
constexpr double kPositionStep = 1e-3;     // a millimetre
constexpr double kRotationStep = 1e-5;
constexpr float kUnitTolerance = 0.01f; // how far from unit length a stored rotation may be

// Rounds to a whole number of steps: 1.23456 at a step of 0.001 is 1235 steps, so 1.235.
double rounded(float value, double step) { return std::round(static_cast<double>(value) / step) * step; }

std::optional<float> finite(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return static_cast<float>(number);
}

std::string readPoses(const Json& numbers, GhostRun& run) {
    // The list is flat, so its length must be a multiple of seven: 14 numbers are two poses, 15
    // are refused.
    if (!numbers.is_array() || numbers.empty() || numbers.size() % kNumbersPerPose != 0)
        return "\"poses\" is not a list of poses";
    if (numbers.size() / kNumbersPerPose > GhostRun::kMaxSamples) return "more poses than a ghost keeps";
    float values[kNumbersPerPose];
    for (std::size_t at = 0; at < numbers.size(); at += kNumbersPerPose) {
        for (std::size_t i = 0; i < kNumbersPerPose; ++i) {
            const std::optional<float> value = finite(numbers[at + i]);
            if (!value) return "a pose holds something other than a number";
            values[i] = *value;
        }
        const glm::quat rotation(values[3], values[4], values[5], values[6]);
        // Rounding on writing leaves the length slightly off one, so 0.995 passes and is
        // normalized below, while 0.98 is refused.
        if (std::abs(glm::length(rotation) - 1.0f) > kUnitTolerance) return "a pose's rotation is not a rotation";
        run.samples.push_back({{values[0], values[1], values[2]}, glm::normalize(rotation)});
    }
    return {};
}

std::string readSplits(const Json& splits, GhostRun& run) {
    if (!splits.is_array()) return "\"splits\" is not a list";
    for (const Json& split : splits) {
        if (!split.is_array() || split.size() != 2 || !split[0].is_number_integer())
            return "a split is not [progress, time]";
        const std::optional<float> time = finite(split[1]);
        // Compares with the run's time, which must therefore be read before the splits. In a run
        // of 60 seconds a split at 60 passes and one at 60.5 does not.
        if (!time || *time < 0.0f || *time > run.time) return "a split's time lies outside the run";
        run.splits.push_back({split[0].get<std::int32_t>(), *time});
    }
    return {};
}

std::string readRun(const Json& json, GhostRun& run) {
    if (!json.is_object()) return "not a JSON object";
    // A missing key yields null, which differs from the number and fails like a wrong version. The
    // object check has to come first, because value() throws on anything else.
    if (json.value("version", Json()) != GhostFile::kVersion)
        return "not a version " + std::to_string(GhostFile::kVersion) + " ghost";
    if (json.value("rate", Json()) != GhostRun::kSamplesPerSecond) return "recorded at another rate";
    const Json bike = json.value("bike", Json());
    // Compared as 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative index.
    if (!bike.is_number_integer() || bike.get<std::int64_t>() < 0 || bike.get<std::int64_t>() > INT32_MAX)
        return "\"bike\" is not a bike's index";
    run.bikeIndex = bike.get<std::int32_t>();
    const std::optional<float> time = finite(json.value("time", Json()));
    if (!time || *time <= 0.0f) return "\"time\" is not a run's time";
    run.time = *time;
    if (std::string problem = readPoses(json.value("poses", Json()), run); !problem.empty()) return problem;
    return readSplits(json.value("splits", Json()), run);
}

// Temporary files of an earlier write of `file` that was stopped half-way.
void removeLeftovers(const fs::path& file) {
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // an exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error))
        if (engine::DurableFile::isTemporaryOf(file, entry.path().filename().string()) && !entry.is_directory(error))
            fs::remove(entry.path(), error);
}

} // namespace

std::string GhostFile::ToText(const GhostRun& run) {
    Json poses = Json::array();
    for (const GhostPose& pose : run.samples) {
        for (int i = 0; i < 3; ++i) poses.push_back(rounded(pose.position[i], kPositionStep));
        // The real part goes first, the order in which readPoses takes the numbers back.
        for (float part : {pose.rotation.w, pose.rotation.x, pose.rotation.y, pose.rotation.z})
            poses.push_back(rounded(part, kRotationStep));
    }
    Json splits = Json::array();
    // Times stay unrounded, unlike poses, so a split at the very end of the run does not read back
    // as later than the run's time.
    for (const GhostRun::Split& split : run.splits) splits.push_back({split.progress, split.time});
    const Json json = {{"version", kVersion},   {"rate", GhostRun::kSamplesPerSecond},
                       {"bike", run.bikeIndex}, {"time", run.time},
                       {"splits", splits},      {"poses", poses}};
    return json.dump() + "\n";
}

std::optional<GhostRun> GhostFile::FromText(const std::string& text, std::string& problem) {
    const std::optional<Json> json = engine::JsonText::parse(text, kMaxNesting, engine::JsonText::TooDeep::Fails);
    GhostRun run;
    problem = json ? readRun(*json, run) : "not valid JSON";
    if (!problem.empty()) return std::nullopt;
    return run;
}

std::optional<GhostRun> GhostFile::Read(const fs::path& file) {
    const engine::RegularFile read = engine::RegularFile::read(file, kMaxFileBytes);
    // No file is an ordinary case and passes without a warning; a file that exists but cannot be
    // used is logged below.
    if (!read.exists) return std::nullopt;
    std::string problem = read.problem;
    std::optional<GhostRun> run;
    if (problem.empty()) run = FromText(read.text, problem);
    if (!run)
        engine::Log::warning("ghost: " + file.string() + " cannot be used (" + problem +
                             "); racing without a ghost until the next win replaces it");
    return run;
}

bool GhostFile::Write(const fs::path& file, const GhostRun& run) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::string problem = error ? "cannot create " + file.parent_path().string() + ": " + error.message() : "";
    if (problem.empty()) {
        // Runs once the folder is known to exist, and before the new write begins.
        removeLeftovers(file);
        problem = engine::DurableFile::replace(file, ToText(run));
    }
    if (!problem.empty()) engine::Log::error("ghost: cannot keep the best run: " + problem);
    return problem.empty();
}
