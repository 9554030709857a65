# The two everyday commands are `make run` and `make test`; see README.md.
.PHONY: all setup build run test soak bench package check-side-effects check-screen-reader screenshots format clean

all: build

# The game alone, with its desktop icons: needs none of the test or benchmark packages.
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

# A long random-input soak of the game under AddressSanitizer and UBSan, on a fresh seed unless
# SOAK_SEED is given (the seed is printed first, for a replay).
SOAK_EVENTS ?= 100000
soak:
	./scripts/setup.sh test
	cmake --preset asan
	cmake --build --preset asan --target soak_test
	QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=86400000 \
	    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    SOAK_EVENTS=$(SOAK_EVENTS) $(if $(SOAK_SEED),SOAK_SEED=$(SOAK_SEED)) \
	    ./build/asan/tests/soak/soak_test

bench:
	./scripts/setup.sh bench
	cmake --preset bench
	cmake --build --preset bench
	./scripts/run-benchmarks.sh build/bench

# tile-puzzle_<version>_<arch>.deb in build/release, from the same install rules as
# `cmake --install`.
package: build
	./scripts/setup.sh package
	cpack --preset release
	@ls build/release/tile-puzzle_*.deb

# Plays a scripted session of the release build on a virtual display under strace and lists
# whatever it did outside its window (files written, sockets, programs run).
check-side-effects: build
	./scripts/setup.sh side-effects
	./tests/soak/check-side-effects.sh build/release/tile-puzzle

# The README's pictures, docs/*.png, taken again from the release build on a virtual display at
# scale 2; run after a change to how the game looks, and commit them.
screenshots:
	./scripts/setup.sh screenshots
	./scripts/screenshots.sh

# Plays a keyboard-only session of the game under the Orca screen reader on a virtual display and
# prints what Orca said at each step, from its log (no sound): the page after a new game, the
# moved tile and the gap after each arrow key and after Return on the focused tile, a refused
# move, the tile shape's value, the speed's name and new value, the win; then closes the game by Alt+F4 and checks that it exits cleanly
# under the sanitizers.
check-screen-reader:
	./scripts/setup.sh test
	./scripts/setup.sh screen-reader
	cmake --preset asan
	cmake --build --preset asan --target screen_reader_driver
	./tests/screenreader/check-screen-reader.sh build/asan/tests/screenreader/screen_reader_driver

format:
	./scripts/format.sh

clean:
	rm -rf build
