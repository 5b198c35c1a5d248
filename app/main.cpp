/*
 * Parses the command line and passes the options to the game, whose result becomes the exit code.
 */
#include "app/CommandLine.h"
#include "app/Game.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Skips argv[0], the program's own name, so the parser sees only arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = CommandLine::parse(args);
    if (auto* fault = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "motoroam: %s (try --help)\n", fault->c_str());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    return Game::run(options);
}
