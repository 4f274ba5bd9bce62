/*
 * Resolves functions of late-loaded libraries and tells whether a library is already mapped. A
 * stub's first call lands in the resolver, which opens the library if needed, looks the function
 * up by its slot index and writes the address into the table, so later calls through that slot
 * skip the resolver. The check only walks the loaded objects and loads nothing.
 */
#include "app/carga_tardia/carga_tardia.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>

namespace talvex::app {

bool CarregadaNoProcesso(const char* soname) {
    struct Busca {
        const char* nome;
        bool achou = false;
    } busca{soname};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dados) {
            auto* b = static_cast<Busca*>(dados);
            const char* caminho = info->dlpi_name ? info->dlpi_name : "";
            const char* base = std::strrchr(caminho, '/');
            base = base ? base + 1 : caminho;
            // The file may be the SONAME itself or a fuller version of it ("libzint.so.2.11.1.0").
            const std::size_t n = std::strlen(b->nome);
            // The character after the match must end the name or start a version part:
            // "libzint.so.2" accepts "libzint.so.2.11.1.0" but not "libzint.so.21".
            if (std::strncmp(base, b->nome, n) == 0 && (base[n] == '\0' || base[n] == '.'))
                b->achou = true;
            // A nonzero result ends the walk at the first match.
            return b->achou ? 1 : 0;
        },
        &busca);
    return busca.achou;
}

} // namespace talvex::app

extern "C" void* talvex_carga_tardia_resolver(talvex::app::BibliotecaTardia* b, std::uint64_t i) {
    static std::mutex trava;
    const std::lock_guard<std::mutex> guarda(trava);
    if (!b->handle) {
        // Global, as if linked: plugins and the library's own dependants find its symbols as before.
        b->handle = dlopen(b->soname, RTLD_NOW | RTLD_GLOBAL);
        if (!b->handle) {
            std::fprintf(stderr, "talvex: não foi possível carregar a biblioteca %s: %s\n", b->soname,
                         dlerror());
            std::abort();
        }
    }
    void* f = i < b->quantidade ? dlsym(b->handle, b->nomes[i]) : nullptr;
    if (!f) {
        std::fprintf(stderr, "talvex: a biblioteca %s não tem a função %s\n", b->soname,
                     i < b->quantidade ? b->nomes[i] : "?");
        std::abort();
    }
    // Stored atomically because other threads may be jumping through this slot without holding the
    // mutex.
    __atomic_store_n(&b->tabela[i], f, __ATOMIC_RELEASE);
    return f;
}
