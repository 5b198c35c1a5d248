#pragma once
// The key-value preference store: integers and strings by key, kept durably in one file of the
// data folder. Changes collect in memory and reach the disk together at flush(), which the frame
// loop calls at the end of every frame that changed something, and on pause and quit.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // Opens (or starts) the store in `folder`; a damaged file is set aside and reported.
    explicit PreferenceStore(std::filesystem::path folder);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool hasKey(const std::string& key) const;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setInt(const std::string& key, std::int32_t value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    const std::map<std::string, Value>& values() const { return values_; }

    // Writes pending changes durably. Returns false (and logs) when the write failed; the changes
    // stay pending and the next flush tries again.
    bool flush();
    bool hasPendingChanges() const { return dirty_; }

    const std::filesystem::path& filePath() const { return file_; }

    // The data folder: `override` when given, else $XDG_DATA_HOME/motoroam, else ~/.local/share/motoroam.
    static std::filesystem::path defaultFolder(const std::optional<std::filesystem::path>& override = {});

private:
    void load();
    void set(const std::string& key, Value value);
    // Each returns an empty string on success, else what went wrong.
    std::string setAsideDamagedFile(std::filesystem::path& setAsideAs) const;
    std::string writeFile();

    std::filesystem::path sibling(const char* suffix) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
    // A damaged file that could not be set aside must not be replaced until it is.
    bool damagedFileInPlace_ = false;
};

} // namespace engine
