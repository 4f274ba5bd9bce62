// The documents a manifest carries, by issuer type, mode and layout: every list the model holds is written
// (with an alert naming it when the authority does not take it from that issuer type), or the write is
// refused naming the list where the mode or the layout has no place for it. Nothing is left out without a
// word.

#include "fiscal/mdfe/mdfe_exceptions.h"
#include "fiscal/mdfe/mdfe_reader.h"
#include "mdfe_xml_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace mdfe_xml;

TinfMunDescargaCollectionItem& municipio(TMDFe& m) {
    return *m.infDoc.infMunDescarga[0];
}

TEST(MDFeDocumentos, CadaListaEscritaOuRecusadaPeloNome) {
    struct Caso {
        const char* nome;
        std::function<void(TMDFe&)> montar;
        std::vector<const char*> escritos; // in document order
        const char* recusa = nullptr;      // part of the refusal, which names the group
        const char* alerta = nullptr;      // part of the one alert, which names the group
    };
    const auto cte = [](TMDFe& m) { municipio(m).infCTe.New()->chCTe = chave(57, 5101); };
    const auto nfe = [](TMDFe& m) { municipio(m).infNFe.New()->chNFe = chave(55, 7101); };
    const auto transp = [](TMDFe& m) {
        municipio(m).infMDFeTransp.New()->chMDFe = chave(58, 9101, QStringLiteral("11222333000181"));
    };
    const auto emitente = [](TTpEmitenteMDFe t) { return [t](TMDFe& m) { m.Ide.tpEmit = t; }; };
    const auto e = [](std::initializer_list<std::function<void(TMDFe&)>> passos) {
        return [passos](TMDFe& m) {
            for (const auto& p : passos)
                p(m);
        };
    };
    const Caso casos[] = {
        {"transportadora, aéreo, CT-e", aereo, {"<infCTe><chCTe>"}},
        {"transportadora com NF-e",
         e({aereo, nfe}),
         {"<infCTe><chCTe>", "</infCTe><infNFe><chNFe>"},
         nullptr,
         "o grupo infNFe (NF-e)"},
        {"carga própria, rodoviário, NF-e", propriaNFe, {"<infNFe><chNFe>", "</infNFe><infNFe><chNFe>"}},
        {"carga própria com CT-e",
         e({propriaNFe, cte}),
         {"<infCTe><chCTe>", "</infCTe><infNFe><chNFe>"},
         nullptr,
         "o grupo infCTe (CT-e)"},
        {"CT-e globalizado com NF-e",
         e({propriaNFe, emitente(TTpEmitenteMDFe::teTranspCTeGlobalizado)}),
         {"<infNFe><chNFe>"}},
        {"CT-e globalizado com CT-e",
         e({aereo, emitente(TTpEmitenteMDFe::teTranspCTeGlobalizado)}),
         {"<infCTe><chCTe>"},
         nullptr,
         "o grupo infCTe (CT-e)"},
        {"aquaviário: CT-e e depois MDF-e de outro transportador",
         aquaviario,
         {"<infCTe><chCTe>", "</infCTe><infMDFeTransp><chMDFe>"}},
        {"MDF-e de outro transportador fora do aquaviário",
         e({aereo, transp}),
         {},
         "o grupo infMDFeTransp (MDF-e de outro transportador)"},
        {"CT em papel no leiaute 3.00",
         [](TMDFe& m) {
             aereo(m);
             municipio(m).infCT.New()->nCT = QStringLiteral("321");
         },
         {},
         "o grupo infCT (CT em papel)"},
        {"nota em papel no leiaute 3.00",
         [](TMDFe& m) {
             propriaNFe(m);
             municipio(m).infNF.New()->nNF = 12;
         },
         {},
         "o grupo infNF (nota fiscal em papel)"},
        {"leiaute 1.00: CT-e e CT em papel",
         rodoviario100,
         {"<infCTe><chCTe>", "</infCTe><infCT><nCT>321</nCT>"}},
        {"carregamento posterior com CT-e",
         [](TMDFe& m) {
             aereo(m);
             m.Ide.indCarregaPosterior = TIndicador::tiSim;
         },
         {},
         "o grupo infCTe (CT-e)"},
        {"carregamento posterior aquaviário só com MDF-e de outro transportador",
         [](TMDFe& m) {
             aquaviario(m);
             municipio(m).infCTe.Clear();
             m.Ide.indCarregaPosterior = TIndicador::tiSim;
         },
         {"</xMunDescarga><infMDFeTransp><chMDFe>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TMDFe m;
        c.montar(m);
        try {
            TMDFeXmlWriter alertas(m);
            const QByteArray x = escrever(m, &alertas);
            EXPECT_EQ(c.recusa, nullptr) << "escrito: " << x.toStdString();
            // The alerts on carried documents; the fixtures' other alerts are not this table's business.
            const QStringList l =
                alertas.ListaDeAlertas().filter(QStringLiteral("do município de descarregamento"));
            if (c.alerta) {
                ASSERT_EQ(l.size(), 1) << l.join('\n').toStdString();
                EXPECT_TRUE(l[0].contains(QString::fromUtf8(c.alerta))) << l[0].toStdString();
            } else {
                EXPECT_TRUE(l.isEmpty()) << l.join('\n').toStdString();
            }
            qsizetype de = 0;
            for (const char* t : c.escritos) {
                const qsizetype em = x.indexOf(t, de);
                EXPECT_GE(em, 0) << t << " em " << x.toStdString();
                de = em < 0 ? de : em;
            }
        } catch (const ERUVeMDFeException& erro) {
            ASSERT_NE(c.recusa, nullptr) << erro.what();
            EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(QString::fromUtf8(c.recusa))) << erro.what();
        }
    }
}

// A manifest read from outside whose issuer type should not list CT-e gets every one of them back, byte for
// byte, with the rule said as an alert.
TEST(MDFeDocumentos, LidoDeForaVoltaInteiro) {
    QByteArray x = golden(QStringLiteral("aereo.xml"));
    ASSERT_TRUE(x.contains("<tpEmit>1</tpEmit>"));
    x.replace("<tpEmit>1</tpEmit>", "<tpEmit>2</tpEmit>");
    TMDFe m;
    TMDFeXmlReader r(&m);
    r.Arquivo = x;
    r.LerXml();
    TMDFeXmlWriter alertas(m);
    const QByteArray escrito = escrever(m, &alertas);
    EXPECT_EQ(escrito.toStdString(), x.toStdString());
    ASSERT_EQ(alertas.ListaDeAlertas().size(), 1) << alertas.ListaDeAlertas().join('\n').toStdString();
    EXPECT_TRUE(alertas.ListaDeAlertas()[0].contains(QStringLiteral("infCTe")));
}

// The request of an invoice issued through the authority's application goes out as the application wrote
// it (accents, ampersands, quotes), in its place after the technician, and reads back whole.
TEST(MDFeDocumentos, PedidoDeNotaFiscalFacil) {
    TMDFe m;
    aereo(m);
    m.infRespTec.CNPJ = QStringLiteral("06157250000116");
    m.infRespTec.xContato = QStringLiteral("SUPORTE");
    m.infRespTec.email = QStringLiteral("suporte@exemplo.com.br");
    m.infRespTec.fone = QStringLiteral("1133334444");
    const QString pedido = QStringLiteral("{\"descrição\":\"Frete & carga\",\"itens\":[1,2]}");
    m.infSolicNFF.xSolic = pedido;
    // Values of the right form, so that the schema sees a whole document.
    m.signature().DigestValue = m.signature().SignatureValue = m.signature().X509Certificate =
        QStringLiteral("AAAA");
    const QByteArray x = escrever(m);
    EXPECT_TRUE(x.contains("</infRespTec><infSolicNFF><xSolic>")) << x.toStdString();
    EXPECT_EQ(valida(x, QStringLiteral("mdfe_v3.00.xsd")), "");
    TMDFe lido;
    TMDFeXmlReader r(&lido);
    r.Arquivo = x;
    r.LerXml();
    EXPECT_EQ(lido.infSolicNFF.xSolic, pedido);
    EXPECT_EQ(escrever(lido).toStdString(), x.toStdString());
}

} // namespace
