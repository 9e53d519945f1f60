// qelgen: writes courseware for trying the player out.
//   qelgen demo DIR    the demo device tree under DIR
//   qelgen pages DIR   the demo server's pages under DIR, for qelserve
#include <cstdio>
#include <string_view>

#include "tools/qelgen/demo.h"
#include "tools/qelgen/demo_pages.h"

int main(int argc, char** argv) {
    const std::string_view command = argc == 3 ? argv[1] : "";
    if (command == "pages") {
        if (vane::qelgen::WriteDemoPages(argv[2])) return 0;
        std::fprintf(stderr, "qelgen: cannot write the demo pages under %s\n", argv[2]);
        return 1;
    }
    if (command != "demo") {
        std::fprintf(stderr, "usage: qelgen demo DIR | qelgen pages DIR\n");
        return 2;
    }
    if (!vane::qelgen::WriteDemoTree(argv[2])) {
        std::fprintf(stderr, "qelgen: cannot write the demo tree under %s\n", argv[2]);
        return 1;
    }
    return 0;
}
