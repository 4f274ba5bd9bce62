// Publica against the simulated city of its fixture folder: each operation an "ns2" element of the city's
// service namespace with the message as CDATA in "XML"; the one-by-one generation, the range query and the
// cancellation with its year prefix; the refusals a user meets; the answers of the RPS query and of the
// one-by-one generation.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_publica.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderPublica;

namespace {

const QString kServicoPublica = QStringLiteral("http://service.cidade-teste.example/publica");

class CidadePublica : public CidadeDoProvedor {
public:
    TNotaFiscal* nota() {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        return n;
    }

protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderPublica>(QStringLiteral("TRUVeNFSeProviderPublica"),
                                                QStringLiteral("nfse/ABRASF/1.00"));
    }
    static std::string resposta(const QString& elemento, const QString& conteudo) {
        return envelopeResposta(QStringLiteral("ns2:") + elemento + QStringLiteral("Response"),
                                QStringLiteral("xmlns:ns2=\"") + kServicoPublica + QLatin1Char('"'),
                                QStringLiteral("<return>") + conteudo.toHtmlEscaped() +
                                    QStringLiteral("</return>"));
    }
    static TInfCancelamento cancelamento(const QString& numero, const QDateTime& emissao) {
        TInfCancelamento c;
        c.NumeroNFSe = numero;
        c.CodCancelamento = QStringLiteral("1");
        c.MotCancelamento = QStringLiteral("  Erro <na> emissão  ");
        c.CodVerificacao = QStringLiteral("AB&1");
        c.DataEmissaoNFSe = emissao;
        return c;
    }
    std::shared_ptr<TRUVeNFSeProviderPublica> prov;
};

} // namespace

// What the city receives: the note alone under GerarNfseEnvio, signed over InfRps by "id"; the range query
// with 15-digit numbers and the issuer's CNPJ as digits; the cancellation of 123 issued in 2024.
TEST_F(CidadePublica, MessagesAsTheCityTakesThem) {
    struct Envio {
        const char* nome;
        void (*pedido)(CidadePublica&, TRUVeNFSeX&);
        const char* rota;
        std::vector<const char*> partes;
    };
    const Envio casos[] = {
        {"one note by itself",
         [](CidadePublica& c, TRUVeNFSeX& x) {
             c.nota();
             x.Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
         },
         "GerarNFSe",
         {"<GerarNfseEnvio xmlns=\"http://www.cidade-teste.example/publica/nfse\"><Rps><InfRps id=\"",
          "<Signature"}},
        {"the note query 123",
         [](CidadePublica&, TRUVeNFSeX& x) { x.ConsultarNFSePorNumero(QStringLiteral("123")); },
         "ConsultarNFSe",
         {"<ConsultarNfseFaixaEnvio xmlns=\"http://www.cidade-teste.example/publica/nfse\"><Prestador><Cnpj>"
          "12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal></Prestador><Faixa>"
          "<NumeroNfseInicial>000000000000123</NumeroNfseInicial><NumeroNfseFinal>000000000000123"
          "</NumeroNfseFinal></Faixa>"}},
        {"a range",
         [](CidadePublica&, TRUVeNFSeX& x) {
             x.ConsultarNFSePorFaixa(QStringLiteral("5"), QStringLiteral("40"));
         },
         "ConsultarNFSe",
         {"<NumeroNfseInicial>000000000000005</NumeroNfseInicial><NumeroNfseFinal>000000000000040"}},
        {"the cancellation of 123 issued in 2024",
         [](CidadePublica& c, TRUVeNFSeX& x) {
             {
                 TInfCancelamento i =
                     c.cancelamento(QStringLiteral("123"), QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
                 x.CancelarNFSe(i);
             }
         },
         "Cancelar",
         {"<CancelarNfseEnvio xmlns=\"http://www.cidade-teste.example/publica/nfse\"><Pedido>"
          "<InfPedidoCancelamento "
          "id=\"CANC000000000000123\"><IdentificacaoNfse><Numero>202400000000123</Numero>"
          "<Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>9999999"
          "</CodigoMunicipio><CodigoVerificacao>AB&amp;1</CodigoVerificacao></IdentificacaoNfse>"
          "<CodigoCancelamento>1</CodigoCancelamento><MotivoCancelamento>Erro &lt;na&gt; emiss",
          "<Signature"}},
    };
    for (const Envio& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        k.pedido(*this, *nfse);
        const auto q = aceita(QString::fromLatin1(k.rota));
        EXPECT_EQ(q.soapAction, "");
        for (const char* p : k.partes)
            EXPECT_TRUE(q.dados.contains(QString::fromUtf8(p))) << p << "\n" << q.dados.toStdString();
        if (QLatin1String(k.rota) == QLatin1String("Cancelar"))
            EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral(
                "<XML><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><CancelarNfseEnvio ")))
                << q.body;
    }
}

// Refused before anything is sent, naming what is wrong: two notes one by one, none, a period, a query or
// cancellation number that is not a whole number, a cancellation without number or issue date.
TEST_F(CidadePublica, RefusalsNameWhatIsMissing) {
    struct Recusa {
        const char* nome;
        TNFSeWebserviceResponse& (*pedido)(CidadePublica&, TRUVeNFSeX&);
        const char* codigo;
        const char* texto;
    };
    const Recusa casos[] = {
        {"two notes one by one",
         [](CidadePublica& c, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             c.nota();
             c.nota();
             x.Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
             return x.WebService().Emite();
         },
         "X003", "2"},
        {"no note",
         [](CidadePublica&, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             x.Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
             return x.WebService().Emite();
         },
         "X002", "Nenhum RPS"},
        {"a period",
         [](CidadePublica&, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             x.ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                       QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
             return x.WebService().ConsultaNFSe();
         },
         "X001", "período"},
        {"a range number not whole",
         [](CidadePublica&, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             x.ConsultarNFSePorFaixa(QStringLiteral("12a"), QStringLiteral("40"));
             return x.WebService().ConsultaNFSe();
         },
         "X001", "\"12a\""},
        {"a cancellation without number",
         [](CidadePublica& c, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             {
                 TInfCancelamento i = c.cancelamento(QString(), QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
                 x.CancelarNFSe(i);
             }
             return x.WebService().CancelaNFSe();
         },
         "X108", "não informado"},
        {"a cancellation number not numeric",
         [](CidadePublica& c, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             {
                 TInfCancelamento i =
                     c.cancelamento(QStringLiteral("NF-12"), QDateTime(QDate(2024, 5, 2), QTime(9, 0)));
                 x.CancelarNFSe(i);
             }
             return x.WebService().CancelaNFSe();
         },
         "X108", "\"NF-12\""},
        {"a cancellation without issue date",
         [](CidadePublica& c, TRUVeNFSeX& x) -> TNFSeWebserviceResponse& {
             {
                 TInfCancelamento i = c.cancelamento(QStringLiteral("123"), QDateTime());
                 x.CancelarNFSe(i);
             }
             return x.WebService().CancelaNFSe();
         },
         "X108", "DataEmissaoNFSe"},
    };
    for (const Recusa& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        // The operation's own request; a cancellation may look the note up first.
        const auto enviados = [&] {
            const QString rota = QLatin1String(k.codigo) == QLatin1String("X108") ? QStringLiteral("Cancelar")
                                 : QLatin1String(k.codigo) == QLatin1String("X001")
                                     ? QStringLiteral("ConsultarNFSe")
                                     : QStringLiteral("GerarNFSe");
            const auto todas = sim->requisicoes();
            return std::count_if(todas.begin(), todas.end(),
                                 [&](const auto& q) { return q.operacao == rota; });
        };
        const auto antes = enviados();
        TNFSeWebserviceResponse& r = k.pedido(*this, *nfse);
        ASSERT_GE(r.Erros().Count(), 1);
        bool achou = false;
        for (int i = 0; i < r.Erros().Count(); ++i)
            achou = achou || (r.Erros()[i]->Codigo == QLatin1String(k.codigo) &&
                              r.Erros()[i]->Descricao.contains(QString::fromUtf8(k.texto)));
        EXPECT_TRUE(achou) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(enviados(), antes);
    }
}

// The RPS query's answers: ComplNfse under the root and ListaNfse/CompNfse alike, a cancelled note inside
// tcCompNfse, "&amp;" in the link; the one-by-one answer with one and two notes and without its list.
TEST_F(CidadePublica, AnswersRead) {
    const auto inf = [](const char* numero, const char* rps) {
        return QStringLiteral("<Nfse><InfNfse id=\"N%1\"><Numero>%1</Numero><CodigoVerificacao>CV%1"
                              "</CodigoVerificacao><DataEmissao>2024-03-06T08:00:00</DataEmissao>"
                              "<IdentificacaoRps><Numero>%2</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                              "</IdentificacaoRps><LinkVisualizacaoNfse>http://c.example/v?a=1&amp;b=%1"
                              "</LinkVisualizacaoNfse></InfNfse></Nfse>")
            .arg(QLatin1String(numero), QLatin1String(rps));
    };
    struct PorRps {
        const char* nome;
        QString corpo;
        const char* situacao;
    };
    const PorRps casos[] = {
        {"ComplNfse under the root",
         QStringLiteral("<ConsultarNfseRpsResposta><ComplNfse>") + inf("901", "15") +
             QStringLiteral("</ComplNfse></ConsultarNfseRpsResposta>"),
         ""},
        {"ListaNfse/CompNfse",
         QStringLiteral("<ConsultarNfseResposta><ListaNfse><CompNfse>") + inf("901", "15") +
             QStringLiteral("</CompNfse></ListaNfse></ConsultarNfseResposta>"),
         ""},
        {"a cancelled note in tcCompNfse",
         QStringLiteral("<ConsultarNfseResposta><ComplNfse><tcCompNfse>") + inf("901", "15") +
             QStringLiteral(
                 "<NfseCancelamento><Confirmacao><DataHora>2024-03-07T09:00:00</DataHora>"
                 "</Confirmacao></NfseCancelamento></tcCompNfse></ComplNfse></ConsultarNfseResposta>"),
         "Nota Cancelada"},
    };
    for (const PorRps& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     resposta(QStringLiteral("ConsultarNfsePorRps"), k.corpo));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        EXPECT_EQ(r.NumeroNota, "901");
        EXPECT_EQ(r.CodigoVerificacao, "CV901");
        EXPECT_EQ(r.Link, "http://c.example/v?a=1&b=901");
        EXPECT_EQ(r.DescSituacao, QString::fromUtf8(k.situacao));
        EXPECT_EQ(r.Data.date(), QDate(2024, 3, 6));
        EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    }

    struct Unitario {
        const char* nome;
        QString corpo;
        int notas;
        const char* erro;
    };
    const Unitario unitarios[] = {
        {"one note",
         QStringLiteral("<GerarNfseResposta><ListaNfse><CompNfse>") + inf("901", "15") +
             QStringLiteral("</CompNfse></ListaNfse></GerarNfseResposta>"),
         1, nullptr},
        {"two notes",
         QStringLiteral("<GerarNfseResposta><ListaNfse><CompNfse>") + inf("901", "15") +
             QStringLiteral("</CompNfse><CompNfse>") + inf("902", "16") +
             QStringLiteral("</CompNfse></ListaNfse></GerarNfseResposta>"),
         2, nullptr},
        {"no list", QStringLiteral("<GerarNfseResposta><Protocolo>P</Protocolo></GerarNfseResposta>"), 1,
         "X202"},
        {"an empty list", QStringLiteral("<GerarNfseResposta><ListaNfse/></GerarNfseResposta>"), 1, "X203"},
    };
    for (const Unitario& k : unitarios) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        nota();
        responderCom(QStringLiteral("GerarNFSe"), resposta(QStringLiteral("GerarNfse"), k.corpo));
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        if (k.erro) {
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_EQ(r.Erros()[0]->Codigo, QLatin1String(k.erro));
            EXPECT_FALSE(r.Sucesso);
        } else {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
            EXPECT_TRUE(r.Sucesso);
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
        }
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
    }
    EXPECT_EQ(prov->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no511),
              "511 - ISS devido para outro município (Simples Nacional)");
}
