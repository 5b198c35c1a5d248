#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <string_view>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, PreferenceStore::Value>;

// Call right after the failing system call, before anything can change errno.
std::string describeError(std::string_view action, const fs::path& path) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(errno);
}

// Whole numbers are integer values however they are written; out-of-range ones are clamped.
std::optional<std::int32_t> wholeNumber(const nlohmann::json& value) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        return static_cast<std::int32_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), highest));
    }
    if (value.is_number_integer()) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value.get<std::int64_t>(), lowest, highest));
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::trunc(number) != number) return std::nullopt;
        return static_cast<std::int32_t>(std::clamp<double>(number, lowest, highest));
    }
    return std::nullopt;
}

// Returns what is wrong with the text as a store; values of other types are skipped, not faults.
std::string parseValues(const std::string& text, Values& values) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return "not valid JSON";
    if (!json.is_object()) return "not a JSON object";
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (const auto number = wholeNumber(value)) {
            values.emplace(key, *number);
        }
    }
    return {};
}

// What reading one store file gave: `problem` is empty when it exists and holds a good store.
struct StoreFile {
    bool exists = false;
    std::string problem;
    Values values;
};

StoreFile readStoreFile(const fs::path& path) {
    StoreFile result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.exists = errno != ENOENT;
        if (result.exists) result.problem = describeError("cannot open", path);
        return result;
    }
    result.exists = true;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) result.problem = describeError("cannot read", path);
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (result.problem.empty()) result.problem = parseValues(text, result.values);
    return result;
}

std::string serialize(const Values& values) {
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        std::visit([&json, &key](const auto& stored) { json[key] = stored; }, value);
    }
    // Bytes that are not UTF-8 are written as U+FFFD rather than failing the save.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Creates or truncates `path`, writes `text` and waits until it is on the disk.
std::string writeDurably(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return describeError("cannot create", path);
    std::string problem;
    while (!text.empty() && problem.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count > 0) text.remove_prefix(static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR) problem = describeError("cannot write", path);
    }
    if (problem.empty() && ::fsync(fd) != 0) problem = describeError("cannot sync", path);
    if (::close(fd) != 0 && problem.empty()) problem = describeError("cannot close", path);
    return problem;
}

std::string syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return describeError("cannot open", folder);
    std::string problem;
    if (::fsync(fd) != 0) problem = describeError("cannot sync", folder);
    ::close(fd);
    return problem;
}

// Makes `backup` a second name of the current `file`. The link is made under a staging name and
// renamed in, so the backup is never missing or partial; without a current file there is nothing to keep.
std::string refreshBackup(const fs::path& file, const fs::path& backup) {
    const fs::path staging = backup.string() + ".tmp";
    if (::unlink(staging.c_str()) != 0 && errno != ENOENT) return describeError("cannot remove", staging);
    if (::link(file.c_str(), staging.c_str()) != 0) {
        return errno == ENOENT ? std::string() : describeError("cannot link", staging);
    }
    if (::rename(staging.c_str(), backup.c_str()) != 0) {
        std::string problem = describeError("cannot rename to", backup);
        ::unlink(staging.c_str());
        return problem;
    }
    return {};
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / "prefs.json") {
    load();
}

PreferenceStore::~PreferenceStore() {
    flush();
}

bool PreferenceStore::hasKey(const std::string& key) const { return values_.contains(key); }

std::int32_t PreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* number = std::get_if<std::int32_t>(&found->second);
    return number ? *number : fallback;
}

std::string PreferenceStore::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

void PreferenceStore::setInt(const std::string& key, std::int32_t value) { set(key, value); }

void PreferenceStore::setString(const std::string& key, const std::string& value) { set(key, value); }

// Setting what is already stored is no change, so callers may set every frame without writing every frame.
void PreferenceStore::set(const std::string& key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end() && found->second == value) return;
    values_.insert_or_assign(key, std::move(value));
    dirty_ = true;
}

void PreferenceStore::deleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void PreferenceStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    std::string problem;
    try {
        problem = writeFile();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    if (!problem.empty()) {
        // One line when saving starts to fail, not one every frame it keeps failing.
        if (!lastFlushFailed_) Log::error("preferences: cannot save, will retry: " + problem);
        lastFlushFailed_ = true;
        return false;
    }
    if (lastFlushFailed_) Log::info("preferences: saved to " + file_.string() + " again");
    lastFlushFailed_ = false;
    dirty_ = false;
    return true;
}

fs::path PreferenceStore::defaultFolder(const std::optional<fs::path>& override) {
    if (override) return *override;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "motoroam";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : ".";
    }
    return fs::path(home) / ".local" / "share" / "motoroam";
}

void PreferenceStore::load() {
    StoreFile main = readStoreFile(file_);
    if (main.exists && main.problem.empty()) {
        values_ = std::move(main.values);
        return;
    }
    const fs::path backupPath = sibling(".bak");
    StoreFile backup = readStoreFile(backupPath);
    const bool useBackup = backup.exists && backup.problem.empty();
    if (useBackup) values_ = std::move(backup.values);
    // Whatever was recovered is written back as the main file at the next flush.
    dirty_ = useBackup || main.exists;
    std::string source = "a fresh store";
    if (useBackup) source = backupPath.string();
    if (backup.exists && !useBackup) source += " (" + backupPath.string() + " is unusable too: " + backup.problem + ")";

    if (!main.exists) {
        if (useBackup) Log::info("preferences: " + file_.string() + " is missing; using " + source);
        return;
    }
    fs::path setAsideAs;
    const std::string problem = setAsideDamagedFile(setAsideAs);
    damagedFileInPlace_ = !problem.empty();
    const std::string kept = damagedFileInPlace_ ? "could not be set aside (" + problem + ")"
                                                 : "set aside as " + setAsideAs.string();
    Log::warning("preferences: " + file_.string() + " is damaged (" + main.problem + "), " + kept + "; using " +
                 source);
}

std::string PreferenceStore::setAsideDamagedFile(fs::path& setAsideAs) const {
    const std::string base = file_.string() + ".damaged-" + timestamp();
    for (int attempt = 1;; ++attempt) {
        setAsideAs = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // Unlike rename, link never replaces an existing name, so an earlier damaged file survives.
        if (::link(file_.c_str(), setAsideAs.c_str()) == 0) break;
        if (errno != EEXIST) return describeError("cannot link to", setAsideAs);
    }
    // The bytes are safe under the new name even if the old one lingers; the next write replaces it.
    ::unlink(file_.c_str());
    return {};
}

std::string PreferenceStore::writeFile() {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return "cannot create " + folder_.string() + ": " + error.message();
    if (damagedFileInPlace_ && ::access(file_.c_str(), F_OK) == 0) {
        fs::path setAsideAs;
        if (std::string problem = setAsideDamagedFile(setAsideAs); !problem.empty()) return problem;
        Log::info("preferences: damaged " + file_.string() + " set aside as " + setAsideAs.string());
    }
    damagedFileInPlace_ = false;
    // A crash at any step leaves the old file or the new one in place, each complete, and the
    // backup still names a complete older one.
    const fs::path temp = sibling(".tmp");
    std::string problem = writeDurably(temp, serialize(values_));
    if (problem.empty()) problem = refreshBackup(file_, sibling(".bak"));
    if (problem.empty() && ::rename(temp.c_str(), file_.c_str()) != 0) {
        problem = describeError("cannot rename to", file_);
    }
    if (!problem.empty()) {
        ::unlink(temp.c_str());
        return problem;
    }
    return syncFolder(folder_);
}

fs::path PreferenceStore::sibling(const char* suffix) const { return fs::path(file_.string() + suffix); }

} // namespace engine
