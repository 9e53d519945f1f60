// Penvane as installed, for the start-up benchmark: the same entry as the
// program's own main(); the first-frame watch ends it.
#include "apps/common/program_main.h"

int main(int argc, char** argv) { return vane::RunProgram(vane::Edition::PocketPc, argc, argv); }
