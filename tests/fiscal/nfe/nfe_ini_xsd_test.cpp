// Every key table of the NF-e INI form against the schema packages the program ships: a key that mirrors an
// element names an element of the group it stands for (in at least one package), spelled as the element
// apart from letter case, and decimals and dates sit where the schema has them. A key typed wrong or put in
// the wrong table fails here by table and key.

#include "fiscal/dfe/ini_xsd.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "pacotes_nfe.h"

#include <gtest/gtest.h>

namespace nfe_ini_xsd {

// Groups and keys of layouts before 4.00, whose schemas are not shipped.
bool grupoAnterior(const QString& grupo) {
    static const QStringList g{"ICMSComb", "ICMSInter", "ICMSCons"};
    return g.contains(grupo);
}
bool anterior(const QString& grupo, const QString& elemento) {
    static const QStringList ide{"indPag", "hSaiEnt"}, med{"nLote", "qLote", "dFab", "dVal"};
    return grupoAnterior(grupo) || (grupo == QLatin1String("ide") && ide.contains(elemento)) ||
           (grupo == QLatin1String("med") && med.contains(elemento)) ||
           (grupo == QLatin1String("comb") && elemento == QLatin1String("pMixGN")) ||
           (grupo == QLatin1String("IPI") && elemento == QLatin1String("clEnq")) ||
           (grupo == QLatin1String("ISSQN") && elemento == QLatin1String("cSitTrib")) ||
           (grupo == QLatin1String("exporta") &&
            (elemento == QLatin1String("UFEmbarq") || elemento == QLatin1String("xLocEmbarq")));
}

TEST(NFeIniXsd, EveryKeyNamesItsElement) {
    int comElemento = 0;
    for (const auto& tabela : talvex::nfe::ini::tabelasDescritas()) {
        const std::vector<talvex::dfe::ElementoXsd> folhas = nfe_teste::folhasDoGrupo(tabela.grupo);
        ASSERT_TRUE(!folhas.empty() || grupoAnterior(tabela.grupo))
            << "group " << tabela.grupo.toStdString() << " is in no package";
        for (const auto& c : tabela.chaves) {
            if (!c.elemento)
                continue;
            ++comElemento;
            const QString elemento = QString::fromLatin1(c.elemento->tag);
            const std::string onde = tabela.grupo.toStdString() + "/" + c.nome.toStdString();
            EXPECT_EQ(c.nome.toCaseFolded(), elemento.toCaseFolded()) << onde;
            if (anterior(tabela.grupo, elemento))
                continue;
            const auto r = talvex::dfe::ini::conferirChave(folhas, c);
            EXPECT_TRUE(r.achado) << onde;
            EXPECT_TRUE(!r.achado || r.tipoCerto) << onde << " kind";
        }
    }
    EXPECT_GT(comElemento, 0);
}

} // namespace nfe_ini_xsd
