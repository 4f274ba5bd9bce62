// Tecnos in the simulated city of its fixture folder (one .NET service per operation, each message escaped in
// "remessa" and held to the schemas made from the provider's element lists): the answers as its city wraps
// them, hand-made bad answers, what its writer writes and its reader reads differently from the family, its
// code tables, Ids, messages and the company name of its queries.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_tecnos.h"
#include "platform/base/ini_file.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderTecnos201;

namespace {

// The returned notes inside tcCompNfse, as the city gives them.
QString comTc(QString xml) {
    xml.replace(QStringLiteral("<CompNfse>"), QStringLiteral("<CompNfse><tcCompNfse>"));
    xml.replace(QStringLiteral("</CompNfse>"), QStringLiteral("</tcCompNfse></CompNfse>"));
    return xml;
}

// The ABRASF answer escaped inside the operation's "{Op}Result", in the .NET services' namespace.
std::string embrulhar(const QString& operacao, const QString& abrasf, const QString& resultado = QString()) {
    const QString r = resultado.isEmpty() ? operacao + QStringLiteral("Result") : resultado;
    const QString dentro =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + abrasf).toHtmlEscaped();
    return envelopeResposta(
        operacao + QStringLiteral("Response"), QStringLiteral("xmlns=\"http://tempuri.org/\""),
        QLatin1Char('<') + r + QLatin1Char('>') + dentro + QStringLiteral("</") + r + QLatin1Char('>'));
}

const QString kEmissao = QStringLiteral("mEnvioLoteRPSSincronoComRetornoLista");

class Tecnos : public CidadeDoProvedor {
protected:
    void SetUp() override {
        CidadeDoProvedor::SetUp();
        prov =
            montar<TRUVeNFSeProviderTecnos201>(QStringLiteral("TRUVeNFSeProviderTecnos201"),
                                               QStringLiteral("../../tests/fixtures/nfse/esquemas/Tecnos"));
        TGeralConfNFSe& g = nfse->Configuracoes().Geral();
        g.Emitente.RazSocial = QString::fromUtf8("Serviços Condição & Cia");
    }

    // The synchronous batch of note 15 answered with `conteudo` in its answer element, under the name the
    // city gives it before the clean-up renames it.
    TNFSeEmiteResponse& emitirCom(const QString& conteudo) {
        nfse->NotasFiscais().Clear();
        responderCom(
            QStringLiteral("RecepcionarSincrono"),
            embrulhar(kEmissao, resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), conteudo)));
        novaNota(15);
        return emitirLote(TmodoEnvio::meLoteSincrono, QStringLiteral("12"));
    }

    // The RPS the provider writes for the note, and the writer's alerts.
    QString rps(TNFSe& n, QString* alertas = nullptr) {
        QString xml, a;
        prov->GerarXml(n, xml, a);
        if (alertas)
            *alertas = a;
        // Empty elements in one form, so that the patterns need not care how the writer closes them.
        static const QRegularExpression vazio(QStringLiteral("<(\\w+)></\\1>"));
        return RemoverDeclaracaoXml(xml).trimmed().replace(vazio, QStringLiteral("<\\1/>"));
    }

    std::shared_ptr<TRUVeNFSeProviderTecnos201> prov;
};

} // namespace

// A note issued (the batch signed inside tcDeclaracaoPrestacaoServico, held to the schema, the taker's name
// arriving as typed), the city's messages, bad answers that leave the note as it was; the RPS query with the
// company name before the municipal registration, the range and services-rendered queries under both names of
// their result, and a cancellation with the city's code and its own Id.
TEST_F(Tecnos, IssuesQueriesAndCancelsAgainstItsCity) {
    emitirContraRespostas(
        QStringLiteral("RecepcionarSincrono"), false,
        [&](const QString& conteudo) {
            return embrulhar(kEmissao,
                             comTc(resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), conteudo)));
        },
        [&] {
            novaNota(15);
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
        });
    const auto e = aceita(QStringLiteral("RecepcionarSincrono"));
    EXPECT_EQ(e.soapAction, "http://tempuri.org/" + kEmissao.toStdString());
    EXPECT_TRUE(e.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp; Cia</RazaoSocial>")))
        << e.dados.toStdString();
    EXPECT_TRUE(e.dados.contains(QStringLiteral("</InfDeclaracaoPrestacaoServico><Signature")));
    EXPECT_EQ(xmlsec(e.dados), QString());
    // The batch Id: "1", the year of sending, the issuer's CNPJ, the batch number in 16 digits.
    EXPECT_TRUE(e.dados.contains(QStringLiteral("<LoteRps Id=\"1") +
                                 QString::number(QDate::currentDate().year()) +
                                 QStringLiteral("123456780001950000000000000012\" versao=\"20.01\">")))
        << e.dados.toStdString();

    // The RPS query: the company name without accents, its "&" escaped, right before the registration.
    nfse->NotasFiscais().Clear();
    responderCom(
        QStringLiteral("ConsultarNFSePorRps"),
        embrulhar(QStringLiteral("mConsultaNFSePorRPS"),
                  comTc(resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15())))));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    const auto q = aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("</CpfCnpj><RazaoSocial>Servicos Condicao &amp; Cia</RazaoSocial>"
                                        "<InscricaoMunicipal>123</InscricaoMunicipal>")))
        << q.dados.toStdString();
    TNFSeWebserviceResponse& c = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TNFSe& lida = nfse->NotasFiscais()[0]->NFSe();
    EXPECT_EQ(lida.Numero, "901");
    EXPECT_EQ(lida.Servico.MunicipioPrestacaoServico, QString::fromUtf8("São Paulo/SP"));
    EXPECT_EQ(lida.OptanteSimplesNacional, TnfseSimNao::snNao);

    // The services rendered answered under either name of the result.
    for (const char* resultado :
         {"mConsultaNFSeServicoPrestadosResult", "mConsultaNFSeServicosPrestadosResult"}) {
        SCOPED_TRACE(resultado);
        nfse->NotasFiscais().Clear();
        responderCom(QStringLiteral("ConsultarNFSeServicoPrestado"),
                     embrulhar(QStringLiteral("mConsultaNFSeServicosPrestados"),
                               comTc(resposta(QStringLiteral("ConsultarNfseServicoPrestadosResposta"),
                                              QStringLiteral("<ListaNfse>") + compNfse("902", rps15()) +
                                                  QStringLiteral("</ListaNfse>"))),
                               QString::fromLatin1(resultado)));
        nfse->ConsultarNFSeServicoPrestadoPorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                                     QDateTime(QDate(2024, 3, 31), QTime(0, 0)), 1,
                                                     TtpPeriodo::tpEmissao);
        aceita(QStringLiteral("ConsultarNFSeServicoPrestado"));
        TNFSeConsultaNFSeResponse& s = nfse->WebService().ConsultaNFSe();
        EXPECT_EQ(codigos(s.Erros()), QStringList()) << textos(s.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "902");
    }

    responderCom(
        QStringLiteral("Cancelar"),
        embrulhar(QStringLiteral("mCancelamentoNFSe"),
                  resposta(QStringLiteral("CancelarNfseResposta"),
                           QStringLiteral("<RetCancelamento><NfseCancelamento><Confirmacao><Pedido>"
                                          "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901"
                                          "</Numero></IdentificacaoNfse><CodigoCancelamento>1"
                                          "</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
                                          "<DataHora>2024-03-06T09:00:00-03:00</DataHora></Confirmacao>"
                                          "</NfseCancelamento></RetCancelamento>"))));
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 3550308;
    canc.MotCancelamento = QStringLiteral("Nota em duplicidade");
    nfse->CancelarNFSe(canc);
    const auto k = aceita(QStringLiteral("Cancelar"));
    // The configured city's code, not the cancel data's; the CNPJ and the number in 9 digits; the request's
    // namespace declared once.
    EXPECT_TRUE(k.dados.contains(QStringLiteral("<InfPedidoCancelamento Id=\"12345678000195000000901\">")))
        << k.dados.toStdString();
    EXPECT_TRUE(k.dados.contains(QStringLiteral("<CodigoMunicipio>9999999</CodigoMunicipio>")));
    EXPECT_TRUE(
        k.dados.contains(QStringLiteral("<MotivoCancelamento>Nota em duplicidade</MotivoCancelamento>")))
        << k.dados.toStdString();
    EXPECT_EQ(xmlsec(k.dados), QString());
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
}

// What is refused before anything is sent: a query whose issuer has no municipal registration (the company
// name has no place), the services the city does not offer, a cancellation without reason, and messages
// without the schemas they are held to.
TEST_F(Tecnos, RefusesBeforeSending) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar, chamar;
        std::function<TNFSeWebserviceResponse&()> resposta;
        QString codigo, texto;
        QString rota; // the city's route that must not be reached
    };
    const QString pastaEsquemas = nfse->Configuracoes().Arquivos().PathSchemas();
    const std::vector<Caso> casos = {
        {"the batch query without municipal registration",
         [&] { nfse->Configuracoes().Geral().Emitente.InscMun.clear(); },
         [&] { nfse->ConsultarLoteRps(QStringLiteral("P1"), QStringLiteral("12")); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaLoteRps(); }, "X129",
         "Emitente.InscMun", "ConsultarLote"},
        {"the RPS query without municipal registration",
         [&] { nfse->Configuracoes().Geral().Emitente.InscMun.clear(); },
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().ConsultaNFSeporRps(); }, "X129",
         "Emitente.InscMun", "ConsultarNFSePorRps"},
        {"an asynchronous batch", [] {},
         [&] {
             novaNota(15);
             nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
         },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().Emite(); }, "X001", "Recepcionar",
         "RecepcionarSincrono"},
        {"a cancellation without reason", [] {},
         [&] {
             TInfCancelamento canc;
             canc.NumeroNFSe = QStringLiteral("901");
             canc.CodCancelamento = QStringLiteral("1");
             nfse->CancelarNFSe(canc);
         },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().CancelaNFSe(); }, "X110", "Motivo",
         "Cancelar"},
        {"no schemas",
         [&] { nfse->Configuracoes().Arquivos().SetPathSchemas(QStringLiteral("/nao/existe/")); },
         [&] {
             novaNota(15);
             nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
         },
         [&]() -> TNFSeWebserviceResponse& { return nfse->WebService().Emite(); }, "X800",
         "EnviarLoteRpsSincronoEnvio.xsd", "RecepcionarSincrono"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        k.preparar();
        const auto daRota = [&] {
            const auto reqs = sim->requisicoes();
            return std::count_if(reqs.begin(), reqs.end(),
                                 [&](const auto& q) { return q.operacao == k.rota; });
        };
        const auto antes = daRota();
        k.chamar();
        TNFSeWebserviceResponse& r = k.resposta();
        EXPECT_EQ(codigos(r.Erros()), QStringList{k.codigo}) << textos(r.Erros());
        if (r.Erros().Count() > 0)
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(k.texto)) << textos(r.Erros());
        EXPECT_EQ(daRota(), antes);
        nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("123");
        nfse->Configuracoes().Arquivos().SetPathSchemas(pastaEsquemas);
    }
}

// The city's messages: one list read, the first of the caller's, "ListaMensagemRetornoLote" and
// "MensagemRetorno"; "A0000" an alert, every other code an error, a message without text ignored; the alert
// list as alerts.
TEST_F(Tecnos, SortsTheCitysMessagesByA0000) {
    struct Caso {
        const char* nome;
        QString conteudo;
        QStringList erros, alertas;
    };
    const QString m1 = mensagem(QStringLiteral("A0000"), QStringLiteral("Processado com aviso"));
    const QString m2 = mensagem(QStringLiteral("E160"), QStringLiteral("CNPJ inválido"));
    const QString m3 = mensagem(QStringLiteral("A0001"), QStringLiteral("Quase alerta"));
    const QString vazia =
        QStringLiteral("<MensagemRetorno><Codigo>E9</Codigo><Mensagem></Mensagem></MensagemRetorno>");
    const std::vector<Caso> casos = {
        {"A0000 an alert, other codes errors, one without text ignored",
         QStringLiteral("<ListaMensagemRetorno>") + m1 + m2 + m3 + vazia +
             QStringLiteral("</ListaMensagemRetorno>"),
         {"E160", "A0001", "X202"},
         {"A0000"}},
        {"both lists: only the first is read",
         QStringLiteral("<ListaMensagemRetorno>") + m2 + QStringLiteral("</ListaMensagemRetorno>") +
             QStringLiteral("<ListaMensagemRetornoLote>") + m3 +
             QStringLiteral("</ListaMensagemRetornoLote>"),
         {"E160", "X202"},
         {}},
        {"the batch list alone",
         QStringLiteral("<ListaMensagemRetornoLote>") + m3 + QStringLiteral("</ListaMensagemRetornoLote>"),
         {"A0001", "X202"},
         {}},
        {"a bare message, and the alert list",
         m2 + QStringLiteral("<ListaMensagemAlertaRetorno>") +
             mensagem(QStringLiteral("E7"), QStringLiteral("Aviso")) +
             QStringLiteral("</ListaMensagemAlertaRetorno>"),
         {"E160", "X202"},
         {"E7"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSeEmiteResponse& r = emitirCom(k.conteudo);
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        EXPECT_EQ(codigos(r.Alertas()), k.alertas) << textos(r.Alertas());
    }
}

// The send answer, note by note: a note without tcCompNfse (or the declaration inside it) ends the reading
// naming the missing element, the notes before it stay stored; a note without Rps is matched by its number.
TEST_F(Tecnos, ReadsTheSendAnswerNoteByNote) {
    const QString boa = compNfse("901", rps15());
    struct Caso {
        const char* nome;
        QString segunda; // the second CompNfse, already as the city wraps it
        QStringList erros;
        QString falta;
    };
    const std::vector<Caso> casos = {
        {"a second note without tcCompNfse", boa, {"X212"}, "tcCompNfse"},
        {"a second note without its declaration",
         comTc(QString(boa).replace(QRegularExpression(QStringLiteral("<DeclaracaoPrestacaoServico>.*"
                                                                      "</DeclaracaoPrestacaoServico>")),
                                    QString())),
         {"X212"},
         "DeclaracaoPrestacaoServico"},
        {"a second note without Rps", comTc(compNfse("905", {})), {}, QString()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TNFSeEmiteResponse& r = emitirCom(QStringLiteral("<ListaNfse>") + comTc(boa) + k.segunda +
                                          QStringLiteral("</ListaNfse>"));
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        if (!k.falta.isEmpty() && r.Erros().Count() == 1)
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(k.falta)) << textos(r.Erros());
        TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
        ASSERT_NE(n15, nullptr);
        EXPECT_TRUE(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")));
        EXPECT_EQ(r.Resumos().Count(), k.erros.isEmpty() ? 2 : 1);
        if (k.erros.isEmpty()) {
            ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
            EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "905");
        }
    }
}

// What the writer does differently, one row each: the RPS it writes for the note, with what it must and must
// not hold.
TEST_F(Tecnos, WritesTheRpsItsCityWants) {
    using Preparo = std::function<void(TNFSe&)>;
    struct Caso {
        const char* nome;
        Preparo preparar;
        QStringList presentes, ausentes; // regular expressions
    };
    const auto obra = [](const char* cep, const char* numero) {
        return [cep, numero](TNFSe& n) {
            TDadosConstrucaoCivil& c = n.ConstrucaoCivil;
            c.CodigoObra = QStringLiteral("OB1");
            c.Endereco.UF = QStringLiteral("SP");
            c.Endereco.CodigoMunicipio = QStringLiteral("3550308");
            c.Endereco.Bairro = QStringLiteral("Bela Vista");
            c.Endereco.CEP = QString::fromLatin1(cep);
            c.Endereco.Numero = QString::fromLatin1(numero);
        };
    };
    const std::vector<Caso> casos = {
        {"the declaration in tcDeclaracaoPrestacaoServico, its Id of 16 RPS digits, the service in "
         "tcDadosServico",
         [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("12345678901234567"); },
         {"^<Rps "
          "xmlns=\"http://www.abrasf.org.br/"
          "nfse.xsd\"><tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico "
          "xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"1123456780001951234567890123456\">",
          "<Servico><tcDadosServico><Valores>.*</Valores><IssRetido>2</IssRetido><ResponsavelRetencao>1"
          "</ResponsavelRetencao><ItemListaServico>14.01</ItemListaServico><CodigoCnae/>",
          "<NumeroParcelas>0</NumeroParcelas></InfDeclaracaoPrestacaoServico></"
          "tcDeclaracaoPrestacaoServico></Rps>$"},
         {"InformacoesComplementares", "<Producao>", "DataPagamento"}},
        {"no building site without place, work code and ART",
         [](TNFSe& n) { n.ConstrucaoCivil.Endereco.CEP = QStringLiteral("01310100"); },
         {},
         {"ConstrucaoCivil"}},
        {"the site's CEP keeps its leading zero, a whole number stays",
         obra("01310-100", "12"),
         {"<ConstrucaoCivil><LocalConstrucao/><CodigoObra>OB1</CodigoObra><Art/><ReformaCivil>1</"
          "ReformaCivil>"
          "<EstadoObra>SP</EstadoObra><CidadeObra>3550308</CidadeObra><NumeroObra>12</NumeroObra>"
          "<BairroObra>Bela Vista</BairroObra><CepObra>01310100</CepObra><ComplementoObra/></ConstrucaoCivil>"
          "<RegimeEspecialTributacao>"}},
        {"a taker with only a complement has no address",
         [](TNFSe& n) {
             TEndereco& e = n.Tomador.Endereco;
             e = TEndereco();
             e.Complemento = QStringLiteral("Sala 2");
         },
         {"<RazaoSocial>Ana &amp; Cia</RazaoSocial></Tomador>"},
         {"Sala 2"}},
        {"the regime, withholding and item codes of its tables, the fact date after the taker",
         [](TNFSe& n) {
             n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
             n.Servico.ItemListaServico = QStringLiteral("01.05");
             n.DataFatoGerador = QDateTime(QDate(2024, 3, 4), QTime(0, 0));
         },
         {"<RegimeEspecialTributacao>6</RegimeEspecialTributacao>",
          "<ResponsavelRetencao>3</ResponsavelRetencao><ItemListaServico>1.05</ItemListaServico>",
          "</Tomador><DataFatoGerador>2024-03-04T00:00:00</DataFatoGerador><RegimeEspecialTributacao>"}},
        {"no regime is 0; a withholding party outside the table has no code",
         [](TNFSe& n) {
             n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtPrestador;
         },
         {"<RegimeEspecialTributacao>0</RegimeEspecialTributacao>", "<ResponsavelRetencao/>"}},
        {"the IBS/CBS rates and values at the end of Valores, a zero left out; NBS and order at the end",
         [](TNFSe& n) {
             n.IBSCBS.valores.IbsMunicipal = 0.1;
             n.IBSCBS.valores.ValorCbs = 0.9;
             n.Servico.CodigoNBS = QStringLiteral("114052200");
             n.Servico.xPed = QStringLiteral("P-7");
         },
         {"<DescontoCondicionado>0.00</DescontoCondicionado><IbsMunicipal>0.10</IbsMunicipal>"
          "<ValorCbs>0.90</ValorCbs></Valores>",
          "<NumeroProcesso/><xPed>P-7</xPed><CodigoNBS>114052200</CodigoNBS></tcDadosServico>"},
         {"<IbsEstadual>", "CodigoNbs"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNFSe& n = novaNota(15)->NFSe();
        k.preparar(n);
        const QString xml = rps(n);
        for (const QString& e : k.presentes)
            EXPECT_TRUE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
        for (const QString& e : k.ausentes)
            EXPECT_FALSE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
    }
}

// A site number that is not a whole number is not sent as another number: the writer's alert names it.
TEST_F(Tecnos, AlertsASiteNumberThatIsNoNumber) {
    TNFSe& n = novaNota(15)->NFSe();
    n.ConstrucaoCivil.Art = QStringLiteral("ART9");
    n.ConstrucaoCivil.Endereco.Numero = QStringLiteral("S/N");
    n.ConstrucaoCivil.Endereco.CEP = QStringLiteral("01310100");
    QString alertas;
    const QString xml = rps(n, &alertas);
    EXPECT_TRUE(xml.contains(QStringLiteral("<CidadeObra/><BairroObra/><CepObra>01310100</CepObra>")))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("NumeroObra")));
    EXPECT_TRUE(alertas.contains(QStringLiteral("Número do endereço da obra")) &&
                alertas.contains(QStringLiteral("S/N")))
        << alertas.toStdString();
}

// A note written and read back keeps what Tecnos carries: the regime and withholding codes, snSim, the
// building site with its address (CEP with its leading zero), the IBS/CBS values, the NBS code and the order.
TEST_F(Tecnos, ReadsBackWhatItWrites) {
    TNFSe& n = novaNota(15)->NFSe();
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retCooperativa;
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    TDadosConstrucaoCivil& c = n.ConstrucaoCivil;
    c.LocalConstrucao = QStringLiteral("Lote 4");
    c.CodigoObra = QStringLiteral("OB1");
    c.Art = QStringLiteral("ART9");
    c.ReformaCivil = TnfseSimNao::snNao;
    c.Cib = 77;
    c.Endereco.UF = QStringLiteral("SP");
    c.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    c.Endereco.Endereco = QStringLiteral("Av. Paulista");
    c.Endereco.Numero = QStringLiteral("1000");
    c.Endereco.Bairro = QStringLiteral("Bela Vista");
    c.Endereco.CEP = QStringLiteral("01310100");
    c.Endereco.Complemento = QStringLiteral("Bloco B");
    n.IBSCBS.valores.IbsEstadual = 0.1;
    n.IBSCBS.valores.ValorIbsEstadual = 0.95;
    n.Servico.CodigoNBS = QStringLiteral("114052200");
    n.Servico.nItemPed = QStringLiteral("3");
    const QString xml = rps(n);

    TNotaFiscal* l = nfse->NotasFiscais().New();
    ASSERT_TRUE(l->LerXML(xml)) << xml.toStdString();
    const TNFSe& r = l->NFSe();
    EXPECT_EQ(r.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(r.OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(r.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retCooperativa);
    EXPECT_EQ(r.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rtTomador);
    const TDadosConstrucaoCivil& x = r.ConstrucaoCivil;
    EXPECT_EQ(x.LocalConstrucao, "Lote 4");
    EXPECT_EQ(x.CodigoObra, "OB1");
    EXPECT_EQ(x.Art, "ART9");
    EXPECT_EQ(x.ReformaCivil, TnfseSimNao::snNao);
    EXPECT_EQ(x.Cib, 77);
    EXPECT_EQ(x.Endereco.UF, "SP");
    EXPECT_EQ(x.Endereco.CodigoMunicipio, "3550308");
    EXPECT_EQ(x.Endereco.Endereco, "Av. Paulista");
    EXPECT_EQ(x.Endereco.Numero, "1000");
    EXPECT_EQ(x.Endereco.Bairro, "Bela Vista");
    EXPECT_EQ(x.Endereco.CEP, "01310100");
    EXPECT_EQ(x.Endereco.Complemento, "Bloco B");
    EXPECT_DOUBLE_EQ(r.IBSCBS.valores.IbsEstadual, 0.1);
    EXPECT_DOUBLE_EQ(r.IBSCBS.valores.ValorIbsEstadual, 0.95);
    EXPECT_EQ(r.Servico.CodigoNBS, "114052200");
    EXPECT_EQ(r.Servico.nItemPed, "3");

    // The same declaration in a returned note, inside tcCompNfse: snSim stays snSim.
    const QRegularExpression inf(
        QStringLiteral("<InfDeclaracaoPrestacaoServico.*</InfDeclaracaoPrestacaoServico>"));
    QString nota = comTc(compNfse("901", rps15()));
    nota.replace(inf, inf.match(xml).captured(0));
    TNotaFiscal* v = nfse->NotasFiscais().New();
    ASSERT_TRUE(v->LerXML(nota)) << nota.toStdString();
    EXPECT_EQ(v->NFSe().Numero, "901");
    EXPECT_EQ(v->NFSe().OptanteSimplesNacional, TnfseSimNao::snSim);
    EXPECT_EQ(v->NFSe().ConstrucaoCivil.Endereco.CEP, "01310100");
}

// The code tables both ways; a code outside them reads as the first row with the lookup failed.
TEST_F(Tecnos, CodeTables) {
    using R = TnfseRegimeEspecialTributacao;
    for (const auto& [v, codigo, descricao] :
         {std::tuple{R::retNenhum, "0", "0 - Nenhum"},
          std::tuple{R::retMicroempresaMunicipal, "1", "1 - Microempresa municipal"},
          std::tuple{R::retMicroempresarioIndividual, "5", "5 - Microempresário Individual (MEI)"},
          std::tuple{R::retMicroempresarioEmpresaPP, "6",
                     "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"},
          std::tuple{R::retLucroReal, "", ""}}) {
        EXPECT_EQ(prov->RegimeEspecialTributacaoToStr(v), QString::fromLatin1(codigo));
        EXPECT_EQ(prov->RegimeEspecialTributacaoDescricao(v), QString::fromUtf8(descricao));
        if (*codigo) {
            bool ok = false;
            EXPECT_EQ(prov->StrToRegimeEspecialTributacao(ok, QString::fromLatin1(codigo)), v);
            EXPECT_TRUE(ok);
        }
    }
    using P = TnfseResponsavelRetencao;
    for (const auto& [v, codigo, descricao] :
         {std::tuple{P::rtNenhum, "1", "1 - Nenhum"}, std::tuple{P::rtTomador, "2", "2 - Tomador"},
          std::tuple{P::rtIntermediario, "3", "3 - Intermediário"}, std::tuple{P::rtPrestador, "", ""}}) {
        EXPECT_EQ(prov->ResponsavelRetencaoToStr(v), QString::fromLatin1(codigo));
        EXPECT_EQ(prov->ResponsavelRetencaoDescricao(v), QString::fromUtf8(descricao));
        if (*codigo) {
            bool ok = false;
            EXPECT_EQ(prov->StrToResponsavelRetencao(ok, QString::fromLatin1(codigo)), v);
            EXPECT_TRUE(ok);
        }
    }
    bool ok = true;
    EXPECT_EQ(prov->StrToRegimeEspecialTributacao(ok, QStringLiteral("7")), R::retNenhum);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(prov->StrToResponsavelRetencao(ok, QStringLiteral("4")), P::rtNenhum);
    EXPECT_FALSE(ok);
}

// Whatever layout version the city table names, the manager gives the one Tecnos class.
TEST_F(Tecnos, TheManagerGivesItsClassInAnyVersion) {
    esperarClasseEmQualquerVersao("Tecnos201", nullptr);
}

// Its INI sections written and read back: the building site with its address, the service with the codes of
// its tables, the IBS/CBS values, and no IBSCBSDPS section; a site without place, work code and ART has no
// section keys of its own; a value that does not read is refused naming section and key.
TEST_F(Tecnos, ItsIniSectionsComeBack) {
    const auto escrever = [&](TNFSe& n) {
        TMemIniFile ini;
        TNFSeW_Tecnos201 w(*prov);
        w.NFSe = &n;
        w.GerarIniSecoes(ini);
        return ini.GetStrings().join(QLatin1Char('\n'));
    };
    const auto ler = [&](const QString& texto, TNFSe& n) {
        TNFSeR_Tecnos201 r(*prov);
        r.NFSe = &n;
        r.Arquivo = texto.toUtf8();
        return r.LerIni();
    };
    TNFSe& n = novaNota(15)->NFSe();
    TDadosConstrucaoCivil& c = n.ConstrucaoCivil;
    c.LocalConstrucao = QStringLiteral("Lote 4");
    c.CodigoObra = QStringLiteral("OB1");
    c.ReformaCivil = TnfseSimNao::snNao;
    c.Cib = 77;
    c.Endereco.Endereco = QStringLiteral("Av. Paulista");
    c.Endereco.Numero = QStringLiteral("1000");
    c.Endereco.CEP = QStringLiteral("01310100");
    n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtIntermediario;
    n.Servico.xPed = QStringLiteral("P-7");
    n.Servico.nItemPed = QStringLiteral("3");
    n.Servico.CodigoNBS = QStringLiteral("114052200");
    n.IBSCBS.valores.Cbs = 0.9;
    const QString texto = escrever(n);
    for (const char* e : {"LocalConstrucao=Lote 4", "ReformaCivil=2", "Logradouro=Av. Paulista",
                          "CEP=01310100", "ResponsavelRetencao=3", "[IBSCBSValores]", "Cbs=0,9"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(e))) << e << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("[IBSCBSDPS]"))) << texto.toStdString();

    TNFSe lida;
    ASSERT_TRUE(ler(texto, lida));
    const TDadosConstrucaoCivil& x = lida.ConstrucaoCivil;
    EXPECT_EQ(x.LocalConstrucao, "Lote 4");
    EXPECT_EQ(x.CodigoObra, "OB1");
    EXPECT_EQ(x.ReformaCivil, TnfseSimNao::snNao);
    EXPECT_EQ(x.Cib, 77);
    EXPECT_EQ(x.Endereco.Endereco, "Av. Paulista");
    EXPECT_EQ(x.Endereco.Numero, "1000");
    EXPECT_EQ(x.Endereco.CEP, "01310100");
    EXPECT_EQ(lida.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rtIntermediario);
    EXPECT_EQ(lida.Servico.xPed, "P-7");
    EXPECT_EQ(lida.Servico.nItemPed, "3");
    EXPECT_EQ(lida.Servico.CodigoNBS, "114052200");
    EXPECT_DOUBLE_EQ(lida.IBSCBS.valores.Cbs, 0.9);
    EXPECT_DOUBLE_EQ(lida.IBSCBS.valores.IbsMunicipal, 0);

    TNFSe& semObra = novaNota(16)->NFSe();
    semObra.ConstrucaoCivil.Endereco.CEP = QStringLiteral("01310100");
    const QString t2 = escrever(semObra);
    EXPECT_FALSE(t2.contains(QStringLiteral("LocalConstrucao")) ||
                 t2.contains(QStringLiteral("[IBSCBSValores]")))
        << t2.toStdString();

    TNFSe ruim;
    ruim.Servico.xPed = QStringLiteral("antes");
    QString t3 = texto;
    t3.replace(QStringLiteral("Cib=77"), QStringLiteral("Cib=sete"));
    try {
        ler(t3, ruim);
        ADD_FAILURE() << "lido sem aviso";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Cib"))) << e.what();
    }
    EXPECT_EQ(ruim.Servico.xPed, "antes");
}
