// Seeds for the font-table target: the tables built into the program.
#include "fuzz/seed_writer.h"
#include "ui/font_table.h"

int main(int argc, char** argv) {
    return vane::fuzz::SeederMain(argc, argv, [](const std::filesystem::path& folder) {
        return vane::fuzz::WriteSeed(folder / "builtin.bin", vane::BuiltInFontTable()) &&
               vane::fuzz::WriteSeed(folder / "phonetic.bin", vane::PhoneticFontTable());
    });
}
