# PDFOrvel Pro: `make run` sets up, builds and starts the application;
# `make test` sets up, builds and runs every test.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/src/app/pdforvel $(ARGS)

# Twice: numbers written and read must not follow the user's locale, so the
# suite runs in the C locale and in one whose decimal separator is ",". The
# sweeps over every file of the corpus (label "corpus") run in the second
# pass only: they take most of the time, and the "," locale is the one that
# finds a number written or read the user's way.
test: build
	@cd $(BUILD_DIR) && status=0; \
	echo "Tests under LC_ALL=C, without the corpus sweeps"; \
	LC_ALL=C QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE corpus || status=1; \
	echo "Tests under LC_ALL=de_DE.UTF-8"; \
	LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) || status=1; \
	exit $$status

bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@bash bench/run-all.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
