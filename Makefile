# The two commands of the README, plus the benchmarks. Each one first installs
# whatever Debian package is missing, then configures and builds incrementally.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all setup configure build run test bench install screenshots clean

all: build

setup:
	@scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/zelvora

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b"; fi; \
	done

install: build
	cmake --install $(BUILD)

screenshots: build
	$(BUILD)/app/zelvora-screenshots docs

clean:
	rm -rf $(BUILD)
