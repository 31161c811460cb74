# QUANTARA: atalhos de build, execução e testes.
BUILD ?= build
PASTA_DADOS := $(CURDIR)/dados
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

deps:
	@bash scripts/instala_dependencias.sh

# Configura sempre: arquivos.cmake e testes.cmake novos entram sem passo manual.
configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/prepara_dados.sh "$(PASTA_DADOS)" "$(BUILD)/quantara"
	@QUANTARA_PASTA="$(PASTA_DADOS)" "$(BUILD)/quantara"

test: build
	@bash scripts/testes.sh "$(BUILD)"

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD)
