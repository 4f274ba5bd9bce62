#pragma once

// A municipal provider in the simulated city of its fixture folder
// (tests/fixtures/nfse/provedores/<Classe>/): the folder's city table with its address on the port the
// provider's certificate setting calls for, the folder's operation table as the city's routes (each checking
// its action, operation element and the message against its package), and what the city received per
// operation.

#include "nota_abrasf_fixture.h"
#include "provedor_abrasf2_fixture.h"

#include "nfse_rotas.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"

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
    // A complete note of a Brazilian issuer and taker, added to the component's list for a case to adjust.
    TNotaFiscal* nota() {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        return n;
    }
    // The provider of that class (its fixture folder's name) in the folder's city, with the schemas of
    // `pacote` (a folder under resources/schemas).
    template <class Provedor> std::shared_ptr<Provedor> montar(const QString& classe, const QString& pacote) {
        pastaProvedor = talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + classe);
        nfse->Aguardar = [](unsigned) {};
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(pacote));
        // Held with the factory, which a test may run again (SetProvider) after this returns.
        auto prov = std::make_shared<std::shared_ptr<Provedor>>();
        nfse->SetFabricaProvider(
            [prov](TRUVeNFSeX& x) { return *prov = TRUVeNFSeXProvider::Criar<Provedor>(x); });
        cidade(true);
        if (!(*prov)->GetConfigGeral().UseCertificateHTTP)
            cidade(false);
        comCertificado = (*prov)->GetConfigGeral().UseCertificateHTTP;
        talvex::test::NFSeOpcoesRotas o;
        o.base = kBase;
        // A provider with no SOAP operations has no operation table.
        if (QFileInfo::exists(arquivo(QStringLiteral("rotas.ini"))))
            rotas = talvex::test::carregarRotas(*sim, pastaProvedor, o);
        return *prov;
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

    // An issue by `rota` against the city's answers, `emissao` wrapping the ABRASF answer element `elemento`
    // holding the given content as the city does, `emitir` making note 15 and issuing it: the good answer
    // stores the note (an asynchronous batch only gets its protocol), the city's messages come back as its
    // errors, and a cut answer, an HTML error page, an empty body and (synchronously) a note of another RPS
    // leave the note as it was, each with a Portuguese error.
    void emitirContraRespostas(const QString& rota, bool assincrono,
                               const std::function<std::string(const QString&)>& emissao,
                               const std::function<void()>& emitir) {
        const QString lista =
            QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
        const QString recebido =
            QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>2024-03-05T10:21:00-03:00"
                           "</DataRecebimento><Protocolo>PROT-12</Protocolo>");
        const QString erros =
            QStringLiteral("<ListaMensagemRetorno>") +
            mensagem(QStringLiteral("E10"), QString::fromUtf8("RPS já informado &amp; aceito"),
                     QStringLiteral("Use outro número")) +
            QStringLiteral("</ListaMensagemRetorno>");
        const std::string boa = emissao(assincrono ? recebido : recebido + lista);
        struct Caso {
            const char* nome;
            std::string corpo;
            int status;
            QStringList erros;
            bool armazenada;
            const char* texto = nullptr; // the first error's text holds it
            std::string contentType = "text/xml; charset=utf-8";
        };
        std::vector<Caso> casos = {
            {"the answer", boa, 200, {}, !assincrono},
            {"the city's messages", emissao(erros), 200,
             assincrono ? QStringList{"E10"} : QStringList{"E10", "X202"}, false,
             "RPS já informado & aceito"},
            {"a cut answer", boa.substr(0, boa.size() - 60), 200, {"X999"}, false, nullptr},
            {"an HTML error page at 500",
             "<html><head><title>500 Internal Server Error</title></head><body><h1>Erro "
             "interno</h1></body></html>",
             500,
             {"X999"},
             false,
             nullptr,
             "text/html"},
            {"an empty body", "", 200, {"X999"}, false, "vazio"},
        };
        if (!assincrono)
            casos.push_back({"a note of another RPS",
                             emissao(QStringLiteral("<ListaNfse>") +
                                     compNfse("950", {QStringLiteral("99"), QStringLiteral("A"),
                                                      QStringLiteral("2024-03-05")}) +
                                     QStringLiteral("</ListaNfse>")),
                             200,
                             {},
                             false});
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            nfse->NotasFiscais().Clear();
            responderCom(rota, k.corpo, k.status, k.contentType);
            emitir();
            TNFSeEmiteResponse& g = nfse->WebService().Emite();
            EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
            if (k.texto && g.Erros().Count() > 0)
                EXPECT_TRUE(g.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto)))
                    << textos(g.Erros());
            for (int i = 0; i < g.Erros().Count(); ++i)
                EXPECT_FALSE(g.Erros()[i]->Descricao.trimmed().isEmpty());
            if (k.erros.isEmpty() && assincrono)
                EXPECT_EQ(g.Protocolo, "PROT-12");
            TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
            ASSERT_NE(n15, nullptr);
            EXPECT_EQ(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")), k.armazenada);
            EXPECT_FALSE(n15->XmlNfse().contains(QStringLiteral("<Numero>950</Numero>")));
        }
    }

    // Whatever layout version the folder's city table names, the manager gives the provider its one class
    // (`classe`, part of its name), reading its package at `lugar` (the provider's folder, version and file;
    // none: not checked).
    void esperarClasseEmQualquerVersao(const char* classe, const char* lugar) {
        const QString tabela = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
        for (const char* versao : {"1.00", "2.00", "2.01", "2.02", "2.03", "2.04"}) {
            SCOPED_TRACE(versao);
            QString t = tabela;
            t.replace(QRegularExpression(QStringLiteral("Versao=[0-9.]+")),
                      QStringLiteral("Versao=") + versao);
            nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
            nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
            nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
            ASSERT_TRUE(nfse->SetProvider());
            const auto* provider = nfse->Provider().get();
            EXPECT_TRUE(QByteArray(typeid(*provider).name()).contains(classe)) << typeid(*provider).name();
            if (!lugar)
                continue;
            auto* abrasf = dynamic_cast<providers::TRUVeNFSeProviderABRASFv2*>(nfse->Provider().get());
            ASSERT_NE(abrasf, nullptr);
            const QString l = abrasf->GetSchemaPath().section(QLatin1Char('/'), -3, -2) + QLatin1Char('/') +
                              nfse->Provider()->GetConfigSchemas().Recepcionar;
            EXPECT_EQ(l, QString::fromUtf8(lugar));
        }
    }

    // The RPS the provider writes for the note holds every pattern of `presentes` and none of `ausentes`
    // (regular expressions).
    static void conferirRps(TRUVeNFSeXProvider& p, TNFSe& n, const QStringList& presentes,
                            const QStringList& ausentes) {
        QString xml, alertas;
        p.GerarXml(n, xml, alertas);
        xml = RemoverDeclaracaoXml(xml).trimmed();
        ASSERT_FALSE(xml.isEmpty()) << alertas.toStdString();
        for (const QString& e : presentes)
            EXPECT_TRUE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
        for (const QString& e : ausentes)
            EXPECT_FALSE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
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
