#pragma once

// What the writer and reader tests of the NFS-e layouts share: a writer and a reader over a scripted
// provider, and a check of a written group against the national schema through a small schema whose root
// has the group's type.

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_writer.h"
#include "provedor_roteirizado.h"

#include <QString>
#include <memory>

namespace talvex::nfse::teste {

inline constexpr const char* kNamespaceNFSe = "http://www.sped.fazenda.gov.br/nfse";

struct Escritor {
    explicit Escritor(const QString& params = QString()) {
        provedor.geral.QuebradeLinha = QStringLiteral(";");
        provedor.geral.Params().SetAsString(params);
        writer = std::make_unique<TNFSeWClass>(provedor);
        writer->NFSe = &nota;
    }
    ProvedorRoteirizado provedor;
    std::unique_ptr<TNFSeWClass> writer;
    TNFSe nota;
};

struct Leitor {
    Leitor() {
        provedor.geral.QuebradeLinha = QStringLiteral(";");
        reader = std::make_unique<TNFSeRClass>(provedor);
        reader->NFSe = &nota;
    }
    ProvedorRoteirizado provedor;
    std::unique_ptr<TNFSeRClass> reader;
    TNFSe nota;
};

// The schema's complaints about the element (its root put in the national namespace); empty when valid.
// tipo is the complex type of the root: TCRTCInfoIBSCBS for the DPS group, TCRTCIBSCBS for the NFS-e one.
QString errosDeSchema(const QByteArray& xmlSemNamespace, const char* raiz, const char* tipo);

} // namespace talvex::nfse::teste
