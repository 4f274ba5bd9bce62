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
    using CidadeDoProvedor::nota; // the cases' tables call it
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderPublica>(QStringLiteral("TRUVeNFSeProviderPublica"),
                                                QStringLiteral("nfse/PUBLICA"));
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
         {"<GerarNfseEnvio xmlns=\"http://www.publica.inf.br\"><Rps><InfRps id=\"", "<Signature"}},
        {"the note query 123",
         [](CidadePublica&, TRUVeNFSeX& x) { x.ConsultarNFSePorNumero(QStringLiteral("123")); },
         "ConsultarNFSe",
         {"<ConsultarNfseFaixaEnvio xmlns=\"http://www.publica.inf.br\"><Prestador><Cnpj>"
          "12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal></Prestador><Signature ",
          "</Signature><Faixa><NumeroNfseInicial>000000000000123</NumeroNfseInicial><NumeroNfseFinal>"
          "000000000000123</NumeroNfseFinal></Faixa></ConsultarNfseFaixaEnvio>"}},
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
         {"<CancelarNfseEnvio xmlns=\"http://www.publica.inf.br\"><Pedido>"
          "<InfPedidoCancelamento "
          "id=\"CANC000000000000123\"><IdentificacaoNfse><Numero>202400000000123</Numero>"
          "<Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>9999999"
          "</CodigoMunicipio></IdentificacaoNfse>"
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

// A city entry without the service namespace sends nothing and names the key to fill in; the message
// namespace is the system's own when the entry gives none (the test city gives none).
TEST_F(CidadePublica, AMissingServiceNamespaceIsNamed) {
    QStringList t = nfse->Configuracoes().WebServices().Params;
    t.removeIf([](const QString& l) { return l.startsWith(QLatin1String("HomNameSpace=")); });
    nfse->Configuracoes().WebServices().Params = t;
    ASSERT_TRUE(nfse->SetProvider());
    const auto antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorNumero(QStringLiteral("123"));
    TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
    ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("HomNameSpace"))) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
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

// An issued note is kept for values its package allows and the program's table does not know: the nature
// 16 is an alert naming it (the stored document keeps it), the competence written as a month is that month.
TEST_F(CidadePublica, AnIssuedNoteIsKeptForAnUnknownNatureOfOperation) {
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        resposta(QStringLiteral("ConsultarNfsePorRps"),
                 QStringLiteral("<ConsultarNfseRpsResposta><ComplNfse><Nfse><InfNfse id=\"N901\">"
                                "<Numero>901</Numero><CodigoVerificacao>CV901</CodigoVerificacao>"
                                "<DataEmissao>2024-03-06T08:00:00</DataEmissao><IdentificacaoRps>"
                                "<Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                                "<NaturezaOperacao>16</NaturezaOperacao><Competencia>2011-11"
                                "</Competencia><PrestadorServico><IdentificacaoPrestador><Cnpj>"
                                "12345678000195</Cnpj></IdentificacaoPrestador></PrestadorServico>"
                                "</InfNfse></Nfse></ComplNfse></ConsultarNfseRpsResposta>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_EQ(r.NumeroNota, "901");
    ASSERT_EQ(r.Alertas().Count(), 1) << textos(r.Alertas());
    EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QStringLiteral("NaturezaOperacao")) &&
                r.Alertas()[0]->Descricao.contains(QStringLiteral("'16'")))
        << textos(r.Alertas());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TNotaFiscal& n = *nfse->NotasFiscais()[0];
    EXPECT_EQ(n.NFSe().Numero, "901");
    EXPECT_EQ(n.NFSe().Competencia.date(), QDate(2011, 11, 1));
    EXPECT_TRUE(n.XmlNfse().contains(QStringLiteral("<NaturezaOperacao>16</NaturezaOperacao>")));
}

// An issued note is kept for a form of payment of an instalment the program's table does not know: an alert
// naming the element and the code, the instalment's other values read.
TEST_F(CidadePublica, AnIssuedNoteIsKeptForAnUnknownFormOfPayment) {
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        resposta(QStringLiteral("ConsultarNfsePorRps"),
                 QStringLiteral("<ConsultarNfseRpsResposta><ComplNfse><Nfse><InfNfse id=\"N901\">"
                                "<Numero>901</Numero><CodigoVerificacao>CV901</CodigoVerificacao>"
                                "<DataEmissao>2024-03-06T08:00:00</DataEmissao><IdentificacaoRps>"
                                "<Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                                "<PrestadorServico><IdentificacaoPrestador><Cnpj>12345678000195</Cnpj>"
                                "</IdentificacaoPrestador></PrestadorServico><CondicaoPagamento><Parcelas>"
                                "<Condicao>PIX-QR</Condicao><Parcela>1</Parcela><Valor>10.50</Valor>"
                                "<DataVencimento>2024-04-01</DataVencimento></Parcelas></CondicaoPagamento>"
                                "</InfNfse></Nfse></ComplNfse></ConsultarNfseRpsResposta>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    ASSERT_EQ(r.Alertas().Count(), 1) << textos(r.Alertas());
    EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QStringLiteral("Condicao")) &&
                r.Alertas()[0]->Descricao.contains(QStringLiteral("PIX-QR")))
        << textos(r.Alertas());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TParcelasCollection& p = nfse->NotasFiscais()[0]->NFSe().CondicaoPagamento.Parcelas;
    ASSERT_EQ(p.Count(), 1);
    EXPECT_EQ(p[0]->Valor, DecimalExato(10.50));
    EXPECT_EQ(p[0]->DataVencimento.date(), QDate(2024, 4, 1));
}

// The city's RPS groups, one row each: what the city receives, the alerts, and the note read back from that
// RPS writing the same groups again (so every group written is read back).
TEST_F(CidadePublica, TheCitysGroupsWrittenAndReadBack) {
    struct Caso {
        const char* nome;
        void (*preencher)(TNFSe&);
        std::vector<const char*> presentes, ausentes;
        bool alerta;
    };
    const Caso casos[] = {
        {"a recipient without document",
         [](TNFSe& n) { n.IBSCBS.dest.xNome = QStringLiteral("Destino"); },
         {"<Destinatario><TipoDestinatario>0</TipoDestinatario><Nome>Destino</Nome></Destinatario>"},
         {"<Identificacao>"},
         false},
        {"a recipient by CPF, with its address",
         [](TNFSe& n) {
             TDadosdaPessoa& d = n.IBSCBS.dest;
             d.xNome = QStringLiteral("Bia");
             d.CNPJCPF = QStringLiteral("12345678909");
             d.email = QStringLiteral("bia@exemplo.com.br");
             d.ender.endNac.CEP = QStringLiteral("01001000");
             d.ender.endNac.cMun = 3550308;
             d.ender.xLgr = QStringLiteral("Rua B");
             d.ender.nro = QStringLiteral("7");
             d.ender.UF = QStringLiteral("SP");
             d.ender.DescricaoMunicipio = QStringLiteral("Sao Paulo");
         },
         {"<Destinatario><TipoDestinatario>1</TipoDestinatario><Identificacao>12345678909</Identificacao>"
          "<Nome>Bia</Nome><Email>bia@exemplo.com.br</Email><Endereco><Cep>01001000</Cep><Logradouro>Rua B"
          "</Logradouro><Numero>7</Numero><Uf>SP</Uf><DescricaoMunicipio>Sao Paulo</DescricaoMunicipio>"
          "<CodigoMunicipio>3550308</CodigoMunicipio></Endereco></Destinatario>"},
         {},
         false},
        {"a recipient by CNPJ",
         [](TNFSe& n) {
             n.IBSCBS.dest.xNome = QStringLiteral("Firma");
             n.IBSCBS.dest.CNPJCPF = QStringLiteral("12345678000195");
         },
         {"<TipoDestinatario>2</TipoDestinatario><Identificacao>12345678000195</Identificacao>"},
         {},
         false},
        {"a recipient abroad by its NIF",
         [](TNFSe& n) {
             n.IBSCBS.dest.xNome = QStringLiteral("Abroad Ltd");
             n.IBSCBS.dest.NIF = QStringLiteral("GB-99887766");
         },
         {"<TipoDestinatario>3</TipoDestinatario><Identificacao>GB-99887766</Identificacao>"},
         {},
         false},
        {"a property by its CIB alone",
         [](TNFSe& n) { n.IBSCBS.imovel.cCIB = QStringLiteral("AB12CD34"); },
         {"<Imovel><TipoImovel>1</TipoImovel><CIB>AB12CD34</CIB></Imovel>"},
         {"<Imovel><TipoImovel>1</TipoImovel><CIB>AB12CD34</CIB><Endereco>"},
         false},
        {"eleven instalments, every one written",
         [](TNFSe& n) {
             for (int i = 1; i <= 11; ++i) {
                 TParcelasCollectionItem* p = n.CondicaoPagamento.Parcelas.New();
                 p->Parcela = QString::number(i);
                 p->Valor = 10;
                 p->DataVencimento = QDateTime(QDate(2024, 4, i), QTime(0, 0));
             }
         },
         {"<CondicaoPagamento><Parcelas><Condicao>",
          "<Parcela>1</Parcela><Valor>10.00</Valor>"
          "<DataVencimento>2024-04-01</DataVencimento></Parcelas>",
          "<Parcela>11</Parcela>"},
         {},
         true},
        {"a building work by its address",
         [](TNFSe& n) {
             TDadosConstrucaoCivil& c = n.ConstrucaoCivil;
             c.Tipo = 1;
             c.Art = QStringLiteral("ART9");
             c.inscImobFisc = QStringLiteral("IM-77");
             c.Endereco.CEP = QStringLiteral("01001-000");
             c.Endereco.Endereco = QStringLiteral("Rua da Obra");
             c.Endereco.Numero = QStringLiteral("5");
             c.Endereco.Bairro = QStringLiteral("Se");
             c.Endereco.CodigoMunicipio = QStringLiteral("3550308");
             c.Endereco.UF = QStringLiteral("SP");
         },
         {"<ConstrucaoCivil><TipoIdentificacaoObra>1</TipoIdentificacaoObra><Art>ART9</Art><EnderecoCompleto>"
          "<Cep>01001000</Cep><Logradouro>Rua da Obra</Logradouro><Numero>5</Numero><Bairro>Se</Bairro>"
          "<CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf></EnderecoCompleto><Endereco>Rua da Obra"
          "</Endereco><Cib>IM-77</Cib></ConstrucaoCivil>"},
         {"<CodigoObra>"},
         false},
        {"a building work by its code",
         [](TNFSe& n) {
             n.ConstrucaoCivil.Tipo = 2;
             n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
         },
         {"<ConstrucaoCivil><TipoIdentificacaoObra>2</TipoIdentificacaoObra><CodigoObra>OB-1</CodigoObra>"
          "</ConstrucaoCivil>"},
         {"<EnderecoCompleto>"},
         false},
        {"a building work of no type is not written",
         [](TNFSe& n) { n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1"); },
         {},
         {"<ConstrucaoCivil>"},
         false},
        {"federal taxes with the situation alone",
         [](TNFSe& n) { n.Servico.Valores.tribFed.CST = TCST::cst01; },
         {"<TributosFederais><PisCofins><CST>01</CST></PisCofins></TributosFederais>"},
         {},
         false},
        {"federal taxes whose situation demands the rates",
         [](TNFSe& n) {
             n.Servico.Valores.tribFed.CST = TCST::cst04;
             n.Servico.Valores.tribFed.vBCPisCofins = 100;
         },
         {"<PisCofins><CST>04</CST><ValorBaseCalculoPisCofins>100.00</ValorBaseCalculoPisCofins>"
          "<PercentualAliquotaPis>0.00</PercentualAliquotaPis><PercentualAliquotaCofins>"},
         {},
         false},
        {"an immune service, its unit, place, NBS code and foreign trade",
         [](TNFSe& n) {
             TValores& v = n.Servico.Valores;
             v.tribMun.tribISSQN = TtribISSQN::tiImunidade;
             v.tribMun.tpImunidade = TtpImunidade::timTemplos;
             v.UnidadeServico = QStringLiteral("H");
             n.Servico.CodigoMunicipioLocalPrestacao = 3550308;
             n.Servico.CodigoNBS = QStringLiteral("114052100");
             TComExterior& c = n.Servico.comExt;
             c.tpMoeda = 790; // the real in the central bank's table, 986 in ISO
             c.vServMoeda = 20.5;
             c.mdPrestacao = TmdPrestacao::mpTransfronteirico;
             c.mecAFComexP = TmecAFComexP::mapsNenhum;
             c.mecAFComexT = TmecAFComexT::matsNenhum;
             c.movTempBens = TMovTempBens::mtNao;
         },
         {"<UnidadeServico>H</UnidadeServico>", "<tribMun><tpImunidade>", "</tribMun></Valores>",
          "<CodigoMunicipioLocalPrestacao>3550308</CodigoMunicipioLocalPrestacao><cNBS>114052100</cNBS>"
          "<comExt><mdPrestacao>1</mdPrestacao>",
          "<tpMoeda>986</tpMoeda><vServMoeda>20.50</vServMoeda>"},
         {},
         false},
        {"the taker's city by name",
         [](TNFSe& n) { n.Tomador.Endereco.xMunicipio = QStringLiteral("São Paulo"); },
         {"<Cep>01001000</Cep><Municipio>"},
         {},
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSe n;
        preencherNotaAbrasf(n);
        k.preencher(n);
        QString xml, alertas;
        ASSERT_TRUE(prov->GerarXml(n, xml, alertas));
        for (const char* p : k.presentes)
            EXPECT_TRUE(xml.contains(QString::fromUtf8(p))) << p << "\n" << xml.toStdString();
        for (const char* p : k.ausentes)
            EXPECT_FALSE(xml.contains(QString::fromUtf8(p))) << p << "\n" << xml.toStdString();
        EXPECT_EQ(alertas.contains(
                      QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10")),
                  k.alerta)
            << alertas.toStdString();

        nfse->NotasFiscais().Clear();
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerXML(xml));
        QString denovo, alertas2;
        ASSERT_TRUE(prov->GerarXml(lida->NFSe(), denovo, alertas2));
        for (const char* p : k.presentes)
            EXPECT_TRUE(denovo.contains(QString::fromUtf8(p))) << "read back: " << p << "\n"
                                                               << denovo.toStdString();
        for (const char* p : k.ausentes)
            EXPECT_FALSE(denovo.contains(QString::fromUtf8(p))) << "read back: " << p;
    }
}

// The INI form: the instalments up to the first missing section, each read back as written; one without
// its due date has none (never the moment of reading).
TEST_F(CidadePublica, InstalmentsOfTheIniForm) {
    TNFSe n;
    preencherNotaAbrasf(n);
    for (int i = 1; i <= 2; ++i) {
        TParcelasCollectionItem* p = n.CondicaoPagamento.Parcelas.New();
        p->Parcela = QString::number(i);
        p->Valor = 12.5 * i;
        p->DataVencimento = QDateTime(QDate(2024, 5, 10 * i), QTime(0, 0));
    }
    QString ini = prov->GerarIni(n);
    EXPECT_TRUE(ini.contains(QStringLiteral("[Parcelas02]"))) << ini.toStdString();
    ini += QStringLiteral("\n[Parcelas03]\nParcela=3\nValor=7\n\n[Parcelas05]\nParcela=5\nValor=1\n");
    nfse->NotasFiscais().Clear();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerArqIni(ini));
    const TParcelasCollection& p = lida->NFSe().CondicaoPagamento.Parcelas;
    ASSERT_EQ(p.Count(), 3);
    EXPECT_EQ(p[1]->DataVencimento.date(), QDate(2024, 5, 20));
    EXPECT_DOUBLE_EQ(p[1]->Valor, 25);
    EXPECT_EQ(p[2]->Parcela, "3");
    EXPECT_FALSE(p[2]->DataVencimento.isValid());
}
