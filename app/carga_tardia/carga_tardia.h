#pragma once

// Libraries only a few features need (the printouts' barcodes and XLSX, mail and web services, hardware
// tokens, the product's PDF viewer, the print queues) are loaded on first use instead of at start. The
// program is linked against generated stubs of their functions (gerar_stubs.cmake); each stub jumps through
// a table whose slots start on the resolver below.

#include <cstdint>

namespace talvex::app {

// One library's stubs, as the generated file lays them out.
struct BibliotecaTardia {
    const char* soname;
    const char* const* nomes; // the functions, in slot order
    void** tabela;            // their addresses, or the thunks that resolve them
    std::uint64_t quantidade;
    void* handle; // the loaded library, null until the first call
};

// Whether a library of that SONAME (or a fuller version of it) is mapped in this process.
bool CarregadaNoProcesso(const char* soname);

} // namespace talvex::app

// Loads the library on the first call of any of its functions and returns the function's address; a library
// or function that cannot be found stops the program with the reason, as the loader does at start.
extern "C" __attribute__((visibility("hidden"))) void*
talvex_carga_tardia_resolver(talvex::app::BibliotecaTardia* biblioteca, std::uint64_t indice);
