/*
 * Parses the arguments after the program name; an error is printed with the usage text and returns
 * 2, otherwise app::run decides the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::parseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "eggfarm: " << parsed.error << "\n" << app::usage();
        return 2;
    }
    return app::run(parsed.options, std::cout, std::cerr);
}
