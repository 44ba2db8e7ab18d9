// The familyday program: the windowed client, or the headless runner without a display.
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return fd::RunFamilyday(args);
}
