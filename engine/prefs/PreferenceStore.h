#pragma once
// The key-value preference store: integers and strings by key, kept durably in one file of the
// data folder. Changes collect in memory and reach the disk together at flush(), which the frame
// loop calls at the end of every frame that changed something, and on pause and quit. One store at
// a time owns a data folder (a lock held while it lives); another one opened on it reads but never
// writes, so two instances of the game cannot undo or empty each other's saves.
#include <cstddef>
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

    // A store file beyond this is damage, never a real store (a long game's store is some kilobytes).
    static constexpr std::uintmax_t maxFileBytes = std::uintmax_t{16} * 1024 * 1024;
    // The file is one flat object; deeper nesting than this is damage.
    static constexpr std::size_t maxNesting = 64;

    // Opens (or starts) the store in `folder`, making the folder to lock it. A damaged file is set
    // aside and reported; values of other kinds than integers and strings are kept as their JSON text.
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
    // The last good copy as it was when the store opened, before any flush replaced it: where a
    // value found damaged can be taken from.
    const std::map<std::string, Value>& backupValues() const { return backupValues_; }

    // Writes pending changes durably. Returns false (and logs) when the write failed; the changes
    // stay pending and the next flush tries again. A store that does not own its folder never
    // writes and always returns false here.
    bool flush();
    bool hasPendingChanges() const { return dirty_; }
    // False when another instance held the folder's lock as this one opened: nothing may be written there.
    bool ownsFolder() const { return !anotherInstanceOwnsFolder_; }

    const std::filesystem::path& filePath() const { return file_; }

    // The data folder: `override` when given, else $XDG_DATA_HOME/motoroam, else ~/.local/share/motoroam.
    static std::filesystem::path defaultFolder(const std::optional<std::filesystem::path>& override = {});

private:
    void lockFolder();
    void removeLeftoverTemporaryFiles() const;
    void load();
    void set(const std::string& key, Value value);
    // Each returns an empty string on success, else what went wrong.
    std::string setAsideDamagedFile(std::filesystem::path& setAsideAs) const;
    std::string writeFile();
    // The backup is a convenience: failing to keep it is said once and never stops a save.
    void refreshBackup();

    std::filesystem::path sibling(const char* suffix) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> backupValues_;
    int folderLock_ = -1;
    bool anotherInstanceOwnsFolder_ = false;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
    bool lastBackupFailed_ = false;
    // A damaged file that could not be set aside must not be replaced until it is.
    bool damagedFileInPlace_ = false;
};

} // namespace engine
