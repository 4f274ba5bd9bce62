// Every key table of the NF-e JSON form against the schema packages the program ships: a key that mirrors
// an element names an element of the group it stands for (in at least one package), spelled exactly as the
// element, and numbers and dates sit where the schema has them. The tables are gathered from the infNFe
// table down, so a group added there is checked without being listed here.

#include "pacotes_nfe.h"
#include "fiscal/nfe/nfe_json_grupos.h"

#include <gtest/gtest.h>

namespace nfe_json_xsd {

using talvex::dfe::TipoXsd;
using talvex::nfe::json::Tipo;

bool combina(Tipo t, TipoXsd x) {
    switch (t) {
    case Tipo::Decimal:
    case Tipo::Moeda:
        return x == TipoXsd::Decimal;
    case Tipo::Data:
        return x == TipoXsd::Data;
    case Tipo::DataHora: // a payment date travels as a date-time
        return x == TipoXsd::DataHora || x == TipoXsd::Data;
    case Tipo::Inteiro:
        return x == TipoXsd::Digitos || x == TipoXsd::Texto;
    case Tipo::Texto:
    case Tipo::Codigo:
        return x != TipoXsd::Decimal && x != TipoXsd::Data && x != TipoXsd::DataHora;
    case Tipo::Objeto:
    case Tipo::Lista:
        return false;
    }
    return false;
}

// Groups and elements of layouts before 4.00, which the form still carries.
bool grupoAnterior(const QString& grupo) {
    static const QStringList g{"ICMSComb", "ICMSInter", "ICMSCons"};
    return g.contains(grupo);
}
bool anterior(const QString& grupo, const QString& elemento) {
    static const QStringList med{"nLote", "qLote", "dFab", "dVal"};
    return grupoAnterior(grupo) || (grupo == QLatin1String("ide") && elemento == QLatin1String("indPag")) ||
           (grupo == QLatin1String("med") && med.contains(elemento)) ||
           (grupo == QLatin1String("ISSQN") && elemento == QLatin1String("cSitTrib")) ||
           (grupo == QLatin1String("exporta") &&
            (elemento == QLatin1String("UFEmbarq") || elemento == QLatin1String("xLocEmbarq")));
}

TEST(NFeJsonXsd, EveryKeyNamesItsElement) {
    int comElemento = 0;
    const auto tabelas = talvex::nfe::json::tabelasDescritas();
    for (const auto& tabela : tabelas) {
        const std::vector<talvex::dfe::ElementoXsd> folhas = nfe_teste::folhasDoGrupo(tabela.grupo);
        ASSERT_TRUE(!folhas.empty() || grupoAnterior(tabela.grupo))
            << "group " << tabela.grupo.toStdString() << " is in no package";
        for (const auto& c : tabela.chaves) {
            if (!c.elemento)
                continue;
            ++comElemento;
            const QString elemento = QString::fromLatin1(c.elemento->tag);
            const std::string onde = tabela.grupo.toStdString() + "/" + c.nome.toStdString();
            EXPECT_EQ(c.nome, elemento) << onde;
            if (anterior(tabela.grupo, elemento))
                continue;
            bool achado = false, tipoCerto = false;
            for (const auto& f : folhas)
                if (f.nome == elemento) {
                    achado = true;
                    tipoCerto = tipoCerto || combina(c.tipo, f.tipo);
                }
            EXPECT_TRUE(achado) << onde;
            EXPECT_TRUE(!achado || tipoCerto) << onde << " kind";
        }
    }
    // The groups of every part of the document are reached from the frame.
    QStringList grupos;
    for (const auto& t : tabelas)
        grupos << t.grupo;
    for (const char* g : {"ide",          "refECF",       "enderDest",  "entrega",       "gIBSMun",
                          "gEstornoCred", "lacres",       "card",       "procRef",       "deduc",
                          "guiaTransito", "infNFeSupl",   "adi",        "exportInd",     "CIDE",
                          "ICMSSN900",    "ICMSPart",     "ICMSUFDest", "IPITrib",       "PISOutr",
                          "COFINSST",     "gTribRegular", "gMonoDif",   "gCredPresOper", "gAjusteCompet"})
        EXPECT_TRUE(grupos.contains(QLatin1String(g))) << g;
    EXPECT_GT(comElemento, 0);
}

} // namespace nfe_json_xsd
