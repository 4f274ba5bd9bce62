// Every key table of the CT-e INI form against the schema packages the program ships (3.00 and 4.00, with
// the modal schemas and the reform's groups): a key that mirrors an element names an element of the group
// it stands for, spelled as the element apart from letter case, and decimals and dates sit where the schema
// has them. A key given the wrong row, or a table put under the wrong group, fails here by table and key.

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/dfe/ini_xsd.h"

#include <gtest/gtest.h>
#include <memory>

namespace cte_ini_xsd {

using talvex::dfe::ElementoXsd;
using talvex::dfe::EsquemaXsd;

const std::vector<std::unique_ptr<EsquemaXsd>>& pacotes() {
    static const QTemporaryDir dir;
    static const std::vector<std::unique_ptr<EsquemaXsd>> p = [] {
        std::vector<std::unique_ptr<EsquemaXsd>> r;
        for (const char* pacote : {"PL_CTe_300a_NT2022.001/%1_v3.00.xsd", "PL_CTe_400/%1_v4.00.xsd"})
            for (const char* esquema :
                 {"cte", "cteOS", "GTVe", "cteSimp", "cteModalRodoviario", "cteModalRodoviarioOS",
                  "cteModalAereo", "cteModalAquaviario", "cteModalFerroviario", "cteModalDutoviario",
                  "cteMultiModal", "procCTe"}) {
                const QString caminho = talvex::test::schemaPath(
                    QStringLiteral("cte/") + QString::fromLatin1(pacote).arg(QString::fromLatin1(esquema)));
                if (QFileInfo::exists(caminho))
                    r.push_back(std::make_unique<EsquemaXsd>(caminho));
            }
        r.push_back(std::make_unique<EsquemaXsd>(cte_teste::esquemaReforma(dir)));
        return r;
    }();
    return p;
}

// Keys that stand apart from the shipped packages on purpose, each with the reason it stays: a group
// ("grupo") or one key ("grupo/elemento"), left out of the element check; "kind" rows keep the name check
// and skip only the kind's.
struct Fora {
    const char* onde;
    const char* motivo;
};
const Fora foraDosPacotes[] = {
    {"valePed", "layout 2.00 only, whose package is not shipped; read and written for that layout"},
    {"moto", "layout 2.00 only, whose package is not shipped; read and written for that layout"},
    {"detVag", "layout 2.00 only, whose package is not shipped; read and written for that layout"},
    {"locColeta", "layout 2.00 only, whose package is not shipped; read and written for that layout"},
    {"locEnt", "layout 2.00 only, whose package is not shipped; read and written for that layout"},
    {"ide/forPag", "layout 2.00 only"},
    {"ide/refCTE", "layout 2.00 only"},
    {"rodo/dPrev", "layout 2.00 only"},
    {"rodo/lota", "layout 2.00 only"},
    {"rodo/CIOT", "layout 2.00 only"},
    {"veic/cInt", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"veic/tara", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"veic/capKG", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"veic/capM3", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"veic/tpVeic", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"veic/tpRod", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"veic/tpCar", "the road vehicle of layout 2.00; the shipped packages keep only the CT-e OS's"},
    {"prop/RNTRC", "the owner of a road vehicle of layout 2.00; the CT-e OS's owner has TAF instead"},
    {"seg/vCarga", "layout 2.00 only"},
    {"aereo/xLAgEmi", "layout 2.00 only"},
    {"aereo/IdT", "layout 2.00 only"},
    {"aereo/cIMP", "layout 2.00 only"},
    {"aquav/nBooking", "layout 2.00 only"},
    {"aquav/nCtrl", "layout 2.00 only"},
    {"aquav/prtEmb", "layout 2.00 only"},
    {"aquav/prtTrans", "layout 2.00 only"},
    {"aquav/prtDest", "layout 2.00 only"},
    {"ferrov/idTrem", "layout 2.00 only"},
    {"peri/xNomeAE", "layout 2.00 only"},
    {"peri/xClaRisco", "layout 2.00 only"},
    {"peri/grEmb", "layout 2.00 only"},
    {"peri/qVolTipo", "layout 2.00 only"},
    {"peri/pontoFulgor", "layout 2.00 only"},
    {"ICMSUFFim/pICMSInterPart", "the interstate share of layout 3.00's first notes, gone from the package"},
    {"imp/vTotDFe", "the document's total comes with the reform's IBSCBS, which the 4.00 package predates"},
    {"ide/pRedutor", "gCompraGov inside ide came with the reform, after the shipped 4.00 package"},
    {"duto/classDuto", "the pipeline's class and contract came after the shipped 4.00 package"},
    {"duto/tpContratacao", "the pipeline's class and contract came after the shipped 4.00 package"},
    {"duto/codPontoEntrada", "the pipeline's class and contract came after the shipped 4.00 package"},
    {"duto/codPontoSaida", "the pipeline's class and contract came after the shipped 4.00 package"},
    {"duto/nContrato", "the pipeline's class and contract came after the shipped 4.00 package"},
    {"ObsCont/xCampo", "an attribute of ObsCont; the checker sees the group's elements"},
    {"peri/qTotProd kind", "the quantity is kept as the text typed, as the field table keeps it"},
    {"infTotAP/qTotProd kind", "the quantity is kept as the text typed, as the field table keeps it"},
};
// Whether a difference is listed; the listed ones that were needed are recorded, so that one which no
// longer differs fails too.
bool fora(const QString& onde, QSet<QString>& usados) {
    for (const Fora& f : foraDosPacotes)
        if (onde == QLatin1String(f.onde)) {
            usados.insert(onde);
            return true;
        }
    return false;
}

TEST(CTeIniXsd, EveryKeyNamesItsElement) {
    int comElemento = 0;
    QSet<QString> usados;
    for (const auto& tabela : talvex::cte::ini::tabelasDescritas()) {
        const std::vector<ElementoXsd> folhas = talvex::dfe::ini::folhasDoGrupo(pacotes(), tabela.grupo);
        EXPECT_TRUE(!folhas.empty() || fora(tabela.grupo, usados))
            << "group " << tabela.grupo.toStdString() << " is in no package";
        for (const auto& c : tabela.chaves) {
            if (!c.elemento)
                continue;
            ++comElemento;
            const QString elemento = QString::fromLatin1(c.elemento->tag);
            const std::string onde = tabela.grupo.toStdString() + "/" + c.nome.toStdString();
            EXPECT_EQ(c.nome.toCaseFolded(), elemento.toCaseFolded()) << onde;
            const auto [achado, tipoCerto] = talvex::dfe::ini::conferirChave(folhas, c);
            const QString par = tabela.grupo + QLatin1Char('/') + elemento;
            EXPECT_TRUE(achado || fora(tabela.grupo, usados) || fora(par, usados)) << onde;
            EXPECT_TRUE(!achado || tipoCerto || fora(par + QStringLiteral(" kind"), usados))
                << onde << " kind";
        }
    }
    EXPECT_GT(comElemento, 0);
    for (const Fora& f : foraDosPacotes)
        EXPECT_TRUE(usados.contains(QLatin1String(f.onde))) << f.onde << " no longer differs";
}

} // namespace cte_ini_xsd
