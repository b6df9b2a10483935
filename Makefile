# Commands for a fresh Debian machine:
#   make run    install what is missing, build (Release), start the program
#   make test   install what is missing, build with sanitizers, run every test
#   make install PREFIX=DIR   install the Release build below DIR (default /usr/local)
#   make deb    the Debian package of the Release build in build/release
#   make fuzz   libFuzzer targets of the file readers, FUZZ_SECONDS each (see tests/fuzz)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := rank_file run_file history_files settings_file corpus_lines

.PHONY: all deps run build test build-test bench fuzz format clean install deb

all: build

deps:
	@scripts/install-deps

$(RELEASE_DIR)/CMakeCache.txt:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release

build: deps $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/bin/hoshikaze-kenpo

PREFIX ?= /usr/local
install: build
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

deb: build
	cd $(RELEASE_DIR) && cpack -G DEB
	@ls $(RELEASE_DIR)/hoshikaze-kenpo_*.deb

$(TEST_DIR)/CMakeCache.txt:
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DHK_BUILD_BENCH=OFF

build-test: deps $(TEST_DIR)/CMakeCache.txt
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(RELEASE_DIR)/bin/*_bench; do echo "== $$b"; $$b; done

# libFuzzer (clang): each target runs FUZZ_SECONDS on its seed corpus (tests/fuzz/corpus/T) and
# what it found before (build/fuzz/corpus/T). A crash lands in tests/fuzz/crashes/T/: commit it
# with the fix, and `make test` replays it from then on.
$(FUZZ_DIR)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DSANITIZE=ON -DHK_FUZZ=ON -DHK_BUILD_BENCH=OFF

fuzz: deps $(FUZZ_DIR)/CMakeCache.txt
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
		echo "== fuzz_$$t ($(FUZZ_SECONDS) s)"; \
		mkdir -p $(FUZZ_DIR)/corpus/$$t tests/fuzz/crashes/$$t; \
		$(FUZZ_DIR)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=tests/fuzz/crashes/$$t/ \
			$(FUZZ_DIR)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

# What a keystroke costs the Release program under Xvfb (scripts/perf-xvfb; about 3 minutes).
perf: build
	scripts/perf-xvfb $(RELEASE_DIR)/bin

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
