// The keys of the NFS-e INI form that carry elements of the national layout, against the national schema
// package the program ships: each names an element of the group it mirrors (or of that group's sub-groups),
// and numbers, dates and integers sit where the schema has them. A key moved to the wrong table or given the
// wrong form fails here by section and key.

#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <memory>

namespace nfse_ini_xsd_teste {

using talvex::dfe::EsquemaXsd;
using talvex::dfe::TipoXsd;
using talvex::nfse::ini::Forma;

bool combina(Forma f, TipoXsd t) {
    switch (f) {
    case Forma::Decimal:
        return t == TipoXsd::Decimal;
    case Forma::Data:
    case Forma::DataHora:
        // The national package types most dates as patterned text.
        return t == TipoXsd::Data || t == TipoXsd::DataHora || t == TipoXsd::Texto;
    case Forma::Inteiro:
    case Forma::Booleano:
        return t == TipoXsd::Digitos || t == TipoXsd::Texto;
    case Forma::Texto:
    case Forma::Codigo:
        return t != TipoXsd::Decimal && t != TipoXsd::Data && t != TipoXsd::DataHora;
    }
    return false;
}

TEST(NFSeIniXsd, EveryMirroredKeyNamesItsElementWithItsKind) {
    std::vector<std::unique_ptr<EsquemaXsd>> pacote;
    for (const char* f : {"DPS_v1.01.xsd", "NFSe_v1.01.xsd"})
        pacote.push_back(std::make_unique<EsquemaXsd>(
            talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/") + QString::fromLatin1(f))));
    const auto tabelas = talvex::nfse::ini::tabelasDescritas();
    ASSERT_GT(tabelas.size(), 30u);
    for (const auto& tabela : tabelas) {
        const QString grupo = QString::fromLatin1(tabela.grupo);
        std::vector<talvex::dfe::ElementoXsd> folhas;
        for (const auto& e : pacote)
            for (const auto& def : e->grupo(grupo))
                folhas.insert(folhas.end(), def.begin(), def.end());
        ASSERT_FALSE(folhas.empty()) << tabela.secao << ": group " << tabela.grupo
                                     << " is not in the package";
        for (int i = 0; i < tabela.elementos.size(); ++i) {
            const QString& nome = tabela.elementos[i];
            bool achado = false, tipoCerto = false;
            for (const auto& f : folhas)
                if (f.nome == nome) {
                    achado = true;
                    tipoCerto = tipoCerto || combina(tabela.formas[std::size_t(i)], f.tipo);
                }
            const std::string onde = std::string(tabela.secao) + "/" + tabela.chaves[i].toStdString() + " (" +
                                     tabela.grupo + "/" + nome.toStdString() + ")";
            EXPECT_TRUE(achado) << onde;
            EXPECT_TRUE(!achado || tipoCerto) << onde << " kind";
        }
    }
}

} // namespace nfse_ini_xsd_teste
