// The sale CF-e reader on any bytes (rules in fuzz_sat_documento.h).
#include "fiscal/sat/cfe_model.h"
#include "tests/fuzz/fuzz_sat_documento.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return lerDocumentoSat<talvex::sat::TCFe>(data, size);
}
