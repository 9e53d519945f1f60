# The two set-up commands: `make demo` and `make test`.
JOBS ?= $(shell nproc)
DEMO_ROOT := build/demo-device
DEMO_SERVER := build/demo-server
# The program and profile `make demo` starts: penvane or keyvane, empty for its default profile.
PROGRAM ?= penvane
PROFILE ?=

.PHONY: demo test tsan bench fuzz deps build-demo build-test clean

deps:
	scripts/install-deps

build-demo: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANE_TESTS=OFF
	cmake --build build/release -j $(JOBS)

demo: build-demo
	build/release/tools/qelgen/qelgen demo "$(DEMO_ROOT)"
	build/release/tools/qelgen/qelgen pages "$(DEMO_SERVER)"
	scripts/run-demo build/release "$(DEMO_ROOT)" "$(DEMO_SERVER)" "$(PROGRAM)" "$(PROFILE)"

build-test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANE_SANITIZE=ON -DVANE_BENCH=ON
	cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The tests that run threads (the wave player, its sources and both wave
# outputs, courseware audio played on opening, the single-instance listener,
# the network thread and our test server)
# under ThreadSanitizer; not part of `make test`.
TSAN_TESTS ?= *WavePlayer*:*PlayerLengthTest*:*PlayerSpeedTest*:PlaybackTest*:*WaveOut*:SingleInstance*:*OpenWhilePlayingTest*:OpenCoursewareTest.ARangeOfTheCompanion*:*VoiceRecorder*:*WaveIn*:ListeningWithRecorder*:NetworkThreadTest*:NetworkClientTest*:ClipResume*:BackgroundDownloadTest*:*ResumeAcrossRunsTest*:CentreScreenTest.AnInterruptedDownload*:CentreScreenTest.ProgressIsDrawn*:CentreScreenTest.StoppingADownload*:RequestsTest*
tsan: deps
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANE_TSAN=ON
	cmake --build build/tsan -j $(JOBS) --target vane_tests
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build/tsan/tests/vane_tests --gtest_filter='$(TSAN_TESTS)'

clean:
	rm -rf build

# Benchmarks, built optimised and without sanitizers.
bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANE_TESTS=OFF -DVANE_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target vane_bench
	build/bench/bench/vane_bench

# Every fuzz target for FUZZ_SECONDS each, built by clang with libFuzzer;
# findings are left in fuzz/findings/.
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANE_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	scripts/run-fuzzers build/fuzz $(FUZZ_SECONDS)
