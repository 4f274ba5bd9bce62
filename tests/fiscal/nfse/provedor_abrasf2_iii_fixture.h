#pragma once

// The simulated cities of DSF (1.00, 2.00, 2.03), Etherium (2.03, 2.04), Fisco and fintelISS (2.00, 2.02,
// 2.04): each class in its fixture folder's city, its messages held to the package of its folder, and its
// answers in the class's own wire form (escaped under "return", "...Result" or "outputXML").

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_dsf.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_dsf200.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_etherium.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fintelISS.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_fisco.h"

namespace talvex::nfse::teste {

using namespace RUVeNFSeXConversao;

inline const QString kNsAbrasfIII = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
inline const QString kNsFintel202 = QStringLiteral("http://nfse.cidade-teste.example/nfse.xsd");

// How a class's city answers.
struct ClasseIII {
    const char* nome;
    // The element around the escaped answer: "return", "Result" (the operation's name + "Result"),
    // "outputXML"; empty: the answer escaped right inside the operation's answer element.
    const char* envelope;
    bool soap12 = false;
    bool abrasf1 = false;
    bool minusculas = false; // operation names begin in lower case
};

inline const ClasseIII kClassesIII[] = {
    {"TRUVeNFSeProviderDSF", "return", false, true},
    {"TRUVeNFSeProviderDSF200", ""},
    {"TRUVeNFSeProviderDSF203", ""},
    {"TRUVeNFSeProviderEtherium203", "Result"},
    {"TRUVeNFSeProviderEtherium204", "Result"},
    {"TRUVeNFSeProviderFisco203", "Result", true, false, true},
    {"TRUVeNFSeProviderfintelISS200", "Result"},
    {"TRUVeNFSeProviderfintelISS202", "Result"},
    {"TRUVeNFSeProviderfintelISS204", "outputXML"},
};

class MunicipaisAbrasf2III : public CidadeDoProvedor {
protected:
    // The provider of the class in its folder's city, with the schemas its folder's run reads.
    TRUVeNFSeXProvider& provedor(const QString& c) {
        using namespace providers;
        const QString p = QStringLiteral("nfse/ABRASF/2.02");
        if (c == QLatin1String("TRUVeNFSeProviderDSF"))
            ultimo = montar<TRUVeNFSeProviderDSF>(c, QStringLiteral("nfse/DSF/SJCSP"));
        else if (c == QLatin1String("TRUVeNFSeProviderDSF200"))
            ultimo = montar<TRUVeNFSeProviderDSF200>(c, p);
        else if (c == QLatin1String("TRUVeNFSeProviderDSF203"))
            ultimo = montar<TRUVeNFSeProviderDSF203>(c, p);
        else if (c == QLatin1String("TRUVeNFSeProviderEtherium203"))
            ultimo = montar<TRUVeNFSeProviderEtherium203>(c, p);
        else if (c == QLatin1String("TRUVeNFSeProviderEtherium204"))
            ultimo = montar<TRUVeNFSeProviderEtherium204>(c, p);
        else if (c == QLatin1String("TRUVeNFSeProviderFisco203"))
            ultimo = montar<TRUVeNFSeProviderFisco203>(c, p);
        else if (c == QLatin1String("TRUVeNFSeProviderfintelISS200"))
            ultimo = montar<TRUVeNFSeProviderfintelISS200>(c, p);
        else if (c == QLatin1String("TRUVeNFSeProviderfintelISS202"))
            ultimo = montar<TRUVeNFSeProviderfintelISS202>(c, p);
        else
            ultimo = montar<TRUVeNFSeProviderfintelISS204>(c, p);
        // The folder the fixture run gives the class.
        QFile f(arquivo(QStringLiteral("argumentos.ini")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const auto m =
            QRegularExpression(QStringLiteral("Schemas=(\\S+)")).match(QString::fromUtf8(f.readAll()));
        if (m.hasMatch())
            nfse->Configuracoes().Arquivos().SetPathSchemas(talvex::test::caminhoEsquemas(m.captured(1)) +
                                                            QLatin1Char('/'));
        return *ultimo;
    }

    static const ClasseIII& classe(const QString& nome) {
        for (const ClasseIII& c : kClassesIII)
            if (nome == QLatin1String(c.nome))
                return c;
        return kClassesIII[0];
    }

    // The ABRASF answer `abrasf` of the operation (its name as the ABRASF services write it), in the wire
    // form of the class: escaped inside the class's element, in the envelope of its SOAP version.
    static std::string respostaDe(const ClasseIII& c, QString operacao, const QString& abrasf) {
        if (c.minusculas)
            operacao[0] = operacao[0].toLower();
        const QString dentro = QLatin1String(c.envelope) == QLatin1String("Result")
                                   ? operacao + QStringLiteral("Result")
                                   : QString::fromLatin1(c.envelope);
        const QString escapada = dentro.isEmpty()
                                     ? abrasf.toHtmlEscaped()
                                     : QLatin1Char('<') + dentro + QLatin1Char('>') + abrasf.toHtmlEscaped() +
                                           QStringLiteral("</") + dentro + QLatin1Char('>');
        return envelopeResposta(operacao + QStringLiteral("Response"), QStringLiteral("xmlns=\"urn:cidade\""),
                                escapada, c.soap12);
    }

    // A note the 2.02 writer lists per item has one item.
    TNotaFiscal* nota(int numero) {
        TNotaFiscal* n = novaNota(numero);
        TItemServicoCollectionItem& i = *n->NFSe().Servico.ItemServico.New();
        i.Descricao = QStringLiteral("Conserto de motor");
        i.ValorTotal = i.BaseCalculo = 100;
        i.ValorISS = 5;
        i.Aliquota = 5;
        return n;
    }

    QString rps(TNFSe& n) {
        QString xml, alertas;
        EXPECT_TRUE(ultimo->GerarXml(n, xml, alertas)) << alertas.toStdString();
        return xml;
    }

    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

inline bool contemIII(const QString& texto, const char* trecho) {
    return texto.contains(QString::fromUtf8(trecho));
}

} // namespace talvex::nfse::teste
