# Thin wrapper over scripts/ and CMake; the build itself lives in CMakeLists.txt.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# CCACHE=0 builds without the compiler cache.
ifeq ($(CCACHE),0)
export CCACHE_DISABLE := 1
endif

.PHONY: deps configure build test run bench clean monkey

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

# A random-input run of each program as built (or of PROGRAM alone: gridtour,
# controltour, controlsheet, mdisample) for SECONDS each, on a new seed unless
# SEED is given; STEPS bounds the steps instead, KEEP_GOING=1 goes on after a
# fault. It prints the seed, and on a fault the steps and how to replay them.
PROGRAM ?= all
SECONDS ?= 300
monkey:
	@test -f $(BUILD)/build.ninja || $(MAKE) configure
	cmake --build $(BUILD) -j $(JOBS) --target monkey
	@status=0; \
	for program in $(if $(filter all,$(PROGRAM)),gridtour controltour controlsheet mdisample,$(PROGRAM)); do \
	  $(BUILD)/tests/monkey --program $$program --seconds $(SECONDS) $(if $(SEED),--seed $(SEED)) \
	    $(if $(STEPS),--steps $(STEPS)) $(if $(KEEP_GOING),--keep-going) || { [ $$? = 77 ] || status=1; }; \
	done; exit $$status

run: build
	bash scripts/run-main

# Benchmarks measure what users ship: a Release build, optimised across files.
bench: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build build-release -j $(JOBS) --target benchmarks
	bash scripts/run-benchmarks build-release

clean:
	rm -rf $(BUILD)
