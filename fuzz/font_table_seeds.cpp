// Seeds for the font-table target: the tables built into the program.
#include "fuzz/seed_writer.h"
#include "ui/font_table.h"

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        return write("builtin.bin", vane::BuiltInFontTable()) &&
               write("phonetic.bin", vane::PhoneticFontTable());
    });
}
