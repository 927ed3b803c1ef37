# The two commands: `make run` and `make test`. `make bench` builds and runs the benchmarks.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench

.PHONY: run test bench deps build-release build-test clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) --target veskaro -j $(JOBS)

run: build-release
	./$(RELEASE_DIR)/veskaro $(ARGS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESKARO_TESTS=ON -DVESKARO_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

# The fuzz targets of the file and clipboard readers run first, for a short bounded time; then
# every test program whole (all its cases in one process), in order and shuffled with a few
# seeds, then CTest (one process per case), so that CTest's summary is the last thing the command
# prints.
test: build-test
	bash scripts/run-fuzz.sh
	JOBS=$(JOBS) bash scripts/run-test-programs.sh $(TEST_DIR)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The benchmarks run each operation next to its floor (five runs each, interleaved) and print the
# ratios; then bench/startup.sh times the program's start-up against a bare Qt window program.
bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESKARO_BENCH=ON
	cmake --build $(BENCH_DIR) --target veskaro veskaro_bench veskaro_bare_window veskaro_start_watch -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./$(BENCH_DIR)/bench/veskaro_bench --benchmark_repetitions=5 \
	  --benchmark_enable_random_interleaving=true
	bash bench/startup.sh $(BENCH_DIR)

clean:
	rm -rf build
