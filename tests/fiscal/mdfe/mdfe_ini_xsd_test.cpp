// Every key table of the INI form against the MDF-e schema package the program ships: each key names an
// element of the group it mirrors (or of that group's sub-groups), and decimals and dates sit where the
// schema has them. A key typed wrong or copied into the wrong table fails here by table and key.
#include "fiscal/dfe/campo_xsd.h"
#include "fiscal/mdfe/mdfe_ini_campos.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <memory>

namespace mdfe_xsd_teste {

using talvex::dfe::EsquemaXsd;
using talvex::dfe::TipoXsd;
using talvex::mdfe::ini::Forma;

const std::vector<std::unique_ptr<EsquemaXsd>>& pacote() {
    static const std::vector<std::unique_ptr<EsquemaXsd>> p = [] {
        std::vector<std::unique_ptr<EsquemaXsd>> r;
        for (const char* f : {"mdfe_v3.00.xsd", "mdfeModalRodoviario_v3.00.xsd", "mdfeModalAereo_v3.00.xsd",
                              "mdfeModalAquaviario_v3.00.xsd", "mdfeModalFerroviario_v3.00.xsd"})
            r.push_back(std::make_unique<EsquemaXsd>(talvex::test::schemaPath(
                QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03/") + QString::fromLatin1(f))));
        return r;
    }();
    return p;
}

bool combina(Forma f, TipoXsd t) {
    switch (f) {
    case Forma::Decimal:
        return t == TipoXsd::Decimal;
    case Forma::Data:
        return t == TipoXsd::Data || t == TipoXsd::DataHora;
    case Forma::Inteiro:
        return t == TipoXsd::Digitos || t == TipoXsd::Texto;
    case Forma::Texto:
    case Forma::Codigo:
        return t != TipoXsd::Decimal && t != TipoXsd::Data && t != TipoXsd::DataHora;
    }
    return false;
}

TEST(MDFeIniXsd, EveryKeyNamesItsElement) {
    for (const auto& tabela : talvex::mdfe::ini::tabelasDescritas()) {
        const QString grupo = QString::fromLatin1(tabela.grupo);
        std::vector<talvex::dfe::ElementoXsd> folhas;
        for (const auto& e : pacote())
            for (const auto& def : e->grupo(grupo))
                folhas.insert(folhas.end(), def.begin(), def.end());
        ASSERT_FALSE(folhas.empty()) << "group " << tabela.grupo << " is not in the package";
        for (int i = 0; i < tabela.elementos.size(); ++i) {
            const QString& nome = tabela.elementos[i];
            bool achado = false, tipoCerto = false;
            for (const auto& f : folhas) {
                if (f.nome == nome) {
                    achado = true;
                    tipoCerto = tipoCerto || combina(tabela.formas[std::size_t(i)], f.tipo);
                }
            }
            EXPECT_TRUE(achado) << tabela.grupo << "/" << nome.toStdString();
            EXPECT_TRUE(!achado || tipoCerto) << tabela.grupo << "/" << nome.toStdString() << " kind";
        }
    }
}

} // namespace mdfe_xsd_teste
