// qelgen: writes courseware for trying the player out.
//   qelgen demo DIR   the demo device tree under DIR
#include <cstdio>
#include <string_view>

#include "tools/qelgen/demo.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "demo") {
        std::fprintf(stderr, "usage: qelgen demo DIR\n");
        return 2;
    }
    if (!vane::qelgen::WriteDemoTree(argv[2])) {
        std::fprintf(stderr, "qelgen: cannot write the demo tree under %s\n", argv[2]);
        return 1;
    }
    return 0;
}
