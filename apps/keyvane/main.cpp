// Keyvane, the keypad edition.
#include "apps/common/program_main.h"

int main(int argc, char** argv) { return vane::RunProgram(vane::Edition::Smartphone, argc, argv); }
