// The code tables held against the shipped schema package: every value the layout enumerates for a coded
// element converts to a member and that member writes the same value back, so a table cannot drift from the
// layout.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/conversao_legada.h"
#include "test_paths.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

using namespace RUVeCTeConversao;

namespace {

// Without a colon indexOf gives -1, so the cut starts at 0 and the name stays whole; "xs:string"
// becomes "string". The namespace is lost, so equal local names count as the same type.
QString semPrefixo(const QString& s) {
    return s.mid(s.indexOf(QLatin1Char(':')) + 1);
}

// Enumerated values per "parent/element" (the parent an element or a named complex type) over every schema of
// a package: inline restrictions and named simple types alike.
class Enumeracoes {
public:
    // Two full passes are needed: an element in one file may use a type declared in another, and
    // lerElementos ignores a type that m_tipos does not yet hold.
    explicit Enumeracoes(const QString& pasta) {
        const QStringList arquivos = QDir(pasta).entryList({"*.xsd"}, QDir::Files);
        for (const QString& a : arquivos)
            lerTipos(pasta + "/" + a);
        for (const QString& a : arquivos)
            lerElementos(pasta + "/" + a);
    }

    // The element comes first in the arguments but second in the key. An unknown pair gives an
    // empty set, not an error, so the caller must decide whether that is acceptable.
    QSet<QString> valores(const QString& elemento, const QString& pai) const {
        return m_porElemento.value(pai + "/" + elemento);
    }

private:
    static QByteArray conteudo(const QString& arquivo) {
        QFile f(arquivo);
        // A fatal ASSERT cannot be used here because the function returns a value, so reading goes
        // on after the failure is recorded.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return f.readAll();
    }

    // Collects the values of named simple types. nivelTipo remembers the depth at which the type
    // was opened, so the closing tags of the restriction and enumerations inside it do not end it
    // early.
    void lerTipos(const QString& arquivo) {
        QXmlStreamReader r(conteudo(arquivo));
        QString tipo;
        int nivel = 0, nivelTipo = -1;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                ++nivel;
                if (r.name() == u"simpleType" && r.attributes().hasAttribute("name")) {
                    tipo = r.attributes().value("name").toString();
                    nivelTipo = nivel;
                } else if (r.name() == u"enumeration" && !tipo.isEmpty()) {
                    m_tipos[tipo].insert(r.attributes().value("value").toString());
                }
            } else if (r.isEndElement()) {
                // Compared before the depth is lowered, so that a closing tag is measured at the
                // same depth as its opening one. The -1 matches no depth while no type is open.
                if (nivel == nivelTipo) {
                    tipo.clear();
                    nivelTipo = -1;
                }
                --nivel;
            }
        }
    }

    // Records values under the innermost named element or complex type. Tags such as a sequence or
    // an unnamed complex type add no name, so they do not come between an element and its parent.
    void lerElementos(const QString& arquivo) {
        QXmlStreamReader r(conteudo(arquivo));
        QStringList pilha; // names of the xs:element ancestors
        // One entry per open tag, saying whether it put a name on pilha. The closing tag takes the
        // entry off and removes a name only if one was added, which keeps both lists in step.
        QList<bool> eElemento;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                // A named complex type stands as the parent of its elements.
                const bool el = (r.name() == u"element" || r.name() == u"complexType") &&
                                r.attributes().hasAttribute("name");
                eElemento.append(el);
                if (el) {
                    pilha.append(r.attributes().value("name").toString());
                    // Both lists are already updated at this point, so skipping the rest leaves
                    // them balanced for the closing tag.
                    if (r.name() == u"complexType")
                        continue;
                    const QString tipo = semPrefixo(r.attributes().value("type").toString());
                    // A built-in or complex type is not in m_tipos and adds nothing here; values
                    // declared inside the element are picked up by the branches below.
                    if (m_tipos.contains(tipo))
                        guardar(pilha, m_tipos.value(tipo));
                } else if (r.name() == u"restriction" && !pilha.isEmpty()) {
                    // An inline restriction based on a named type gives the element that type's
                    // values, in addition to those it lists itself.
                    const QString base = semPrefixo(r.attributes().value("base").toString());
                    if (m_tipos.contains(base))
                        guardar(pilha, m_tipos.value(base));
                } else if (r.name() == u"enumeration" && !pilha.isEmpty()) {
                    // Inside a top-level simple type pilha is empty, so its values are not
                    // recorded here; they reach an element only through m_tipos.
                    guardar(pilha, {r.attributes().value("value").toString()});
                }
            } else if (r.isEndElement()) {
                if (eElemento.takeLast())
                    pilha.removeLast();
            }
        }
        // The loop also ends on a parse error, so without this check a broken file would merely
        // look like one with fewer values.
        EXPECT_FALSE(r.hasError()) << arquivo.toStdString() << ": " << r.errorString().toStdString();
    }

    void guardar(const QStringList& pilha, const QSet<QString>& v) {
        // The last name is the element itself and the one before it the parent. A top-level
        // element has no parent, so its key begins with the slash.
        const QString pai = pilha.size() > 1 ? pilha.at(pilha.size() - 2) : QString();
        // Values are united, not replaced, because the same parent and element can occur in
        // several files of the package.
        m_porElemento[pai + "/" + pilha.last()] += v;
    }

    QMap<QString, QSet<QString>> m_tipos;
    QMap<QString, QSet<QString>> m_porElemento;
};

struct Conversao {
    std::function<QString(int)> paraTexto;
    std::function<int(bool&, const QString&)> deTexto;
};

// E is deduced from both functions, so pairing a writer and a reader of different enums does not
// compile.
template <class E> Conversao conv(QString (*paraTexto)(E), E (*deTexto)(bool&, const QString&)) {
    return {[paraTexto](int i) { return paraTexto(static_cast<E>(i)); },
            [deTexto](bool& ok, const QString& s) { return int(deTexto(ok, s)); }};
}

// The parent is part of the lookup because one element name can carry different codes: tpDoc under
// infOutros and under idDocAntPap use different tables.
struct Caso {
    const char* elemento;
    const char* pai;
    Conversao conversao;
};

} // namespace

TEST(CodigosCTeNoSchema, EveryEnumeratedCodeConvertsAndComesBack) {
    namespace F = RUVeDFeConversao;
    const std::vector<Caso> casos = {
        {"tpServ", "ide", conv(TpServToStr, StrToTpServ)},
        {"tpCTe", "ide", conv(tpCTToStr, StrTotpCT)},
        {"retira", "ide", conv(TpRetiraToStr, StrToTpRetira)},
        {"toma", "toma3", conv(TomadorToStr, StrToTomador)},
        {"toma", "toma4", conv(TomadorToStr, StrToTomador)},
        {"toma", "toma", conv(TomadorToStr, StrToTomador)},
        {"tpPer", "semData", conv(TpDataPeriodoToStr, StrToTpDataPeriodo)},
        {"tpPer", "comData", conv(TpDataPeriodoToStr, StrToTpDataPeriodo)},
        {"tpPer", "noPeriodo", conv(TpDataPeriodoToStr, StrToTpDataPeriodo)},
        {"tpHor", "semHora", conv(TpHorarioIntervaloToStr, StrToTpHorarioIntervalo)},
        {"tpHor", "comHora", conv(TpHorarioIntervaloToStr, StrToTpHorarioIntervalo)},
        {"tpHor", "noInter", conv(TpHorarioIntervaloToStr, StrToTpHorarioIntervalo)},
        {"CRT", "emit", conv(CRTCTeToStr, StrToCRTCTe)},
        {"cUnid", "infQ", conv(F::UnidMedToStr, F::StrToUnidMed)},
        {"mod", "infNF", conv(TCTeModeloNFToStr, StrToTpModeloNF)},
        {"tpDoc", "infOutros", conv(TpDocumentoToStr, StrToTpDocumento)},
        {"tpDoc", "idDocAntPap", conv(TpDocumentoAnteriorToStr, StrToTpDocumentoAnterior)},
        {"respSeg", "seg", conv(TpRspSegToStr, StrToTpRspSeg)},
        {"uniAP", "infTotAP", conv(UniMedToStr, StrToUniMed)},
        {"cInfManu", "natCarga", conv(TpInfManuToStrCompleto, StrToTpInfManu)},
        {"direc", "aquav", conv(TpDirecaoToStr, StrToTpDirecao)},
        {"tpNav", "aquav", conv(F::TpNavegacaoToStr, F::StrToTpNavegacao)},
        {"tpTraf", "ferrov", conv(TpTrafegoToStr, StrToTpTrafego)},
        {"respFat", "trafMut", conv(TpTrafegoMutuoToStr, StrToTpTrafegoMutuo)},
        {"ferrEmi", "trafMut", conv(TpTrafegoMutuoToStr, StrToTpTrafegoMutuo)},
        {"indNegociavel", "multimodal", conv(indNegociavelToStr, StrToindNegociavel)},
        {"tpProp", "prop", conv(F::TpPropToStr, F::StrToTpProp)},
        {"tpFretamento", "infFretamento", conv(tpFretamentoToStr, StrTotpFretamento)},
        {"tpEspecie", "infEspecie", conv(EspecieToStr, StrToEspecie)},
        {"tpNumerario", "infEspecie", conv(tpNumerarioToStr, StrTotpNumerario)},
        {"tpComp", "Comp", conv(tpCompToStr, StrTotpComp)},
        {"tpPrest", "infDocAnt", conv(tpPrestToStr, StrTotpPrest)},
        {"tpMotivo", "evIECTe", conv(tpMotivoCTeToStr, StrTotpMotivoCTe)},
        {"modal", "ide", conv(F::TpModalToStr, F::StrToTpModal)},
        {"tpUnidTransp", "TUnidadeTransp", conv(F::UnidTranspToStr, F::StrToUnidTransp)},
        {"tpUnidCarga", "TUnidCarga", conv(F::UnidCargaToStr, F::StrToUnidCarga)},
    };
    // Every code of layout 4.00 is there; layout 3.00 lacks the newer groups, but what it names must read
    // too.
    for (const char* nome : {"cte/PL_CTe_400", "cte/PL_CTe_300a_NT2022.001"}) {
        const bool atual = QByteArray(nome) == "cte/PL_CTe_400";
        const Enumeracoes pacote(talvex::test::schemaPath(QString::fromLatin1(nome)));
        // Counts the values really converted, so the test cannot pass on empty sets, which are
        // allowed for the older package.
        int conferidos = 0;
        for (const Caso& c : casos) {
            const QSet<QString> valores = pacote.valores(c.elemento, c.pai);
            if (atual)
                EXPECT_FALSE(valores.isEmpty()) << c.pai << "/" << c.elemento << " enumerates nothing";
            for (const QString& v : valores) {
                bool ok = false;
                // The check starts from the layout, so it finds an enumerated value that the table
                // lacks or writes differently. A member whose code the layout does not list is not
                // reported.
                const int membro = c.conversao.deTexto(ok, v);
                EXPECT_TRUE(ok) << nome << " " << c.pai << "/" << c.elemento << " \"" << v.toStdString()
                                << "\"";
                EXPECT_EQ(c.conversao.paraTexto(membro), v) << nome << " " << c.pai << "/" << c.elemento;
                ++conferidos;
            }
        }
        EXPECT_GT(conferidos, 50) << nome;
    }
}
