#include "bench_folders.h"

int main(int argc, char** argv) {
    return talvex::bench::runFolder(argc, argv);
}
