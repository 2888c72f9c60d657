# The two set-up commands of the README, plus benchmarks.
JOBS ?= $(shell nproc)

.PHONY: run test bench deps build clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@./build/src/app/tickora

test: build
	@cd build && ctest -j $(JOBS) --output-on-failure

bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	@rm -rf build build-bench build-asan
