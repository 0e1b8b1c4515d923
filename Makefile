# make run   : install what is missing, build the game alone, start it
# make test  : install what is missing, build everything, run every test (plain and sanitized,
#              and the headless tests of a build without the desktop-only parts)
# make bench : build and run the benchmarks
# make balance : simulated players on the farm for a week; CSVs, pictures and a summary in
#                $(BALANCE_OUT) (default build/balance)
# make install PREFIX=DIR : build the game and install it under DIR (default /usr/local)
# make package : build the game's Debian package in build/
# make fuzz  : build the readers' fuzz targets (clang, libFuzzer, ASan+UBSan) and run each one
#              FUZZ_SECONDS long (FUZZ_RUNS=N: N inputs instead; FUZZ_TARGETS="a b": only those;
#              FUZZ_JOBS=J: J processes on one corpus, FUZZ_RUNS each)
# make soak  : the soak player, a day of game time on the real farm with its books checked
# No "Entering/Leaving directory" lines, here or in the make that cmake --build runs (it reads
# MAKEFLAGS from the environment).
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
NODESKTOP_BUILD ?= build-nodesktop
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?=
FUZZ_TARGETS ?=
FUZZ_JOBS ?=
SOAK_HOURS ?= 24
ARGS ?=
BALANCE_OUT ?= $(BUILD)/balance
BALANCE_ARGS ?= --days 7 --seed 1
PREFIX ?= /usr/local

.PHONY: all deps configure game build install package build-asan build-fuzz run test test-plain test-asan test-nodesktop test-fuzz fuzz soak bench bench-report balance format clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# The game program only: no test or benchmark is compiled on the way to the first window.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DEGGFARM_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# DESTDIR (for staging) passes through to cmake --install.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm eggfarm_icons
	cmake --install $(BUILD) --prefix $(PREFIX)

package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm eggfarm_icons
	cd $(BUILD) && cpack -G DEB

run: game
	./$(BUILD)/app/eggfarm $(ARGS)

test-plain: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# The game without its desktop-only parts, as a port starts from: built plain, headless tests.
test-nodesktop: deps
	@cmake -S . -B $(NODESKTOP_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEGGFARM_DESKTOP=OFF >/dev/null
	@cmake --build $(NODESKTOP_BUILD) -j $(JOBS)
	@cd $(NODESKTOP_BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets: built by clang with libFuzzer, every layer under ASan+UBSan.
build-fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= -DEGGFARM_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# Each fuzz target for a few seconds on its seeds (fuzz/smoke.sh).
test-fuzz: build-fuzz
	@cd $(FUZZ_BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz: build-fuzz
	@python3 scripts/fuzz-run --build $(FUZZ_BUILD) --seconds $(FUZZ_SECONDS) \
		$(if $(FUZZ_RUNS),--runs $(FUZZ_RUNS)) $(if $(FUZZ_JOBS),--jobs $(FUZZ_JOBS)) $(FUZZ_TARGETS)

# A day of game time (SOAK_HOURS) of the soak player on the plain build.
soak: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm_soak
	./$(BUILD)/soak/eggfarm_soak --hours $(SOAK_HOURS)

test: test-plain test-asan test-nodesktop test-fuzz

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm_bench
	./$(BUILD)/bench/eggfarm_bench

# The performance figures next to their goals (docs/performance.md); the window's under Xvfb.
bench-report: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm eggfarm_bench
	python3 scripts/bench-report --build $(BUILD)

# Three simulated players (idle, casual, active) on fresh farms for a week of game time.
balance: configure
	@cmake --build $(BUILD) -j $(JOBS) --target eggfarm_balance
	./$(BUILD)/tools/balance/eggfarm_balance --out $(BALANCE_OUT) $(BALANCE_ARGS)
	gnuplot -e "dir='$(BALANCE_OUT)'" tools/balance/plots.gp

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(NODESKTOP_BUILD) $(FUZZ_BUILD)
