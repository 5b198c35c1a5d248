#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <limits>
#include <string_view>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, PreferenceStore::Value>;

constexpr int maxNameAttempts = DurableFile::maxNameAttempts;
// How many of the keys kept as JSON text one log line names.
constexpr std::size_t keysNamedInALine = 3;

// Whole numbers are integer values however they are written; out-of-range ones are clamped.
std::optional<std::int32_t> wholeNumber(const nlohmann::ordered_json& value) {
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

// What reading one store file gave: `problem` is empty when it exists and holds a good store.
struct StoreFile {
    bool exists = false;
    std::string problem;
    Values values;
    // Values of other kinds than integers and strings, kept as their JSON text.
    std::vector<std::string> keptAsText;
};

// Returns what is wrong with the text as a store. A repeated key takes its last value.
std::string parseValues(const std::string& text, StoreFile& file) {
    const auto json = JsonText::parse(text, PreferenceStore::maxNesting, JsonText::TooDeep::Fails);
    if (!json) return "not valid JSON";
    if (!json->is_object()) return "not a JSON object";
    for (const auto& [key, value] : json->items()) {
        if (value.is_string()) {
            file.values.insert_or_assign(key, value.get<std::string>());
        } else if (const auto number = wholeNumber(value)) {
            file.values.insert_or_assign(key, *number);
        } else {
            file.values.insert_or_assign(key, value.dump());
            file.keptAsText.push_back(key);
        }
    }
    return {};
}

StoreFile readStoreFile(const fs::path& path) {
    RegularFile read = RegularFile::read(path, PreferenceStore::maxFileBytes);
    StoreFile result;
    result.exists = read.exists;
    if (!read.exists) return result;
    result.problem = read.problem.empty() ? parseValues(read.text, result) : read.problem;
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

// A second name of `file` beside `base`, or a copy of it where the file system has no hard links.
// Nothing (and no problem) when there is no `file` to keep.
std::string stageCopy(const fs::path& file, const fs::path& base, fs::path& staged) {
    for (int attempt = 1; attempt <= maxNameAttempts; ++attempt) {
        staged = DurableFile::freeName(base, attempt);
        if (::link(file.c_str(), staged.c_str()) == 0) return {};
        if (errno == ENOENT) {
            staged.clear();
            return {};
        }
        if (errno != EEXIST) break;
    }
    staged.clear();
    const RegularFile current = RegularFile::read(file, PreferenceStore::maxFileBytes);
    if (!current.exists) return {};
    if (!current.problem.empty()) return file.string() + ": " + current.problem;
    return DurableFile::writeFresh(base, current.text, staged);
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string quotedKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < std::min(keys.size(), keysNamedInALine); ++i)
        text += (i ? ", \"" : "\"") + keys[i] + "\"";
    if (keys.size() > keysNamedInALine) text += ", ...";
    return text;
}

} // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / "prefs.json") {
    lockFolder();
    load();
}

PreferenceStore::~PreferenceStore() {
    flush();
    if (folderLock_ >= 0) ::close(folderLock_);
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
    // Said once when the store opened; the owner of the folder is the one that saves.
    if (anotherInstanceOwnsFolder_) return false;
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

void PreferenceStore::lockFolder() {
    std::error_code error;
    fs::create_directories(folder_, error);
    // Without its folder the store cannot save anyway, and the first flush says why.
    if (error) return;
    folderLock_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock_ >= 0 && ::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) {
        removeLeftoverTemporaryFiles();
        return;
    }
    if (folderLock_ >= 0 && errno == EWOULDBLOCK) {
        anotherInstanceOwnsFolder_ = true;
        Log::warning("preferences: another instance of the game is using " + folder_.string() +
                     "; this one will not save");
    } else {
        Log::warning("preferences: " + DurableFile::systemError("cannot lock", folder_) +
                     "; saving without protection from a second instance");
    }
    if (folderLock_ >= 0) ::close(folderLock_);
    folderLock_ = -1;
}

// Temporary files of a run that was stopped mid-save. Only the owner of the folder may remove them:
// anyone else's could still be in use.
void PreferenceStore::removeLeftoverTemporaryFiles() const {
    const std::string prefixes[] = {sibling(".tmp").filename().string(), sibling(".bak.tmp").filename().string()};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        const bool leftover =
            std::ranges::any_of(prefixes, [&name](const std::string& prefix) { return name.starts_with(prefix); });
        if (leftover && !entry.is_directory(error)) ::unlink(entry.path().c_str());
    }
}

void PreferenceStore::load() {
    StoreFile main = readStoreFile(file_);
    const fs::path backupPath = sibling(".bak");
    StoreFile backup = readStoreFile(backupPath);
    const bool useBackup = backup.exists && backup.problem.empty();
    if (useBackup) backupValues_ = backup.values;
    if (main.exists && main.problem.empty()) {
        values_ = std::move(main.values);
        if (!main.keptAsText.empty()) {
            Log::warning("preferences: " + file_.string() + " holds values that are neither strings nor whole " +
                         "numbers (" + quotedKeys(main.keptAsText) + "); they are kept as their JSON text");
            // Rewritten at the first flush, so the next start has nothing to say.
            dirty_ = true;
        }
        return;
    }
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
    std::string kept = "left in place for the instance that owns the folder";
    if (!anotherInstanceOwnsFolder_) {
        fs::path setAsideAs;
        const std::string problem = setAsideDamagedFile(setAsideAs);
        damagedFileInPlace_ = !problem.empty();
        kept = damagedFileInPlace_ ? "could not be set aside (" + problem + ")" : "set aside as " + setAsideAs.string();
    }
    Log::warning("preferences: " + file_.string() + " is damaged (" + main.problem + "), " + kept + "; using " +
                 source);
}

std::string PreferenceStore::setAsideDamagedFile(fs::path& setAsideAs) const {
    const std::string base = file_.string() + ".damaged-" + timestamp();
    for (int attempt = 1; attempt <= maxNameAttempts; ++attempt) {
        setAsideAs = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // An earlier damaged file keeps its name. Only the owner of the folder sets files aside,
        // so a name found free stays free until the rename.
        struct stat existing{};
        if (::lstat(setAsideAs.c_str(), &existing) == 0) continue;
        if (::rename(file_.c_str(), setAsideAs.c_str()) == 0) return {};
        return DurableFile::systemError("cannot rename to", setAsideAs);
    }
    return "no free name to set it aside as";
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
    fs::path temp;
    std::string problem = DurableFile::writeFresh(sibling(".tmp"), serialize(values_), temp);
    if (!problem.empty()) return problem;
    refreshBackup();
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        problem = DurableFile::systemError("cannot rename to", file_);
        ::unlink(temp.c_str());
        return problem;
    }
    return DurableFile::syncFolder(folder_);
}

// Makes the backup the file that is about to be replaced: staged under a free name and renamed in,
// so the backup is never missing or partial.
void PreferenceStore::refreshBackup() {
    const fs::path backup = sibling(".bak");
    fs::path staged;
    std::string problem = stageCopy(file_, sibling(".bak.tmp"), staged);
    if (problem.empty() && !staged.empty() && ::rename(staged.c_str(), backup.c_str()) != 0) {
        problem = DurableFile::systemError("cannot rename to", backup);
        ::unlink(staged.c_str());
    }
    if (!problem.empty() && !lastBackupFailed_) {
        Log::warning("preferences: cannot keep a backup copy, saving without it: " + problem);
    }
    lastBackupFailed_ = !problem.empty();
}

fs::path PreferenceStore::sibling(const char* suffix) const { return fs::path(file_.string() + suffix); }

} // namespace engine
