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

# The desktop learns of the package type and of the application first, so
# that a file manager opens packages with it.
run: build
	@bash scripts/install-desktop-files.sh $(BUILD_DIR)/src/app/pdforvel
	./$(BUILD_DIR)/src/app/pdforvel $(ARGS)

# Twice: numbers written and read must not follow the user's locale, so the
# suite runs in the C locale and in one whose decimal separator is ",".
test: build
	@cd $(BUILD_DIR) && status=0; for locale in C de_DE.UTF-8; do \
	  echo "Tests under LC_ALL=$$locale"; \
	  LC_ALL=$$locale QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) || status=1; \
	done; exit $$status

bench: build
	@bash bench/run-all.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
