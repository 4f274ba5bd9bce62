// SigISS: the manager's class for each version; the GerarNota RPS of 1.00 and 1.03 from the one row table;
// the three forms read back under the C and Brazilian locales; the emission, query and cancellation against
// the simulated city with the city's answers (its message sorting, a "Resultado" other than 1, escaped text,
// broken answers); the homologation envelope of a city without an action base.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_sigiss.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QLocale>
#include <QMap>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The city's answer as it sends it: SOAP-encoded, each value typed.
std::string respostaSigISS(const char* operacao, const QString& conteudo) {
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:tns=\"urn:sigiss_ws\">"
                "<SOAP-ENV:Body><ns1:%1Response "
                "xmlns:ns1=\"urn:sigiss_ws\">%2</ns1:%1Response></SOAP-ENV:Body>"
                "</SOAP-ENV:Envelope>")
                .arg(QLatin1String(operacao), conteudo))
        .toStdString();
}

QString item(const char* id, const char* erro, const char* processo) {
    return QStringLiteral(
               "<item xsi:type=\"tns:tcEstruturaDescricaoErros\"><id xsi:type=\"xsd:string\">%1</id>"
               "<DescricaoProcesso xsi:type=\"xsd:string\">%3</DescricaoProcesso>"
               "<DescricaoErro xsi:type=\"xsd:string\">%2</DescricaoErro></item>")
        .arg(QString::fromUtf8(id), QString::fromUtf8(erro), QString::fromUtf8(processo));
}

QString erros(const QString& itens) {
    return QStringLiteral("<DescricaoErros xsi:type=\"SOAP-ENC:Array\" "
                          "SOAP-ENC:arrayType=\"tns:tcEstruturaDescricaoErros[1]\">") +
           itens + QStringLiteral("</DescricaoErros>");
}

QString retornoNota(const char* resultado, const char* nota) {
    return QStringLiteral(
               "<RetornoNota xsi:type=\"tns:tcRetornoNota\"><Resultado xsi:type=\"xsd:int\">%1"
               "</Resultado><Nota xsi:type=\"xsd:int\">%2</Nota><autenticidade xsi:type=\"xsd:string\">"
               "AUT9</autenticidade><LinkImpressao xsi:type=\"xsd:string\">"
               "https://cidade.teste/n?a=1&amp;amp;b=2</LinkImpressao></RetornoNota>")
        .arg(QLatin1String(resultado), QLatin1String(nota));
}

QString corpoDe(const talvex::test::NFSeRequisicao& q) {
    return QString::fromStdString(q.body);
}

// The locale of the system while a test runs, put back after it.
struct Localidade {
    explicit Localidade(const QLocale& l) { QLocale::setDefault(l); }
    ~Localidade() { QLocale::setDefault(antes); }
    QLocale antes = QLocale();
};

} // namespace

// proSigISS: 1.00 (also without a version), 1.01 and 1.03 have their classes; 1.02 and 2.00 none.
TEST(SigISSGerenciador, TheClassOfEachVersion) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "TRUVeNFSeProviderSigISS"},
        {"1.00", "TRUVeNFSeProviderSigISS"},
        {"1.01", "TRUVeNFSeProviderSigISS101"},
        {"1.03", "TRUVeNFSeProviderSigISS103"},
        {"1.02", ""},
        {"2.00", ""},
    };
    for (const auto& [versao, classe] : casos) {
        SCOPED_TRACE(versao);
        TRUVeNFSeX c;
        c.Configuracoes().WebServices().Params =
            QStringLiteral("[9999999]\nNome=Cidade Teste\nUF=SP\nProvedor=SigISS\n%1")
                .arg(*versao ? QStringLiteral("Versao=") + QLatin1String(versao) : QString())
                .split(QLatin1Char('\n'));
        c.Configuracoes().Geral().SetCodigoMunicipio(9999999);
        const auto p = TRUVeNFSeXProviderManager::GetProvider(c);
        ASSERT_EQ(bool(p), *classe != 0);
        if (!p)
            continue;
        const QByteArray k(classe);
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderSigISS*>(p.get()) != nullptr,
                  k == "TRUVeNFSeProviderSigISS");
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderSigISS101*>(p.get()) != nullptr, k.endsWith("101"));
        EXPECT_EQ(dynamic_cast<pv::TRUVeNFSeProviderSigISS103*>(p.get()) != nullptr, k.endsWith("103"));
        EXPECT_FALSE(p->GetConfigGeral().UseCertificateHTTP);
    }
}

class CidadeSigISS : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderSigISS>(QStringLiteral("TRUVeNFSeProviderSigISS"),
                                            QStringLiteral("nfse/ABRASF"));
    }
    TNotaFiscal& carregar(const QString& pasta = QStringLiteral("TRUVeNFSeProviderSigISS")) {
        return carregarNota(talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + pasta +
                                                      QStringLiteral("/rps.xml")));
    }
};

class CidadeSigISS103 : public CidadeSigISS {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        nfse->Configuracoes().Geral().Emitente.WSUser = QStringLiteral("123.456.789-09");
        montar<pv::TRUVeNFSeProviderSigISS103>(QStringLiteral("TRUVeNFSeProviderSigISS103"),
                                               QStringLiteral("nfse/ABRASF"));
    }
};

// The RPS the city returns read under either locale: both names of the federal taxes, "|" a line break, an
// escaped "<" text, the comma decimals, the day from its three fields, the taker's city by its code.
// Written again at 1.00 and read back, the taxes stay; a day that is no date is reported, not today.
TEST_F(CidadeSigISS, TheRpsReadUnderEitherLocaleAndRoundTrips) {
    for (const char* nome : {"C", "pt_BR"}) {
        SCOPED_TRACE(nome);
        Localidade l{QLocale(QString::fromLatin1(nome))};
        TNFSe& x = carregar().NFSe();
        EXPECT_EQ(x.tpXML, TtpXML::txmlRPS);
        EXPECT_EQ(x.Servico.Discriminacao, "Ana & Cia\r\nsegunda linha <b>");
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1500);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorInss, 10.5);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIr, 1.25);
        EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorCsll, 4);
        EXPECT_EQ(x.Servico.ItemListaServico, "107");
        EXPECT_EQ(x.Servico.MunicipioIncidencia, 3522604);
        EXPECT_EQ(x.DataEmissaoRps.date(), QDate(2024, 3, 5));
        EXPECT_EQ(x.IdentificacaoRps.Numero, "15");
        EXPECT_EQ(x.Tomador.Endereco.xMunicipio, "Itapira");
        EXPECT_EQ(x.Tomador.IdentificacaoTomador.Tipo, TTipoPessoa::tpPJdoMunicipio);
    }
    TNotaFiscal& n = carregar();
    const QString xml = n.GerarXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("<inss>10,5000</inss><irrf>1,2500</irrf>"))) << xml.toStdString();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(xml);
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.ValorInss, 10.5);
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.ValorIr, 1.25);
    EXPECT_DOUBLE_EQ(lida->NFSe().Servico.Valores.ValorPis, 2);
    EXPECT_EQ(lida->NFSe().Servico.Discriminacao, "Ana & Cia\r\nsegunda linha <b>");

    QString ruim = xml;
    ruim.replace(QStringLiteral("<rps_dia>05</rps_dia>"), QStringLiteral("<rps_dia>31</rps_dia>"))
        .replace(QStringLiteral("<rps_mes>03</rps_mes>"), QStringLiteral("<rps_mes>02</rps_mes>"));
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    try {
        outra->LerXML(ruim);
        ADD_FAILURE() << "31/02 lido como data";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("rps_dia"))) << e.what();
    }
    EXPECT_FALSE(outra->NFSe().DataEmissaoRps.isValid());
}

// The 1.00 and 1.03 rows: the identifier, the comma decimals, the kind's rows, the withholdings of each
// version, the incidence city, and an empty taker's name written with its alert.
void conferirLinhas(const std::function<TNotaFiscal&()>& carregar, bool v103) {
    struct Caso {
        const char* nome;
        bool v103;
        std::function<void(TNFSe&)> mudar;
        QStringList contem, naoContem;
        QString alerta;
    };
    const Caso casos[] = {
        {"1.00",
         false,
         [](TNFSe& x) {
             x.IdentificacaoRps.Numero = QStringLiteral("123");
             x.Servico.Valores.ValorServicos = 1.5;
             x.Servico.Valores.ValorPis = 0;
         },
         {"<GerarNota xmlns=\"urn:sigiss_ws\"><DescricaoRps><ccm>123</ccm>", "<valor>1,5000</valor>",
          "<pis>0,0000</pis>", "<rps_num>123</rps_num>", "<crc>SP1234</crc>", "<tomador_fantasia>"},
         {"dia_prest_servico", "<aliquota>", "<cpf>"}},
        {"1.00, a conjugated note",
         false,
         [](TNFSe& x) { x.IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada; },
         {"<csll>4,0000</csll><dia_prest_servico>05</dia_prest_servico><mes_prest_servico>03"
          "</mes_prest_servico><ano_prest_servico>2024</ano_prest_servico>"},
         {"<rps_num>", "<rps_dia>"}},
        {"1.03",
         true,
         [](TNFSe& x) {
             x.Servico.Valores.Aliquota = 2;
             x.Servico.Valores.ValorPis = 0;
             x.Servico.MunicipioIncidencia = 123;
             x.IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada;
         },
         {"<cpf>12345678909</cpf><senha>", "<aliquota>2,00</aliquota>",
          "<cod_municipio_incidencia>0000123</cod_municipio_incidencia>", "<rps_num>15</rps_num>"},
         {"<pis>", "<crc>", "<irrf>", "<tomador_fantasia>", "dia_prest_servico"}},
        {"1.03, no incidence city and no taker's name",
         true,
         [](TNFSe& x) {
             x.Servico.MunicipioIncidencia = 0;
             x.Tomador.RazaoSocial.clear();
         },
         {"<tomador_razao></tomador_razao>"},
         {"cod_municipio_incidencia"},
         QStringLiteral("Nenhum valor informado")},
    };
    for (const Caso& k : casos) {
        if (k.v103 != v103)
            continue;
        SCOPED_TRACE(k.nome);
        TNotaFiscal& n = carregar();
        n.NFSe().DataEmissaoRps = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        k.mudar(n.NFSe());
        const QString xml = n.GerarXML();
        for (const QString& s : k.contem)
            EXPECT_TRUE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        for (const QString& s : k.naoContem)
            EXPECT_FALSE(xml.contains(s)) << s.toStdString() << "\n" << xml.toStdString();
        if (!k.alerta.isEmpty())
            EXPECT_TRUE(n.Alertas().contains(k.alerta)) << n.Alertas().toStdString();
        if (QByteArray(k.nome) == "1.00")
            EXPECT_EQ(n.NFSe().InfID.ID, "00000000000123S");
    }
}

TEST_F(CidadeSigISS, TheRpsRowsOfVersion100) {
    conferirLinhas([this]() -> TNotaFiscal& { return carregar(); }, false);
}

// A conjugated RPS of 1.00 carries the service's days in place of its own kind and date: read back, it is
// conjugated again, its day the service's; the service's day that is no date is reported with its element.
TEST_F(CidadeSigISS, AConjugatedRpsReadBackByTheServicesDay) {
    TNotaFiscal& n = carregar();
    n.NFSe().IdentificacaoRps.Tipo = TTipoRPS::trNFConjugada;
    n.NFSe().DataEmissaoRps = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    const QString xml = n.GerarXML();
    ASSERT_FALSE(xml.contains(QStringLiteral("<rps_tipo>"))) << xml.toStdString();
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->NFSe().IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    lida->LerXML(xml);
    EXPECT_EQ(lida->NFSe().IdentificacaoRps.Tipo, TTipoRPS::trNFConjugada);
    EXPECT_EQ(lida->NFSe().DataEmissaoRps.date(), QDate(2024, 3, 5));

    QString ruim = xml;
    ruim.replace(QStringLiteral("<mes_prest_servico>03</mes_prest_servico>"),
                 QStringLiteral("<mes_prest_servico>13</mes_prest_servico>"));
    TNotaFiscal* outra = nfse->NotasFiscais().New();
    try {
        outra->LerXML(ruim);
        ADD_FAILURE() << "05/13 lido como data";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("dia_prest_servico"))) << e.what();
    }
}

TEST_F(CidadeSigISS103, TheRpsRowsOfVersion103) {
    conferirLinhas([this]() -> TNotaFiscal& { return carregar(); }, true);
}

// The 1.00 query's note and the 1.03 mirror: the status, the retained ISS, the values under either locale;
// the mirror's status a code it does not know an alert, the note kept.
TEST_F(CidadeSigISS, TheQueryFormsReadAnUnknownStatusAnAlert) {
    struct Caso {
        QString status, retido;
        TStatusNFSe situacao;
        TnfseSituacaoTributaria iss;
        double valorRetido;
    };
    const Caso casos[] = {
        {"2", "NAO", TStatusNFSe::snCancelado, TnfseSituacaoTributaria::stNormal, 0},
        {"Cancelada", "150,00", TStatusNFSe::snCancelado, TnfseSituacaoTributaria::stRetencao, 150},
        {"Normal", "", TStatusNFSe::snNormal, TnfseSituacaoTributaria::stRetencao, 0},
    };
    for (const char* nome : {"C", "pt_BR"})
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(nome) + " " + k.status.toStdString());
            Localidade l{QLocale(QString::fromLatin1(nome))};
            TNotaFiscal* n = nfse->NotasFiscais().New();
            n->LerXML(
                QStringLiteral("<DadosNota><nota>77</nota><valor>1500,00</valor><StatusNFe>%1</StatusNFe>"
                               "%2<descricao>Ana &amp; Cia|x</descricao><dt_conversao>05/03/2024 10:20"
                               "</dt_conversao></DadosNota>")
                    .arg(k.status, k.retido.isEmpty()
                                       ? QString()
                                       : QStringLiteral("<ISSRetido>") + k.retido + "</ISSRetido>"));
            const TNFSe& x = n->NFSe();
            EXPECT_EQ(x.tpXML, TtpXML::txmlNFSe);
            EXPECT_EQ(x.Numero, "77");
            EXPECT_EQ(x.SituacaoNfse, k.situacao);
            EXPECT_EQ(x.Servico.Valores.IssRetido, k.iss);
            EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorIssRetido, k.valorRetido);
            EXPECT_DOUBLE_EQ(x.Servico.Valores.ValorServicos, 1500);
            EXPECT_EQ(x.Servico.Discriminacao, "Ana & Cia\r\nx");
            EXPECT_EQ(x.DataEmissao.date(), QDate(2024, 3, 5));
        }
    // The mirror's status by its two codes: none given keeps the note in force, another code an alert with
    // the note kept.
    for (const auto& [status, situacao] : {std::pair{"1", TStatusNFSe::snNormal},
                                           {"", TStatusNFSe::snNormal},
                                           {"2", TStatusNFSe::snCancelado},
                                           {"3", TStatusNFSe::snNormal}}) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        n->LerXML(QStringLiteral("<EspelhoNfse><Nfse><IdentificacaoNfse><Numero>88</Numero><StatusNfse>%1"
                                 "</StatusNfse></IdentificacaoNfse><DadosNfse><RpsNumero>15</RpsNumero>"
                                 "<ValorServicos>200,50</ValorServicos><IssRetido>false</IssRetido>"
                                 "</DadosNfse></Nfse></EspelhoNfse>")
                      .arg(QLatin1String(status)));
        EXPECT_EQ(n->NFSe().tpXML, TtpXML::txmlEspelho);
        EXPECT_EQ(n->NFSe().Numero, "88");
        EXPECT_EQ(n->NFSe().SituacaoNfse, situacao) << status;
        EXPECT_DOUBLE_EQ(n->NFSe().Servico.Valores.ValorServicos, 200.5);
        EXPECT_EQ(n->NFSe().Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
        EXPECT_EQ(n->Alertas().startsWith(QStringLiteral("StatusNfse: '3'")), *status == '3')
            << n->Alertas().toStdString();
    }
}

// The 1.00 query's status and Simples option by their codes alone: a code neither table knows keeps the
// note, and the member as it was, with an alert naming it.
TEST_F(CidadeSigISS, TheQueryNotesCodesAreReadStrictly) {
    const struct {
        const char *status, *simples;
        TStatusNFSe situacao;
        TnfseSimNao optante;
        const char* alerta;
    } casos[] = {
        {"Normal", "SIM", TStatusNFSe::snNormal, TnfseSimNao::snSim, nullptr},
        {"1", "NAO", TStatusNFSe::snNormal, TnfseSimNao::snNao, nullptr},
        {"Suspensa", "NAO", TStatusNFSe::snNormal, TnfseSimNao::snNao, "StatusNFe: 'Suspensa'"},
        {"2", "S", TStatusNFSe::snCancelado, TNFSe().OptanteSimplesNacional, "OpcaoSimples: 'S'"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.status) + " " + k.simples);
        TNotaFiscal* n = nfse->NotasFiscais().New();
        ASSERT_NO_THROW(n->LerXML(QStringLiteral("<DadosNota><nota>77</nota><StatusNFe>%1</StatusNFe>"
                                                 "<OpcaoSimples>%2</OpcaoSimples></DadosNota>")
                                      .arg(QLatin1String(k.status), QLatin1String(k.simples))));
        EXPECT_EQ(n->NFSe().Numero, "77");
        EXPECT_EQ(n->NFSe().SituacaoNfse, k.situacao);
        EXPECT_EQ(n->NFSe().OptanteSimplesNacional, k.optante);
        if (k.alerta)
            EXPECT_TRUE(n->Alertas().contains(QLatin1String(k.alerta))) << n->Alertas().toStdString();
        else
            EXPECT_TRUE(n->Alertas().isEmpty()) << n->Alertas().toStdString();
    }
}

// The emission against the city's answers: its items sorted ("A" an alert, "Sem erros" and a text with
// "sucesso" no error, an empty process dropped), a "Resultado" other than 1 never a success, escaped text
// read as text, and broken answers a Portuguese error; the password in no file kept.
TEST_F(CidadeSigISS, TheEmissionAgainstTheCitysAnswers) {
    struct Caso {
        const char* nome;
        std::string corpo;
        QStringList erros, alertas;
        int status = 200;
        std::string tipo = "text/xml; charset=utf-8";
    };
    const Caso casos[] = {
        {"taken",
         respostaSigISS("GerarNota", retornoNota("1", "901") + erros(item("", "Sem erros", ""))),
         {},
         {}},
        {"sorted",
         respostaSigISS("GerarNota",
                        retornoNota("0", "") +
                            erros(item("A12", "Confira o CEP", "CEP do tomador divergente") +
                                  item("E12", "Informe a alíquota", "Alíquota &lt;aliquota&gt; vazia") +
                                  item("", "Nota gerada com sucesso", "Processo ok") +
                                  item("E13", "Sem erros", "") + item("E14", "Erro x", "Sem erros"))),
         {"E12"},
         {"A12", "", "E14"}},
        {"Resultado 0 without an item", respostaSigISS("GerarNota", retornoNota("0", "")), {"X204"}, {}},
        {"Resultado 1 with an error",
         respostaSigISS("GerarNota", retornoNota("1", "901") + erros(item("E12", "a", "b"))),
         {"E12"},
         {}},
        {"an empty Body", respostaSigISS("GerarNota", QString()).replace(0, 0, ""), {"X204"}, {}},
        {"a cut RetornoNota",
         respostaSigISS("GerarNota", retornoNota("1", "901")).substr(0, 420),
         {"X999"},
         {}},
        {"an HTML page", "<html><body><h1>Erro interno</h1></body></html>", {"X999"}, {}, 500, "text/html"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        carregar();
        responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.tipo);
        nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Alertas()), k.alertas) << textos(r.Alertas());
        EXPECT_EQ(r.Sucesso, k.erros.isEmpty());
        const talvex::test::NFSeRequisicao q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_TRUE(corpoDe(q).contains(QStringLiteral("<senha>s3nh@-do-portal</senha>"))) << q.body;
        EXPECT_EQ(q.soapAction, "urn:sigiss_ws#GerarNota");
        if (k.erros.isEmpty()) {
            EXPECT_EQ(r.NumeroNota, "901");
            EXPECT_EQ(r.Protocolo, "AUT9");
            EXPECT_EQ(r.Link, "https://cidade.teste/n?a=1&b=2");
        }
        if (QByteArray(k.nome) == "sorted") {
            EXPECT_EQ(r.Erros()[0]->Descricao, "Alíquota <aliquota> vazia");
            EXPECT_EQ(r.Erros()[0]->Correcao, "Informe a alíquota");
            EXPECT_EQ(r.Situacao, "0");
        }
    }
    ASSERT_FALSE(arquivos().isEmpty());
    for (const QByteArray& a : arquivos())
        EXPECT_FALSE(a.contains("s3nh@-do-portal")) << a.toStdString();
}

// The 1.00 query: the note of that RPS gets the city's note; an answer with errors only stores nothing;
// a note of another RPS comes in as a new note; without a number nothing is sent.
TEST_F(CidadeSigISS, TheQueryStoresOnlyANote) {
    const auto consultar = [this](const QString& numero) {
        nfse->ConsultarNFSePorNumero(numero);
        return codigos(nfse->WebService().ConsultaNFSe().Erros());
    };
    const auto dados = [](const char* rps) {
        return QStringLiteral("<DadosNota xsi:type=\"tns:tcDadosNota\"><nota>77</nota><num_rps>%1</num_rps>"
                              "<StatusNFe>Cancelada</StatusNFe><autenticidade>AUT</autenticidade>"
                              "<valor>1500,00</valor><ISSRetido>NAO</ISSRetido></DadosNota>")
            .arg(QLatin1String(rps));
    };
    TNotaFiscal& n = carregar();
    responderCom(QStringLiteral("ConsultarNFSe"),
                 respostaSigISS("ConsultarNotaPrestador", erros(item("E01", "Confira", "Nota inexistente"))));
    EXPECT_EQ(consultar(QStringLiteral("77")), QStringList{"E01"});
    EXPECT_TRUE(n.XmlNfse().isEmpty());
    EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_TRUE(
        corpoDe(aceita(QStringLiteral("ConsultarNFSe")))
            .contains(QStringLiteral("<ConsultarNotaPrestador xmlns=\"urn:sigiss_ws\"><DadosPrestador>"
                                     "<ccm>123</ccm><cnpj>12345678000195</cnpj><senha>s3nh@-do-portal"
                                     "</senha></DadosPrestador><Nota>77</Nota>")));

    responderCom(QStringLiteral("ConsultarNFSe"), respostaSigISS("ConsultarNotaPrestador", dados("15")));
    EXPECT_EQ(consultar(QStringLiteral("77")), QStringList());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(n.NFSe().Numero, "77");
    EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Situacao, "Cancelada");

    responderCom(QStringLiteral("ConsultarNFSe"), respostaSigISS("ConsultarNotaPrestador", dados("99")));
    EXPECT_EQ(consultar(QStringLiteral("77")), QStringList());
    EXPECT_EQ(nfse->NotasFiscais().Count(), 2);

    const size_t antes = sim->requisicoes().size();
    EXPECT_EQ(consultar(QString()), QStringList{"X108"});
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// A query answered with neither a note nor an error of the city (an empty answer, a "DadosNota" without its
// number) is no success, and stores nothing.
TEST_F(CidadeSigISS, AQueryAnswerWithoutANoteIsAnError) {
    TNotaFiscal& n = carregar();
    for (const QString& conteudo :
         {QString(), QStringLiteral("<DadosNota><nota></nota><num_rps>15</num_rps></DadosNota>")}) {
        responderCom(QStringLiteral("ConsultarNFSe"), respostaSigISS("ConsultarNotaPrestador", conteudo));
        nfse->ConsultarNFSePorNumero(QStringLiteral("77"));
        EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList{"X203"}) << conteudo;
        EXPECT_FALSE(nfse->WebService().ConsultaNFSe().Sucesso);
        EXPECT_TRUE(n.XmlNfse().isEmpty());
        EXPECT_EQ(nfse->NotasFiscais().Count(), 1);
    }
}

// 1.00 refuses a cancellation without a reason, nothing sent; with one it is sent in DadosCancelaNota.
TEST_F(CidadeSigISS, TheCancellationNeedsAReason) {
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("77");
    c.CodCancelamento = QStringLiteral("2");
    const auto cancelamentos = [this] {
        const auto r = sim->requisicoes();
        return std::count_if(r.begin(), r.end(),
                             [](const auto& q) { return q.operacao == QLatin1String("Cancelar"); });
    };
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{"X110"});
    EXPECT_EQ(cancelamentos(), 0);
    c.MotCancelamento = QStringLiteral("Erro & digitação");
    responderCom(QStringLiteral("Cancelar"), respostaSigISS("CancelarNota", retornoNota("1", "77")));
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList());
    EXPECT_TRUE(
        corpoDe(aceita(QStringLiteral("Cancelar")))
            .contains(QStringLiteral("<DadosCancelaNota><ccm>123</ccm><cnpj>12345678000195</cnpj>"
                                     "<senha>s3nh@-do-portal</senha><nota>77</nota><cMotivo>2</cMotivo>"
                                     "<xMotivo>Erro &amp; digitacao</xMotivo><email/>")));
}

// A city with no action base for homologation (every city entry): the envelope leaves "urn" out and stays
// well-formed, the action the bare suffix.
TEST_F(CidadeSigISS, AHomologationEnvelopeWithoutActionBase) {
    TConfiguracoesNFSe& c = nfse->Configuracoes();
    c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    c.WebServices().Params.removeIf(
        [](const QString& l) { return l.startsWith(QLatin1String("HomSoapAction")); });
    ASSERT_TRUE(nfse->SetProvider());
    carregar();
    nfse->Emitir(QStringLiteral("1"), TmodoEnvio::meAutomatico, false);
    ASSERT_FALSE(sim->requisicoes().empty());
    const talvex::test::NFSeRequisicao q = sim->requisicoes().back();
    EXPECT_EQ(q.soapAction, "#GerarNota");
    EXPECT_EQ(q.body.find("xmlns:urn"), std::string::npos) << q.body;
    TRUVeXmlDocument d;
    EXPECT_NO_THROW(d.LoadFromXml(QByteArray::fromStdString(q.body))) << "[" << q.body << "]";
}

// 1.03: the cancellation goes without a reason; the query's mirror is stored in the note of its RPS.
TEST_F(CidadeSigISS103, TheCancellationAndTheMirror) {
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("77");
    c.CodCancelamento = QStringLiteral("2");
    responderCom(QStringLiteral("Cancelar"), respostaSigISS("CancelarNota", retornoNota("1", "77")));
    nfse->CancelarNFSe(c);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList());
    EXPECT_TRUE(corpoDe(aceita(QStringLiteral("Cancelar")))
                    .contains(QStringLiteral("<cpf>12345678909</cpf><senha>s3nh@-do-portal</senha><nota>77"
                                             "</nota><cod_cancelamento>2</cod_cancelamento><email/>")));

    TNotaFiscal& n = carregar(QStringLiteral("TRUVeNFSeProviderSigISS"));
    responderCom(
        QStringLiteral("ConsultarNFSe"),
        respostaSigISS("ConsultarNfseServicoPrestado",
                       QStringLiteral("<RetornoNota><EspelhoNfse><Nfse><IdentificacaoNfse><Numero>88</Numero>"
                                      "<StatusNfse>1</StatusNfse><CodigoVerificacao>CV</CodigoVerificacao>"
                                      "</IdentificacaoNfse><DadosNfse><RpsNumero>15</RpsNumero>"
                                      "<Discriminacao>Ana &amp;amp; Cia</Discriminacao></DadosNfse></Nfse>"
                                      "</EspelhoNfse></RetornoNota>")));
    nfse->ConsultarNFSePorNumero(QStringLiteral("88"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaNFSe().Erros()), QStringList());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(n.NFSe().Numero, "88");
    EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Ana &amp; Cia");
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().CodigoVerificacao, "CV");
    EXPECT_TRUE(corpoDe(aceita(QStringLiteral("ConsultarNFSe")))
                    .contains(QStringLiteral(
                        "<ConsultarNfseServicoPrestado xmlns=\"https://cidade.teste/ws/v1_03\">")));
}

// The shipped table: Itapira and Marília at 1.00, Tremembé and Rio Grande at 1.01, each with the city's
// action base and no address (the published list gives none); no other city on SigISS.
// The program's four cities at their versions, the peers' cities of the system's 1.00 operations; each with
// the action base and, where a peer gives it, its own https service.
TEST(SigISSTabelaCidades, TheOwnRowsAndThePeersCities) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QMap<QString, QString> versoes;
    int enderecos = 0;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ReadString(s, QStringLiteral("Provedor")) == QLatin1String("SigISS")) {
            EXPECT_EQ(t.ReadString(s, QStringLiteral("ProSoapAction")), "urn:sigiss_ws") << s.toStdString();
            const QString url = t.ReadString(s, QStringLiteral("ProRecepcionar"));
            enderecos += !url.isEmpty();
            EXPECT_TRUE(url.isEmpty() || (url.startsWith(QLatin1String("https://")) &&
                                          url.endsWith(QLatin1String("/ws/sigiss_ws.php"))))
                << url.toStdString();
            const QString v = t.ReadString(s, QStringLiteral("Versao"));
            if (v != QLatin1String("1.00"))
                versoes[s] = v;
        }
    const QMap<QString, QString> esperado{
        {"3522604", ""}, {"3529005", ""}, {"3554805", "1.01"}, {"4315602", "1.01"}};
    EXPECT_EQ(versoes, esperado);
    EXPECT_GE(enderecos, 12);
    EXPECT_EQ(t.ReadString(QStringLiteral("3505500"), QStringLiteral("HomRecepcionar")),
              "https://testebarretos.sigiss.com.br/testebarretos/ws/sigiss_ws.php")
        << "the newer peer's address";
}
