#pragma once
// A bounded file of one JSON object a line, where the local back-ends of the outside services put
// what they were told. Past its size limit the file becomes the one previous file and a new one
// begins; a write that fails is said once in the log and the game runs on.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>

namespace engine {

class EventJournal {
public:
    static constexpr std::uintmax_t kRollOverBytes = std::uintmax_t{1024} * 1024;

    explicit EventJournal(std::filesystem::path file, std::uintmax_t rollOverBytes = kRollOverBytes);

    void append(const nlohmann::ordered_json& event);

    const std::filesystem::path& file() const { return file_; }
    std::filesystem::path previousFile() const;

private:
    bool write(const std::string& line);

    std::filesystem::path file_;
    std::uintmax_t rollOverBytes_;
    bool failing_ = false; // said in the log already; quiet until a write works again
};

} // namespace engine
