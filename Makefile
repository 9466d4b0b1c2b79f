# make demo: install what building and playing need, build, play the demo tutorial.
# make test: install what the tests need too, build with warnings as errors,
#            run every test (also under the sanitizers).
# make install PREFIX=...: build and install.
# make package: the Debian package, from what building and packaging need
#               (no tests are built, as for make demo).
# make web: the players built as WebAssembly with emscripten: the node players
#           in build-web/node (the demo from the native build).
# make web-test: that, and the test that the node players play as the native ones.
# make web-tests: the web build from the native build as it is (make build), then
#            the node players' test and the page's tests in headless Chromium.
#            make test runs web-tests last.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Warnings are errors and the tests are built for the project's own work;
# make demo and make package build neither, so a user's newer compiler or a missing test
# package does not stop it.
WERROR ?= ON
TESTS ?= ON
DEPS_FLAGS ?= --test
BUILD ?= build
SAN_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 5
WEB_BUILD ?= build-web
# zlib's source (for minizip), fetched from Debian's source package.
WEB_SOURCES ?= $(WEB_BUILD)-sources
# Debian's emcc runs its JavaScript optimizer with node, which finds its
# modules (acorn) only there.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: all deps build demo test unit-tests sanitize-tests fuzz-tests checks format bench clean install package web web-test web-site web-tests

all: build

deps:
	@bash scripts/install-deps.sh $(DEPS_FLAGS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLP_WERROR=$(WERROR) -DLP_TESTS=$(TESTS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: WERROR = OFF
package: TESTS = OFF
package: DEPS_FLAGS = --package
package: build
	cd $(BUILD) && cpack -G DEB

demo: WERROR = OFF
demo: TESTS = OFF
demo: DEPS_FLAGS =
demo: build
	cd $(BUILD)/demo && ../apps/lessonplay/lessonplay DEMO.CNF

# The web build takes the demo the native build makes (lnkit is a native tool).
web: WERROR = OFF
web: TESTS = OFF
web: DEPS_FLAGS = --web
web: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLP_WERROR=$(WERROR) -DLP_TESTS=$(TESTS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target demo_tutorial lessonplay quizplay
	$(MAKE) web-site

# The web build alone, from the demo of the native build in $(BUILD) as it is.
web-site:
	bash scripts/fetch-web-sources.sh $(WEB_SOURCES)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DLP_WERROR=$(WERROR) \
	  -DLP_DEMO_DIR=$(abspath $(BUILD))/demo -DLP_ZLIB_SOURCE_DIR=$(abspath $(WEB_SOURCES))/zlib >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

web-test: web
	bash tests/web/node_plays_as_native.sh $(BUILD) $(WEB_BUILD)

# After make build (the native lessonplay draws the pictures the page must show).
web-tests: build
	$(MAKE) web-site
	bash tests/web/node_plays_as_native.sh $(BUILD) $(WEB_BUILD)
	cd tests/web/browser && npm ci --no-audit --no-fund --silent
	LP_NATIVE_BUILD=$(abspath $(BUILD)) LP_WEB_BUILD=$(abspath $(WEB_BUILD)) \
	  node --test tests/web/browser/

test: deps checks unit-tests sanitize-tests fuzz-tests web-tests

checks:
	bash scripts/check-boundary.sh
	bash scripts/check-format.sh

unit-tests: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize-tests: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLP_SANITIZE=ON -DLP_WERROR=ON >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The fuzz targets are built optimised (with the sanitizers): unoptimised,
# they run a few hundred inputs a second, too few to find anything.
fuzz-tests: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLP_FUZZ=ON -DLP_TESTS=ON -DLP_WERROR=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

bench: build
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)
