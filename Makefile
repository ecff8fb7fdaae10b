# Entry points. Each target installs what it needs (scripts/install-deps) and builds first.
.PHONY: deps build run sim test bench fuzz fuzz-build fuzz-regress format clean

JOBS ?= $(shell nproc)
# Seconds each fuzz harness runs under `make fuzz`.
FUZZ_SECONDS ?= 180

deps:
	@scripts/install-deps

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target landvell
	./build/release/app/landvell

sim: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target landvell-sim
	./build/release/app/landvell-sim --seats 4 --log

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan
	$(MAKE) --no-print-directory fuzz-regress

# The libFuzzer harnesses (clang), their seed corpora generated from the resources and from
# seeded matches, a replay of the seeds and kept crash inputs, and the fuzzing itself.
fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run-fuzz seeds

fuzz-regress: fuzz-build
	tests/fuzz/run-fuzz regress

fuzz: fuzz-build
	tests/fuzz/run-fuzz fuzz $(FUZZ_SECONDS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target landvell_bench landvell_window_bench
	./build/release/bench/landvell_bench
	SDL_AUDIODRIVER=dummy scripts/with-xvfb ./build/release/bench/landvell_window_bench

format:
	find app common match ui scene online services devtools platform engine tests bench \
	  -name '*.h' -o -name '*.cpp' | xargs -r clang-format -i

clean:
	rm -rf build
