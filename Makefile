# The two set-up commands of the README, plus benchmarks.
JOBS ?= $(shell nproc)
# CI builds without debug information: the same optimised code, a third less
# compile and link time. Local builds keep it for the debugger.
PRESET ?= $(if $(CI),ci,default)

.PHONY: run test bench fuzz tsan deps build clean install uninstall install-check-prefix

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

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	@rm -rf build build-bench build-asan build-tsan
