#pragma once
// Runs the real binary the way players' tools and CI run it: to its end, or in the background
// while a test does something beside it.
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

struct GameRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `environment` is put before the command, as "NAME=value ".
inline GameRun runGame(const std::string& arguments, const std::string& environment = "") {
    std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("motoroam-err-" + std::to_string(::getpid()));
    std::string command = environment + std::string(MOTOROAM_BINARY) + " " + arguments + " 2>" + errFile.string();
    GameRun run{};
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
    int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = readText(errFile);
    std::filesystem::remove(errFile);
    return run;
}

inline int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The binary running beside the test, its standard error going to `errFile`; killed when it goes.
class BackgroundGame {
public:
    BackgroundGame(const std::string& arguments, const std::filesystem::path& errFile) {
        const std::string command =
            "exec " + std::string(MOTOROAM_BINARY) + " " + arguments + " >/dev/null 2>" + errFile.string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~BackgroundGame() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};
