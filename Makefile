# Thin wrapper over scripts/ and CMake; the build itself lives in CMakeLists.txt.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# CCACHE=0 builds without the compiler cache.
ifeq ($(CCACHE),0)
export CCACHE_DISABLE := 1
endif

.PHONY: deps configure build test run bench clean

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Tests labelled ...-pending wait for a mend that has not landed yet. Three
# test slots a core: a test program takes three, a journey that mostly waits
# on its X server one (tests/CMakeLists.txt).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $$((3 * $(JOBS))) -LE pending

run: build
	bash scripts/run-main

# Benchmarks measure what users ship: a Release build, optimised across files.
bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS) --target benchmarks
	bash scripts/run-benchmarks build-release

clean:
	rm -rf $(BUILD)
