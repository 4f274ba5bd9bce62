#pragma once

// The two NF-e layout 4.00 schema packages the program ships, loaded once for the suites that hold the text
// forms' key tables against them.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/dfe/ini_xsd.h"
#include "test_paths.h"

#include <memory>
#include <vector>

namespace nfe_teste {

inline const std::vector<std::unique_ptr<talvex::dfe::EsquemaXsd>>& pacotesNFe() {
    static const std::vector<std::unique_ptr<talvex::dfe::EsquemaXsd>> p = [] {
        std::vector<std::unique_ptr<talvex::dfe::EsquemaXsd>> r;
        for (const char* f : {"nfe/PL_009_V4/leiauteNFe_v4.00.xsd", "nfe/PL_010_V1.30/leiauteNFe_v4.00.xsd"})
            r.push_back(
                std::make_unique<talvex::dfe::EsquemaXsd>(talvex::test::schemaPath(QString::fromLatin1(f))));
        return r;
    }();
    return p;
}

// The leaves of every definition of a group in either package.
inline std::vector<talvex::dfe::ElementoXsd> folhasDoGrupo(const QString& grupo) {
    return talvex::dfe::ini::folhasDoGrupo(pacotesNFe(), grupo);
}

} // namespace nfe_teste
