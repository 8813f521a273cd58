# The two commands for a newcomer: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# Each step says what it does; the build tool's "Entering directory" lines
# are left out, in this make and in the ones CMake runs.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test bench fuzz package clean format

all: build

deps:
	@scripts/setup-deps.sh

configure: deps
	@echo "configure: $(BUILD_DIR)/ ($(BUILD_TYPE))"
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@scripts/build.sh $(BUILD_DIR) $(JOBS)

run: build
	@scripts/run-quillery.sh $(BUILD_DIR)

test: build
	@scripts/run-tests.sh $(BUILD_DIR) $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD_DIR)-bench -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BENCH=ON >/dev/null
	@scripts/build.sh $(BUILD_DIR)-bench $(JOBS) quillery_bench
	@$(BUILD_DIR)-bench/bench/quillery_bench

fuzz: deps
	@scripts/run-fuzz.sh

package: build
	@echo "package: building the Debian package"
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null
	@ls $(BUILD_DIR)/*.deb

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz
