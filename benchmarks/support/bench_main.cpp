#include "bench_folders.h"
#include "platform/base/alocador.h"

int main(int argc, char** argv) {
    // Measured as the program runs: with the allocator set up as its main sets it up.
    ManterMemoriaDoAlocador();
    return talvex::bench::runFolder(argc, argv);
}
