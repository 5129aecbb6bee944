# The two ways in: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Some tests measure time (pauses, sounds); keep them from crowding each other.
TEST_JOBS ?= 2

.PHONY: run test sources format deps compile package clean

# run checks the display first, then installs, configures and builds only what the
# clock needs (see scripts/run.sh), so a start on a built tree is quick.
# The variable is exported rather than set on the command line, so make starts the script
# itself, without a shell in between.
run: export BUILD_DIR := $(BUILD_DIR)
run:
	@scripts/run.sh

# The crash script (label crash) runs only when asked for: ctest --test-dir build -L crash.
test: sources compile
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(TEST_JOBS) -LE crash

# The repository holds sources only, laid out after .clang-format; a tracked build output
# or a source that deviates fails the tests.
sources: deps
	@scripts/check-sources.sh
	@scripts/format-sources.sh --check

# Lays every C++ source out after .clang-format.
format: deps
	@scripts/format-sources.sh

deps:
	@scripts/install-deps.sh

compile: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The Debian package, in $(BUILD_DIR).
package: compile
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR)
