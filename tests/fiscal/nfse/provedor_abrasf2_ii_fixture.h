#pragma once

// The simulated cities of Futurize, GestaoISS, Giss and GovDigital: each class in its fixture folder's city,
// its messages held to the package of the tests (shipped, or made for the tests), and its answers inside
// "outputXML".

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_futurize.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_gestaoiss.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_giss.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_govdigital.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "sefaz_server.h"

#include <QTemporaryDir>

namespace talvex::nfse::teste {

using namespace RUVeNFSeXConversao;

// Whether the city sends its answers in a CDATA section (Futurize) rather than escaped.
inline bool gEmCDATA = false;

// The ABRASF answer of an operation inside "outputXML", escaped or in CDATA as the city sends it.
inline std::string outputXML(const QString& operacao, const QString& abrasf) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns2:") +
            operacao + QStringLiteral("Response xmlns:ns2=\"urn:cidade\"><outputXML>") +
            (gEmCDATA ? QStringLiteral("<![CDATA[") + abrasf + QStringLiteral("]]>")
                      : abrasf.toHtmlEscaped()) +
            QStringLiteral("</outputXML></ns2:") + operacao +
            QStringLiteral("Response></soap:Body></soap:Envelope>"))
        .toStdString();
}

inline const QString kGiss = QStringLiteral("http://www.giss.com.br/");

// The package a class's messages are held to in these tests: shipped, or made for the tests.
inline QString pacoteDe(const QString& classe) {
    if (classe.contains(QLatin1String("Futurize")))
        return talvex::test::fixturePath(QStringLiteral("nfse/esquemas/Futurize"));
    if (classe.contains(QLatin1String("Giss")))
        return talvex::test::schemaPath(QStringLiteral("nfse/GISS"));
    if (classe.contains(QLatin1String("GestaoISS")))
        return talvex::test::schemaPath(QStringLiteral("nfse/ABRASF/2.02"));
    return talvex::test::schemaPath(QStringLiteral("nfse/GOVDIGITAL"));
}

inline const char* const kClasses[] = {"TRUVeNFSeProviderFuturize202", "TRUVeNFSeProviderGestaoISS202",
                                       "TRUVeNFSeProviderGiss204", "TRUVeNFSeProviderGovDigital200",
                                       "TRUVeNFSeProviderGovDigital201"};

class MunicipaisAbrasf2II : public CidadeDoProvedor {
protected:
    TRUVeNFSeXProvider& provedor(const QString& c) {
        const QString pacote = QStringLiteral("nfse/ABRASF/2.02");
        if (c == QLatin1String("TRUVeNFSeProviderFuturize202"))
            ultimo = montar<providers::TRUVeNFSeProviderFuturize202>(c, pacote);
        else if (c == QLatin1String("TRUVeNFSeProviderGestaoISS202"))
            ultimo = montar<providers::TRUVeNFSeProviderGestaoISS202>(c, pacote);
        else if (c == QLatin1String("TRUVeNFSeProviderGiss204"))
            ultimo = montar<providers::TRUVeNFSeProviderGiss204>(c, pacote);
        else if (c == QLatin1String("TRUVeNFSeProviderGovDigital200"))
            ultimo = montar<providers::TRUVeNFSeProviderGovDigital200>(c, pacote);
        else
            ultimo = montar<providers::TRUVeNFSeProviderGovDigital201>(c, pacote);
        nfse->Configuracoes().Arquivos().SetPathSchemas(pacoteDe(c) + QLatin1Char('/'));
        gEmCDATA = c.contains(QLatin1String("Futurize"));
        return *ultimo;
    }

    // A note this provider's schema takes: Futurize's national code has six characters and its NBS code
    // is required.
    TNotaFiscal* nota(int numero) {
        TNotaFiscal* n = novaNota(numero);
        if (gEmCDATA) {
            n->NFSe().Servico.ItemListaServico = QStringLiteral("140101");
            n->NFSe().Servico.CodigoNBS = QStringLiteral("115012000");
        }
        return n;
    }

    QString rps(TRUVeNFSeXProvider& p, TNFSe& n) {
        QString xml, alertas;
        EXPECT_TRUE(p.GerarXml(n, xml, alertas)) << alertas.toStdString();
        ultimosAlertas = alertas;
        return xml;
    }

    TNFSeEmiteResponse& emitir(TmodoEnvio modo) {
        nfse->Emitir(QStringLiteral("12"), modo, false);
        return nfse->WebService().Emite();
    }

    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
    QString ultimosAlertas;
};

inline bool contem(const QString& texto, const char* trecho) {
    return texto.contains(QString::fromUtf8(trecho));
}

} // namespace talvex::nfse::teste
