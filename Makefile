# The README's commands. Each one first installs whatever Debian package of its list in
# scripts/debian-packages.txt is missing, then configures and builds incrementally.
#   make run        the program alone, then start it (needs only the [program] packages)
#   make test       the program, the tests and the benchmarks, then every test through ctest
#   make bench      the same build, then every benchmark
#   make install    the program under PREFIX (default /usr/local), below DESTDIR if given
#   make uninstall  removes what the last `make install` wrote
#   make package    the Debian package zelvora_<version>_<architecture>.deb, in this folder
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

# The program alone, or everything; the same build folder takes either, and switching only
# reconfigures: what was compiled stays compiled.
PROGRAM_OPTIONS = -DBUILD_TESTING=OFF -DZELVORA_BENCHMARKS=OFF
ALL_OPTIONS = -DBUILD_TESTING=ON -DZELVORA_BENCHMARKS=ON

.PHONY: all program build run test bench install uninstall package screenshots clean

all: program

program:
	@scripts/setup program
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(PROGRAM_OPTIONS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

build:
	@scripts/setup program tests
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(ALL_OPTIONS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

# Qt aborts without a display; say so plainly instead.
run: program
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "Zelvora is built ($(BUILD)/app/zelvora) but cannot start: there is no display." >&2; \
	  echo "Neither DISPLAY nor WAYLAND_DISPLAY is set. Run 'make run' in a terminal of a desktop" >&2; \
	  echo "session, over 'ssh -X', or under a virtual display: xvfb-run -a make run" >&2; \
	  exit 1; \
	fi
	$(BUILD)/app/zelvora

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/bench/bench_*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b"; fi; \
	done

# DESTDIR made absolute, so that the uninstall finds the same place from anywhere.
install: program
	DESTDIR="$(if $(DESTDIR),$(abspath $(DESTDIR)))" cmake --install $(BUILD) --prefix "$(abspath $(PREFIX))"

# Needs no build: it reads the install manifest and the record that the last install left in the
# build folder, DESTDIR included.
uninstall:
	@DESTDIR="$(if $(DESTDIR),$(abspath $(DESTDIR)))" cmake -DBUILD_DIR=$(BUILD) -P cmake/uninstall.cmake

package: program
	@rm -f $(BUILD)/package/zelvora_*.deb
	@cd $(BUILD) && cpack -G DEB -B package >/dev/null
	@cp $(BUILD)/package/zelvora_*.deb .
	@echo "Built $$(cd $(BUILD)/package && ls zelvora_*.deb); install it with: sudo apt install ./$$(cd $(BUILD)/package && ls zelvora_*.deb)"

screenshots: build
	$(BUILD)/app/zelvora-screenshots docs

clean:
	rm -rf $(BUILD)
