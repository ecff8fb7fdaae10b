# Entry points. Each target installs what it needs (scripts/install-deps) and builds first.
.PHONY: deps build run sim test bench format clean

JOBS ?= $(shell nproc)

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
