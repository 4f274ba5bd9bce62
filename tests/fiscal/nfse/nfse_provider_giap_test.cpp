// Giap and Intertec: the notaFiscal document written from its field table and read back (an RPS stays an
// RPS; the city's number makes it an NFS-e), the totals of the reading; the batch of plain XML posts with
// both headers as configured and kept secret, each note stored with its own document; the query by
// verification code, the cancellation, the city's messages, plain-text and broken answers; Intertec's 401.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_giap.h"

#include <QLocale>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

const char* const kPastaGp = "nfse/provedores/TRUVeNFSeProviderGiap";

std::string notaGp(const char* rps, const char* numero, const char* status = "200") {
    return QStringLiteral(
               "<notaFiscal><numeroNota>%2</numeroNota><codigoVerificacao>CV%2</codigoVerificacao>"
               "<statusEmissao>%3</statusEmissao><link>https://nfse.example/ver?n=%2&amp;c=CV%2</link>"
               "<numeroRps>%1</numeroRps><messages><code></code><message></message></messages>"
               "</notaFiscal>")
        .arg(QLatin1String(rps), QLatin1String(numero), QLatin1String(status))
        .toStdString();
}

} // namespace

template <class Provedor> class CidadeGiapBase : public CidadeDoProvedor {
protected:
    void montarGiap(const char* classe) {
        montar<Provedor>(QString::fromLatin1(classe), QStringLiteral("nfse/ABRASF"));
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("12.345");
        arquivoNota = talvex::test::fixturePath(QString::fromLatin1(kPastaGp) + QStringLiteral("/rps.xml"));
    }
    void responderXml(const QString& rota, const std::string& corpo, int status = 200,
                      const std::string& tipo = "application/xml; charset=utf-8") {
        responderCom(rota, corpo, status, tipo);
    }
};

class CidadeGiap : public CidadeGiapBase<pv::TRUVeNFSeProviderGiap> {
protected:
    void SetUp() override {
        CidadeGiapBase::SetUp();
        montarGiap("TRUVeNFSeProviderGiap");
    }
};

// The writer's rules on the fixture's RPS; what it writes reads back as the RPS it was.
TEST_F(CidadeGiap, TheWritersRulesAndTheRoundTrip) {
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        const char* params = nullptr;
    };
    const Caso casos[] = {
        {"a company, rates of two places",
         [](TNFSe& x) { x.Servico.Valores.Aliquota = 2.5; },
         {"<tipoDoc>J</tipoDoc>", "<item><aliquota>2.50</aliquota>",
          "<dadosPrestador><dataEmissao>05/03/2024</dataEmissao><im>12345</im><numeroRps>15</numeroRps>"
          "</dadosPrestador>"},
         {"<numeroNota>", "<codigoVerificacao>", "<link>", "<loteRps>"}},
        {"a person",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09"); },
         {"<documento>12345678909</documento>", "<tipoDoc>F</tipoDoc>"}},
        {"no document",
         [](TNFSe& x) { x.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
         {"<tipoDoc>J</tipoDoc>"}},
        {"line breaks and accents in the free texts",
         [](TNFSe& x) {
             x.Servico.Discriminacao = QStringLiteral("Peças|mão de obra\r\nitem 2");
             x.OutrasInformacoes = QStringLiteral("Pedido  7|entrega");
         },
         {"<descricao>Peças&#13;\nmão de obra&#13;\nitem 2</descricao>",
          "<obs>Pedido  7&#13;\nentrega</obs>"}},
        {"the RPS's own emission first",
         [](TNFSe& x) { x.DataEmissao = QDateTime(QDate(2024, 3, 6), QTime(9, 0)); },
         {"<dataEmissao>05/03/2024</dataEmissao>"},
         {"06/03/2024"}},
        {"without it, the note's",
         [](TNFSe& x) { x.DataEmissaoRps = QDateTime(); },
         {"<dataEmissao>05/03/2024</dataEmissao>"}},
        // Last: the city's Params stay with the provider.
        {"rates of four places",
         [](TNFSe& x) { x.Servico.Valores.Aliquota = 2.5; },
         {"<aliquota>2.5000</aliquota>"},
         {},
         "Aliquota4Casas:"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        if (k.params)
            nfse->Provider()->GetConfigGeral().Params().SetAsString(QString::fromLatin1(k.params));
        TNotaFiscal& n = carregar();
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        lida->LerXML(xml);
        const TNFSe& y = lida->NFSe();
        EXPECT_EQ(y.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(y.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(y.DataEmissao.date(), QDate(2024, 3, 5));
        EXPECT_EQ(y.Competencia.date(), QDate(2024, 3, 5));
        // The writer's marks come back as the line breaks they stand for.
        EXPECT_EQ(y.Servico.Discriminacao,
                  QString(n.NFSe().Servico.Discriminacao).replace(QLatin1Char('|'), QStringLiteral("\r\n")));
        EXPECT_EQ(y.OutrasInformacoes,
                  QString(n.NFSe().OutrasInformacoes).replace(QLatin1Char('|'), QStringLiteral("\r\n")));
        EXPECT_EQ(y.Tomador.RazaoSocial, "Cliente & Filhos Ltda");
    }
}

// The reading's totals, and the city's number making the document an NFS-e.
TEST_F(CidadeGiap, TheReadersTotalsAndKind) {
    TNotaFiscal& n = carregar();
    QString xml = n.GerarXML();
    xml.replace(QStringLiteral("<numeroRps>15</numeroRps>"),
                QStringLiteral("<numeroRps>15</numeroRps><numeroNota>901</numeroNota>"));
    xml.replace(QRegularExpression(QStringLiteral("<valor>[^<]*</valor>")),
                QStringLiteral("<valor>1000.00</valor>"));
    xml.replace(QRegularExpression(QStringLiteral("<aliquota>[^<]*</aliquota>")),
                QStringLiteral("<aliquota>5.000</aliquota>"));
    xml.replace(QRegularExpression(QStringLiteral("<deducaoMaterial>[^<]*</deducaoMaterial>")),
                QStringLiteral("<deducaoMaterial>100.00</deducaoMaterial>"));
    TNotaFiscal* l = nfse->NotasFiscais().New();
    l->LerXML(xml);
    const TNFSe& x = l->NFSe();
    EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(x.Numero, "901");
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIss, 50);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorLiquidoNfse, 900);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.BaseCalculo, 900);
    EXPECT_DOUBLE_EQ(x.Servico.Valores.RetencoesFederais, 4.5);
}

// The batch of two notes: one "nfe" with their two documents and nothing else, both headers as configured,
// the answer's two notes each stored on the note of its RPS with its own document; the city's messages,
// plain text, broken answers and a note of an RPS not sent store nothing; the key in no file or log.
TEST_F(CidadeGiap, TheBatchAgainstTheCitysAnswers) {
    const std::string boa = "<nfeResposta>" + notaGp("15", "901") + notaGp("16", "902") + "</nfeResposta>";
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
        bool guardadas;
        const char* texto = nullptr;
        int status = 200;
        std::string tipo = "application/xml; charset=utf-8";
    };
    const Caso casos[] = {
        {"the two notes", boa, {}, true},
        {"the city's messages",
         "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E7\"><message>CNPJ "
         "&amp; "
         "inscrição não conferem</message></messages></notaFiscal></nfeResposta>",
         {"E7"},
         false,
         "CNPJ & inscrição não conferem"},
        {"plain text holding a sign",
         "Erro: valor do servico < minimo",
         {""},
         false,
         "valor do servico < minimo"},
        {"an HTML page at 500",
         "<html><body><h1>Erro interno</h1></body></html>",
         {"X999"},
         false,
         nullptr,
         500,
         "text/html"},
        {"a cut answer", boa.substr(0, boa.size() - 40), {"X999"}, false},
        {"an empty body", "", {"X999"}, false, "vazio"},
        {"a note of an RPS not sent",
         "<nfeResposta>" + notaGp("15", "901") + notaGp("77", "950") + "</nfeResposta>",
         {"X204"},
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        carregar(false).NFSe().IdentificacaoRps.Numero = QStringLiteral("16");
        responderXml(QStringLiteral("Recepcionar"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        if (k.texto)
            EXPECT_TRUE(r.Erros().Count() > 0 && r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto)))
                << textos(r.Erros());
        for (int i = 0; i < r.Erros().Count(); ++i)
            EXPECT_FALSE(r.Erros()[i]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        const auto q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.authorization, std::string("12.345-") + kChave);
        bool token = false;
        for (const auto& [nome, valor] : q.headers)
            token = token || (QString::fromStdString(nome).compare(QLatin1String("postman-token"),
                                                                   Qt::CaseInsensitive) == 0 &&
                              valor == kChave);
        EXPECT_TRUE(token);
        EXPECT_TRUE(q.body.rfind("<nfe><notaFiscal><dadosPrestador>", 0) == 0) << q.body;
        EXPECT_NE(q.body.find("</notaFiscal><notaFiscal><dadosPrestador>"), std::string::npos) << q.body;
        EXPECT_TRUE(QString::fromStdString(q.body).endsWith(QStringLiteral("</notaFiscal></nfe>"))) << q.body;
        for (int i = 0; i < 2; ++i) {
            const TNotaFiscal& n = *nfse->NotasFiscais()[i];
            const QString numero = k.guardadas ? QStringLiteral("90%1").arg(i + 1) : QString();
            EXPECT_EQ(n.NFSe().Numero, numero) << i;
            if (!k.guardadas)
                continue;
            // Its own document, not the batch.
            EXPECT_EQ(n.XmlNfse().count(QStringLiteral("<notaFiscal>")), 1) << n.XmlNfse().toStdString();
            EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("<numeroRps>1%1</numeroRps>").arg(5 + i)));
            EXPECT_EQ(n.NFSe().tpXML, TtpXML::txmlNFSe);
            EXPECT_EQ(n.NFSe().Link, QStringLiteral("https://nfse.example/ver?n=90%1&c=CV90%1").arg(i + 1));
        }
        if (k.guardadas)
            EXPECT_EQ(r.Resumos().Count(), 2);
    }
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains(kChave)) << a.toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QLatin1String(kChave))) << l.toStdString();
}

// The query by verification code: required; the note's state, its cancellation and its date in the fixed
// form whatever the machine's locale.
TEST_F(CidadeGiap, TheQueryByVerificationCode) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso {
        const char* existe;
        const char* descricao;
    };
    for (const Caso& k : {Caso{"Sim", "Nota Autorizada"}, Caso{"Cancelada", "Nota Cancelada"},
                          Caso{"Nao", "Nota não Encontrada"}}) {
        SCOPED_TRACE(k.existe);
        responderXml(
            QStringLiteral("ConsultarNFSePorRps"),
            QStringLiteral("<consultaResposta><codVerificacao>AB12CD</codVerificacao><notaExiste>%1"
                           "</notaExiste><dataCancelamento>06/03/2024</dataCancelamento><numeroNota>901"
                           "</numeroNota><wsLink>https://nfse.example/901</wsLink><dataEmissao>05/03/2024"
                           "</dataEmissao></consultaResposta>")
                .arg(QLatin1String(k.existe))
                .toStdString());
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QStringLiteral("AB12CD"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_EQ(r.DescSituacao, QString::fromUtf8(k.descricao));
        EXPECT_EQ(r.NumeroNota, "901");
        EXPECT_EQ(r.Data.date(), QDate(2024, 3, 5));
        const bool cancelada = QLatin1String(k.existe) == QLatin1String("Cancelada");
        EXPECT_EQ(r.Cancelamento().Motivo, cancelada ? QStringLiteral("Nota Cancelada") : QString());
        EXPECT_EQ(r.Cancelamento().DataHora.date(), cancelada ? QDate(2024, 3, 6) : QDate());
        EXPECT_EQ(aceita(QStringLiteral("ConsultarNFSePorRps")).body,
                  "<consulta><inscricaoMunicipal>12345</inscricaoMunicipal><codigoVerificacao>AB12CD"
                  "</codigoVerificacao></consulta>");
    }
    // An answer without the state nor the code: a note not found, no code; a cancellation date that is no
    // date refuses only a cancelled note's answer (another's is no value of it).
    struct Estado {
        const char* corpo;
        const char* descricao;
        const char* erros;
    };
    for (const Estado& k :
         {Estado{"<numeroNota>901</numeroNota>", "Nota não Encontrada", ""},
          Estado{"<notaExiste>Sim</notaExiste><numeroNota>901</numeroNota><dataCancelamento>ontem"
                 "</dataCancelamento>",
                 "Nota Autorizada", ""},
          Estado{"<notaExiste>Cancelada</notaExiste><numeroNota>901</numeroNota><dataCancelamento>ontem"
                 "</dataCancelamento>",
                 "Nota Cancelada", "X999"}}) {
        SCOPED_TRACE(k.corpo);
        responderXml(QStringLiteral("ConsultarNFSePorRps"),
                     std::string("<consultaResposta>") + k.corpo + "</consultaResposta>");
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QStringLiteral("AB12CD"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(r.DescSituacao, QString::fromUtf8(k.descricao));
        EXPECT_EQ(r.CodigoVerificacao, QString());
        EXPECT_EQ(codigos(r.Erros()).join(QLatin1Char(',')), QString::fromUtf8(k.erros)) << textos(r.Erros());
        if (*k.erros)
            EXPECT_NE(textos(r.Erros()).find("dataCancelamento: 'ontem'"), std::string::npos)
                << textos(r.Erros());
    }
    // An emission that is no date refuses the answer, naming its element and text.
    responderXml(QStringLiteral("ConsultarNFSePorRps"),
                 "<consultaResposta><codVerificacao>AB12CD</codVerificacao><notaExiste>Sim</notaExiste>"
                 "<numeroNota>901</numeroNota><dataEmissao>32/03/2024</dataEmissao></consultaResposta>");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QStringLiteral("AB12CD"));
    TNFSeConsultaNFSeporRpsResponse& ruim = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_FALSE(ruim.Sucesso);
    EXPECT_EQ(codigos(ruim.Erros()), QStringList{"X999"});
    EXPECT_NE(textos(ruim.Erros()).find("dataEmissao: '32/03/2024'"), std::string::npos)
        << textos(ruim.Erros());
    QLocale::setDefault(antes);
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QString());
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), QStringList{"X117"});
}

// The cancellation: its code first, alone even when the number is missing too; an answer without a note.
TEST_F(CidadeGiap, TheCancellation) {
    TInfCancelamento nada;
    nfse->CancelarNFSe(nada);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X109"});
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros;
    };
    for (const Caso& k :
         {Caso{"cancelled",
               "<nfeResposta><NumeroLote>12</NumeroLote>" + notaGp("15", "901") + "</nfeResposta>",
               {}},
          Caso{"no note", "<nfeResposta><NumeroLote>12</NumeroLote></nfeResposta>", {"X203"}}}) {
        SCOPED_TRACE(k.nome);
        responderXml(QStringLiteral("Cancelar"), k.corpo);
        TInfCancelamento c;
        c.CodCancelamento = QStringLiteral("2");
        c.NumeroNFSe = QStringLiteral("901");
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(r.NumeroLote, "12");
        EXPECT_EQ(aceita(QStringLiteral("Cancelar")).body,
                  "<nfe><cancelaNota><codigoMotivo>2</codigoMotivo><numeroNota>901</numeroNota></"
                  "cancelaNota></nfe>");
    }
}

class CidadeIntertec : public CidadeGiapBase<pv::TRUVeNFSeProviderIntertec> {
protected:
    void SetUp() override {
        CidadeGiapBase::SetUp();
        montarGiap("TRUVeNFSeProviderIntertec");
    }
};

// Intertec: a status 401 is one more error, "401", with the text of the answer's messages.
TEST_F(CidadeIntertec, AStatus401IsAnError) {
    responderXml(QStringLiteral("ConsultarNFSePorRps"),
                 "<nfeResposta><notaFiscal><statusEmissao>401</statusEmissao><messages>Chave de acesso "
                 "inválida</messages></notaFiscal></nfeResposta>");
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QStringLiteral("AB12CD"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    ASSERT_EQ(codigos(r.Erros()), QStringList{"401"}) << textos(r.Erros());
    EXPECT_EQ(r.Erros()[0]->Descricao, "Chave de acesso inválida");
    // Giap's messages come first; only the first note's status counts, and only 401.
    const std::pair<const char*, QStringList> casos[] = {
        {"<notaFiscal><statusEmissao>401</statusEmissao><messages code='E1' message='Negada'/></notaFiscal>"
         "<notaFiscal><statusEmissao>200</statusEmissao></notaFiscal>",
         {"E1", "401"}},
        {"<notaFiscal><statusEmissao>500</statusEmissao><messages code='E2' message='Falhou'/></notaFiscal>"
         "<notaFiscal><statusEmissao>401</statusEmissao></notaFiscal>",
         {"E2"}},
        {"<statusEmissao>401</statusEmissao><messages>Sem chave</messages>", {"401"}},
    };
    for (const auto& [corpo, erros] : casos) {
        SCOPED_TRACE(corpo);
        responderXml(QStringLiteral("ConsultarNFSePorRps"),
                     std::string("<nfeResposta>") + corpo + "</nfeResposta>");
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QString(), QString(), QStringLiteral("AB12CD"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSeporRps().Erros()), erros)
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
    }
}
