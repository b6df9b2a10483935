# Commands for a fresh Debian machine:
#   make run    install what is missing, build (Release), start the program
#   make test   install what is missing, build with sanitizers, run every test
#   make install PREFIX=DIR   install the Release build below DIR (default /usr/local)
#   make deb    the Debian package of the Release build in build/release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: all deps run build test build-test bench format clean install deb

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

format:
	find src tests tools bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
