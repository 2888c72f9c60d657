# The two set-up commands of the README, plus benchmarks.
JOBS ?= $(shell nproc)
# CI builds without debug information: the same optimised code, a third less
# compile and link time. Local builds keep it for the debugger.
PRESET ?= $(if $(CI),ci,default)

.PHONY: run test bench fuzz deps build clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@./build/src/app/tickora

test: deps
	@scripts/timed-test.sh $(PRESET) $(JOBS)

# The fuzzers for longer than the test run gives them.
fuzz: build
	@cmake --build build --target fuzz_notation_decode

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	@rm -rf build build-bench build-asan
