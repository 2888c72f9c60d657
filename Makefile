# The two set-up commands of the README, plus benchmarks.
JOBS ?= $(shell nproc)
# CI builds once to run the tests once: clang (which compiles this tree in
# about three fifths of GCC's CPU time), no debug information, -O0 but for the
# engine's -O1, large unity units (CMakePresets.json's ci preset), which compile
# in far less time. Local builds keep -O2, debug information and small
# units for the debugger and quick edit-compile cycles.
PRESET ?= $(if $(CI),ci,default)

.PHONY: run test walk bench fuzz tsan monkey deps build clean install uninstall install-check-prefix

# Where `make install` puts Tickora: ~/.local for a user, /usr/local for root.
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@./build/src/app/tickora

test: deps
	@scripts/timed-test.sh $(PRESET) $(JOBS)

# The walk through the running program, as a user could repeat it: on a real
# (virtual) display when xvfb-run is there, else offscreen; the gallery of every
# page and sheet it opened goes to build/walk-gallery (gallery.md lists them).
walk: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build build -j $(JOBS) --target tickora_walk
	@if command -v xvfb-run >/dev/null; then \
	  xvfb-run -a env QT_QPA_PLATFORM=xcb ./build/src/app/tickora_walk --gallery build/walk-gallery; \
	else \
	  QT_QPA_PLATFORM=offscreen ./build/src/app/tickora_walk --gallery build/walk-gallery; \
	fi

# The program (stripped), its resources, its desktop entry, link and file types
# and icon, with the desktop's databases refreshed; `make uninstall` removes
# exactly that.
# The prefix reaches the commands in the environment, as data: a shell never
# reads it as part of a command line. One the desktop entry cannot carry is
# refused before anything is built or copied.
install uninstall install-check-prefix: export TICKORA_INSTALL_PREFIX = $(PREFIX)
install-check-prefix:
	@cmake -P cmake/install/PrefixCheck.cmake

# Everything the install copies is built first: the program, the desktop
# entry's template and the samples. INSTALL_BUILD names the build folder (a
# fresh one in the install's own test).
INSTALL_BUILD ?= build
install: install-check-prefix deps
	@cmake --preset $(PRESET) -B "$(INSTALL_BUILD)" >/dev/null
	@cmake --build "$(INSTALL_BUILD)" -j $(JOBS) --target tickora_installable
	@cmake --install "$(INSTALL_BUILD)" --prefix "$$TICKORA_INSTALL_PREFIX" --strip

uninstall:
	@cmake -P cmake/install/Uninstall.cmake

# Every fuzzer for longer than the test run gives it (TICKORA_FUZZ_SECONDS each).
fuzz: build
	@cmake --build build --target fuzz_all

# The tests of code that hands work between threads, under ThreadSanitizer;
# longer than CI's time budget allows, so run by hand.
TSAN_TESTS ?= tickora_practice_log_tests
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target $(TSAN_TESTS)
	@cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure $(foreach t,$(TSAN_TESTS),-R $(t))

# The monkey on the real window for MINUTES, under the address and
# undefined-behaviour sanitizers (a build of its own in build-asan, at -O1: the
# checks stay and the window keeps up). SEED repeats a run; SEEDS="1 2 3" runs
# one after another. Without either, each run picks a seed and prints it.
MINUTES ?= 10
SEED ?=
SEEDS ?= $(SEED)
monkey: deps
	@cmake --preset asan -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
	@cmake --build build-asan -j $(JOBS) --target tickora_monkey
	@for seed in $(if $(strip $(SEEDS)),$(SEEDS),random); do \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  QT_QPA_PLATFORM=offscreen ./build-asan/src/app/tickora_monkey --minutes $(MINUTES) \
	    $$( [ "$$seed" = random ] || echo --seed $$seed ) || exit 1; \
	done

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	@rm -rf build build-bench build-asan build-tsan
