#pragma once

// A municipal provider in the simulated city of its fixture folder
// (tests/fixtures/nfse/provedores/<Classe>/): the folder's city table with its address on the port the
// provider's certificate setting calls for, the folder's operation table as the city's routes (each checking
// its action, operation element and the message against its package), and what the city received per
// operation.

#include "provedor_abrasf2_fixture.h"

#include "nfse_rotas.h"

#include "fiscal/nfse/nfse_respostas.h"

namespace talvex::nfse::teste {

// A SOAP answer: the operation's answer element (with its namespace declaration, if any) around the
// content, in the envelope of that version.
inline std::string envelopeResposta(const QString& elemento, const QString& declaracao,
                                    const QString& conteudo, bool soap12 = false) {
    const QString ns = soap12 ? QStringLiteral("http://www.w3.org/2003/05/soap-envelope")
                              : QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") + ns +
            QStringLiteral("\"><soap:Body><") + elemento +
            (declaracao.isEmpty() ? QString() : QLatin1Char(' ') + declaracao) + QLatin1Char('>') + conteudo +
            QStringLiteral("</") + elemento + QStringLiteral("></soap:Body></soap:Envelope>"))
        .toStdString();
}

class CidadeDoProvedor : public CidadeAbrasf {
protected:
    // The provider of that class (its fixture folder's name) in the folder's city, with the schemas of
    // `pacote` (a folder under resources/schemas).
    template <class Provedor> std::shared_ptr<Provedor> montar(const QString& classe, const QString& pacote) {
        pastaProvedor = talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + classe);
        nfse->Aguardar = [](unsigned) {};
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(pacote));
        std::shared_ptr<Provedor> prov;
        nfse->SetFabricaProvider(
            [&prov](TRUVeNFSeX& x) { return prov = TRUVeNFSeXProvider::Criar<Provedor>(x); });
        cidade(true);
        if (!prov->GetConfigGeral().UseCertificateHTTP)
            cidade(false);
        comCertificado = prov->GetConfigGeral().UseCertificateHTTP;
        talvex::test::NFSeOpcoesRotas o;
        o.base = kBase;
        // A provider with no SOAP operations has no operation table.
        if (QFileInfo::exists(arquivo(QStringLiteral("rotas.ini"))))
            rotas = talvex::test::carregarRotas(*sim, pastaProvedor, o);
        return prov;
    }

    QString arquivo(const QString& nome) const { return QDir(pastaProvedor).filePath(nome); }

    // The last request of that operation: taken by the city (action, operation element, package), and
    // presenting a client certificate exactly when the provider's setting says so.
    talvex::test::NFSeRequisicao aceita(const QString& operacao) {
        talvex::test::NFSeRequisicao r;
        for (const auto& q : sim->requisicoes())
            if (q.operacao == operacao)
                r = q;
        EXPECT_FALSE(r.path.empty()) << "nenhuma requisição de " << operacao.toStdString();
        EXPECT_EQ(r.erro, QString()) << r.body;
        EXPECT_EQ(NFSeSimulador::certificadoContraConfiguracao({r}, 0, comCertificado), QString());
        return r;
    }

    // From now on the operation's answer (the body as sent, in the given status and content type).
    void responderCom(const QString& operacao, const std::string& corpo, int status = 200,
                      const std::string& contentType = "text/xml; charset=utf-8") {
        NFSeResposta r;
        r.status = status;
        r.contentType = contentType;
        r.body = corpo;
        rotas.esquecer(operacao);
        rotas.responder(operacao, r);
    }

    // The note's document with the code of the element `elemento` (under "ns4") made `codigo`, read into a
    // new note: the reading fails naming the element and the code, not as a bare conversion; the new note
    // holds what was read.
    TNotaFiscal* lerComCodigo(TNotaFiscal& n, const QString& elemento, const QString& codigo) {
        QString xml = n.GerarXML();
        const QString abre = QStringLiteral("<ns4:") + elemento + QLatin1Char('>');
        const QString fecha = QStringLiteral("</ns4:") + elemento + QLatin1Char('>');
        EXPECT_TRUE(xml.contains(abre)) << xml.toStdString();
        xml.replace(QRegularExpression(QRegularExpression::escape(abre) + QStringLiteral("[^<]*") +
                                       QRegularExpression::escape(fecha)),
                    abre + codigo + fecha);
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        try {
            lida->LerXML(xml);
            ADD_FAILURE() << "lido sem aviso";
        } catch (const std::exception& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains(elemento) && m.contains(QLatin1Char('"') + codigo + QLatin1Char('"')))
                << e.what();
            EXPECT_FALSE(m.contains(QStringLiteral("Valor string"))) << e.what();
        }
        return lida;
    }

    // After a second query of the stored note 901 (its file `antes`): a bad answer (`erro` set) is one error
    // holding that text and not the answer's markup, with nothing more stored; a good one for another note
    // (905, RPS 16) is stored after it as its own. The stored note stays as it was either way.
    void esperarDepoisDaConsulta(TNFSeWebserviceResponse& r, const char* erro, const QString& antes) {
        if (erro) {
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_FALSE(r.Sucesso);
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(erro))) << textos(r.Erros());
            EXPECT_FALSE(r.Erros()[0]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
            ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        } else {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
            ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "905");
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().IdentificacaoRps.Numero, "16");
        }
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), antes);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    }

    static inline const QString kBase = QStringLiteral("/ws/cidade");
    QString pastaProvedor;
    bool comCertificado = true;
    talvex::test::NFSeRotasProvedor rotas;

private:
    void cidade(bool certificado) {
        QFile f(arquivo(QStringLiteral("cidades.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.WebServices().Params = QString::fromUtf8(f.readAll())
                                     .replace(QStringLiteral("{{url}}"), sim->url(kBase, certificado))
                                     .split(QLatin1Char('\n'));
        c.Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
    }
};

} // namespace talvex::nfse::teste
