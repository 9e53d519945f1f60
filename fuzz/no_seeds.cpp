// A seeder that writes nothing, for the test that such a seeder fails even
// when its folder still holds the seeds of an earlier run.
#include "fuzz/seed_writer.h"

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink&) { return true; });
}
