# The two everyday commands are `make run` and `make test`; see README.md.
.PHONY: all setup build run test bench format clean

all: build

build:
	./scripts/setup.sh build
	cmake --preset release
	cmake --build --preset release --target tile-puzzle

run: build
	./build/release/tile-puzzle

test:
	./scripts/setup.sh test
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

bench:
	./scripts/setup.sh bench
	cmake --preset release -DTILE_PUZZLE_BENCHMARKS=ON
	cmake --build --preset release
	./scripts/run-benchmarks.sh build/release

format:
	find app board ui widgets tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
