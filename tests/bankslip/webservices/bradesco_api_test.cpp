#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_bradesco.h"
#include "components/ruve_json.h"
#include "corpo_golden.h"
#include "rotas_bradesco_sicoob.h"

#include <QProcess>
#include <functional>

namespace talvex::test {
namespace {

// The bank's bar pattern of a digit text (Interleaved 2 of 5: the first digit of a pair in the letter, the
// second in its case).
QString barrasITF(const QString& digitos) {
    static const char* const kPadroes[10] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                             "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
    QString r;
    for (qsizetype i = 0; i + 1 < digitos.size(); i += 2)
        for (int k = 0; k < 5; ++k) {
            const QChar letra =
                kPadroes[digitos[i].digitValue()][k] == 'W' ? QLatin1Char('w') : QLatin1Char('n');
            r += kPadroes[digitos[i + 1].digitValue()][k] == 'W' ? letra.toUpper() : letra;
        }
    return r;
}

const QString kBarras = QStringLiteral("23791100000001505009090000000000100567890");
const QString kBarras44 = kBarras + QStringLiteral("123");

class BradescoApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBradesco, QStringLiteral("TBoletoW_Bradesco"));
        servico.api[0] = sim->url(QString(), true);
        servico.api[1] = sim->urlCertificadoOpcional(QString());
        servico.api[2] = sim->url(QString(), true);
        definirServico();
        TRUVeCedente* c = boleto.Cedente();
        c->TipoInscricao = TRUVePessoaCedente::pJuridica;
        c->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        c->SetAgencia(QStringLiteral("1234"));
        c->SetConta(QStringLiteral("0056789"));
        c->CodigoCedente = QStringLiteral("4567");
        c->Modalidade = QStringLiteral("01");
        // The bank's keys are RSA: a key and its certificate made by openssl for the run.
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        // The certificate way presents the client certificate of the test authority; the JWT way signs with
        // an RSA key.
        chaveRsa = dir.filePath(QStringLiteral("chave.pem"));
        ws.ArquivoKEY = escrever(QStringLiteral("tls.pem"), pki.clientKeyPem);
        ws.ArquivoCRT = escrever(QStringLiteral("cert.pem"), pki.clientCertPem);
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Empresa Teste"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-keyout"), chaveRsa, QStringLiteral("-out"),
                       dir.filePath(QStringLiteral("rsa.pem"))});
        ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        QFile rsa(dir.filePath(QStringLiteral("rsa.pem")));
        ASSERT_TRUE(rsa.open(QIODevice::ReadOnly));
        const QByteArray certificadoRsa = rsa.readAll();
        ws.UseCertificateHTTP = true;
        agora = QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0), Qt::OffsetFromUTC, -3 * 3600);
        boleto.Now = [this] { return agora; };
        BradescoSimulado b{"cliente-1", "segredo&cliente=XYZ", "11222333000181", certificadoRsa,
                           agora.toSecsSinceEpoch()};
        simularBradescoCertificado(*sim, b);
        simularBradescoJwt(*sim, b, servico.api[1]);
    }
    QString escrever(const QString& nome, const QByteArray& dados) {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    }
    TRUVeTitulo* tituloBradesco() {
        TRUVeTitulo* t = titulo(QStringLiteral("1"));
        t->SetCarteira(QStringLiteral("09"));
        return t;
    }
    void jwt() {
        boleto.Configuracoes().WebService.UseCertificateHTTP = false;
        boleto.Configuracoes().WebService.ArquivoKEY = chaveRsa;
    }
    void certificado() {
        boleto.Configuracoes().WebService.UseCertificateHTTP = true;
        boleto.Configuracoes().WebService.ArquivoKEY = dir.filePath(QStringLiteral("tls.pem"));
    }
    void pix(bool v = true) { boleto.Cedente()->CedenteWS().IndicadorPix = v; }
    void operacao(TOperacao op) { boleto.Configuracoes().WebService.Operacao = op; }
    // The requests to the collection routes (tokens left out).
    std::vector<BancoRequisicao> servicos() const {
        std::vector<BancoRequisicao> r;
        for (const BancoRequisicao& x : sim->requisicoes())
            if (x.path.rfind("/auth/", 0) != 0)
                r.push_back(x);
        return r;
    }
    // The body the writer builds for the title, without sending it (certificate way, no token needed).
    std::unique_ptr<TRUVeJSONObject> corpo(TRUVeTitulo* t, QString& erro) {
        TBoletoWS ws(&boleto);
        TBoletoW_Bradesco w(&ws, &boleto);
        w.FTitulo = t;
        QString dados;
        try {
            w.GerarRemessa(dados);
        } catch (const ERUVeException& e) {
            erro = e.Message();
            return nullptr;
        }
        return TRUVeJSONObject::Parse(dados);
    }

    QDateTime agora;
    QString chaveRsa;
};

TEST_F(BradescoApiTest, PureRulesOfTheBodies) {
    TBoletoWS ws(&boleto);
    TBoletoW_Bradesco w(&ws, &boleto);
    EXPECT_EQ(w.AgenciaContaFormatada(11), QStringLiteral("12340056789"));
    EXPECT_EQ(w.AgenciaContaFormatada(18), QStringLiteral("123400000000056789"));

    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<const char*, const char*>> esperado; // member and its JSON text
        const char* recusa = nullptr;
    };
    auto especie = [](const char* e) {
        return [e](TRUVeTitulo* t) { t->EspecieDoc = QString::fromLatin1(e); };
    };
    const auto hibrido = [this](std::function<void(TRUVeTitulo*)> f) {
        return [this, f](TRUVeTitulo* t) {
            pix();
            f(t);
        };
    };
    const Caso casos[] = {
        {"registration width 18", [](TRUVeTitulo*) {}, {{"nuNegociacao", "\"123400000000056789\""}}},
        {"species dmi", especie("dmi"), {{"cdEspecieTitulo", "3"}}},
        {"species 30", especie("30"), {{"cdEspecieTitulo", "30"}}},
        {"species XYZ", especie("XYZ"), {{"cdEspecieTitulo", "0"}}},
        {"beneficiary with a CPF",
         [this](TRUVeTitulo*) {
             boleto.Cedente()->TipoInscricao = TRUVePessoaCedente::pFisica;
             boleto.Cedente()->SetCNPJCPF(QStringLiteral("123.456.789-09"));
         },
         {{"nuCPFCNPJ", "\"123456789\""}, {"filialCPFCNPJ", "\"0\""}, {"ctrlCPFCNPJ", "\"09\""}}},
        {"fixed fine of 2.50",
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2.5;
             t->MultaValorFixo = true;
             t->DataMulta = QDate(2027, 1, 2);
         },
         {{"percentualMulta", "0"}, {"vlMulta", "250"}, {"qtdeDiasMulta", "2"}}},
        {"fine of 2 %",
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             t->DataMoraJuros = QDate(2027, 1, 1);
         },
         {{"percentualMulta", "2"}, {"vlMulta", "0"}, {"qtdeDiasMulta", "1"}}},
        {"interest 0 with code 1",
         [](TRUVeTitulo* t) {
             t->SetCodigoMora(QStringLiteral("1"));
             t->DataMoraJuros = QDate(2027, 1, 5);
         },
         {{"percentualJuros", "0"}, {"vlJurosc", "0"}, {"qtdeDiasJuros", "0"}}},
        {"daily interest of 1.25 from the fifth day",
         [](TRUVeTitulo* t) {
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
             t->ValorMoraJuros = 1.25;
             t->DataMoraJuros = QDate(2027, 1, 5);
         },
         {{"percentualJuros", "0"}, {"vlJurosc", "125"}, {"qtdeDiasJuros", "5"}}},
        {"three discounts, each its own value and date",
         [](TRUVeTitulo* t) {
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(5);
             t->DataDesconto = QDate(2026, 12, 20);
             t->TipoDesconto2 = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto2 = Currency(2);
             t->DataDesconto2 = QDate(2026, 12, 25);
             t->TipoDesconto3 = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto3 = Currency(1);
             t->DataDesconto3 = QDate(2026, 12, 28);
         },
         {{"percentualDesconto1", "0"},
          {"vlDesconto1", "5"},
          {"dataLimiteDesconto1", "\"20.12.2026\""},
          {"percentualDesconto2", "2"},
          {"vlDesconto2", "0"},
          {"dataLimiteDesconto2", "\"25.12.2026\""},
          {"vlDesconto3", "1"},
          {"dataLimiteDesconto3", "\"28.12.2026\""}}},
        {"protest in calendar days",
         [](TRUVeTitulo* t) {
             t->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarCorrido;
             t->SetDataProtesto(QDate(2027, 1, 10));
         },
         {{"tpProtestoAutomaticoNegativacao", "\"01\""}, {"prazoProtestoAutomaticoNegativacao", "\"10\""}}},
        {"protest without its date",
         [](TRUVeTitulo* t) { t->CodigoNegativacao = TRUVeCodigoNegativacao::cnProtestarUteis; },
         {},
         "Data de protesto não foi informada"},
        {"hybrid protest 3 days after",
         hibrido([](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2027, 1, 3)); }),
         {},
         "Erro quantidade de dias para protesto. (mínimo de 5 dias)."},
        {"hybrid without protest",
         hibrido([](TRUVeTitulo*) {}),
         {{"ctpoProteTitlo", "0"}, {"ctpoPrzProte", "0"}, {"codNegativacao", "0"}}},
        {"hybrid protest 10 days after",
         hibrido([](TRUVeTitulo* t) { t->SetDataProtesto(QDate(2027, 1, 10)); }),
         {{"ctpoProteTitlo", "1"}, {"ctpoPrzProte", "10"}}},
        {"hybrid negative listing 4 days after",
         hibrido([](TRUVeTitulo* t) { t->SetDataNegativacao(QDate(2027, 1, 4)); }),
         {},
         "Erro quantidade de dias para negativação. (mínimo de 5 dias)."},
    };
    for (const Caso& c : casos) {
        recomecar();
        pix(false);
        boleto.Cedente()->TipoInscricao = TRUVePessoaCedente::pJuridica;
        boleto.Cedente()->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        TRUVeTitulo* t = tituloBradesco();
        c.preparar(t);
        QString erro;
        const auto o = corpo(t, erro);
        if (c.recusa) {
            EXPECT_EQ(erro, QString::fromUtf8(c.recusa)) << c.nome;
            continue;
        }
        ASSERT_TRUE(o) << c.nome << ": " << erro.toStdString();
        for (const auto& [membro, valor] : c.esperado) {
            const TRUVeJSONValue* v = o->Find(QString::fromLatin1(membro));
            EXPECT_EQ(v ? v->toJSON().toStdString() : std::string("(ausente)"), valor)
                << c.nome << " " << membro;
        }
    }
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(BradescoApiTest, CertificateWayRequestsOfEveryOperation) {
    using TOc = TRUVeTipoOcorrencia;
    struct Caso {
        const char* golden;
        TOperacao op;
        bool comPix;
        TOc ocorrencia;
        const char* metodo;
        const char* caminho;
    };
    const Caso casos[] = {
        {"registro.json", TOperacao::tpInclui, false, TOc::toRemessaRegistrar, "POST",
         "/boleto/cobranca-registro/v1/cobranca"},
        {"registro_hibrido.json", TOperacao::tpInclui, true, TOc::toRemessaRegistrar, "POST",
         "/boleto-hibrido/cobranca-registro/v1/gerarBoleto"},
        {"alteracao_baixa.json", TOperacao::tpAltera, false, TOc::toRemessaBaixar, "PATCH",
         "/boleto/cobranca-baixa/v1/baixar"},
        {"alteracao_vencimento.json", TOperacao::tpAltera, false, TOc::toRemessaAlterarVencimento, "PATCH",
         "/boleto/cobranca-altera/v1/alterar"},
        {"baixa.json", TOperacao::tpBaixa, false, TOc::toRemessaRegistrar, "POST",
         "/boleto/cobranca-baixa/v1/baixar"},
        {"consulta.json", TOperacao::tpConsultaDetalhe, false, TOc::toRemessaRegistrar, "POST",
         "/boleto/cobranca-consulta/v1/consultar"},
        {"consulta_hibrido.json", TOperacao::tpConsultaDetalhe, true, TOc::toRemessaRegistrar, "POST",
         "/boleto-hibrido/cobranca-consulta-titulo/v1/consultar"},
        {"lista.json", TOperacao::tpConsulta, true, TOc::toRemessaRegistrar, "POST",
         "/boleto-hibrido/cobranca-lista/v1/listar"},
    };
    TRUVeDataPeriodo* p = boleto.Configuracoes().WebService.Filtro.dataMovimento();
    p->DataInicio = QDate(2026, 12, 1);
    p->DataFinal = QDate(2026, 12, 31);
    for (const Caso& c : casos) {
        recomecar();
        pix(c.comPix);
        operacao(c.op);
        TRUVeTitulo* t = tituloBradesco();
        t->OcorrenciaOriginal.Tipo = c.ocorrencia;
        t->Sacado().Email = QStringLiteral("maria@exemplo.com.br");
        t->Sacado().Fone = QStringLiteral("(51) 3333-4444");
        sim->responder(QString::fromLatin1(c.caminho), json(200, "{}"));
        boleto.Enviar();
        const std::vector<BancoRequisicao> r = servicos();
        ASSERT_EQ(r.size(), 1u) << c.golden;
        EXPECT_EQ(r[0].erro, "") << c.golden;
        EXPECT_EQ(r[0].method, c.metodo) << c.golden;
        EXPECT_EQ(r[0].target, c.caminho) << c.golden;
        EXPECT_NE(r[0].clientSubject, "") << c.golden;
        EXPECT_EQ(r[0].header("Accept"), "*/*");
        EXPECT_EQ(r[0].header("Accept-Encoding"), "gzip, deflate, compress");
        EXPECT_EQ(r[0].header("Content-Type"), "application/json");
        EXPECT_TRUE(confereGolden(QStringLiteral("bradesco/") + QLatin1String(c.golden), r[0].body))
            << c.golden << "\n"
            << r[0].body;
    }
    // One token for the whole run; the secret travels encoded and never reaches the log.
    const std::vector<BancoRequisicao> tokens = sim->requisicoes("/auth/server-mtls/v2/token");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].erro, "");
    EXPECT_EQ(tokens[0].body,
              "grant_type=client_credentials&client_id=cliente-1&client_secret=segredo%26cliente%3DXYZ");
    const QString log = lerLog();
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-bradesco-mtls")));
}

TEST_F(BradescoApiTest, JwtWaySignsEachRequestOverItsOwnBodyAndPath) {
    jwt();
    pix();
    for (const char* n : {"1", "2"}) {
        TRUVeTitulo* t = titulo(QString::fromLatin1(n));
        t->SetCarteira(QStringLiteral("09"));
        t->NumeroDocumento = QStringLiteral("NF %1").arg(QLatin1String(n));
    }
    sim->responder(QStringLiteral("/v1/boleto-hibrido/registrar-boleto"), json(200, "{}"));
    boleto.Enviar();
    const std::vector<BancoRequisicao> r = servicos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NE(r[0].body, r[1].body);
    EXPECT_TRUE(confereGolden(QStringLiteral("bradesco/registro_hibrido_jwt.json"), r[0].body)) << r[0].body;
    const QString chave = boleto.Configuracoes().WebService.ArquivoKEY;
    for (const BancoRequisicao& x : r) {
        // The simulation verified the signature and that no client certificate came.
        EXPECT_EQ(x.erro, "");
        EXPECT_EQ(x.clientSubject, "");
        EXPECT_EQ(x.target, "/v1/boleto-hibrido/registrar-boleto");
        EXPECT_EQ(x.header("X-Brad-Timestamp"), "2026-12-17T10:00:00-03:00");
        EXPECT_EQ(x.header("X-Brad-Nonce"), std::to_string(agora.toSecsSinceEpoch() * 1000));
        // The same text signed by openssl with the same key gives the same signature.
        const QString texto =
            escrever(QStringLiteral("texto.txt"), QByteArray::fromStdString(textoAssinadoBradesco(x)));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256"),
                                                  QStringLiteral("-sign"), chave, texto});
        ASSERT_TRUE(openssl.waitForFinished(10000));
        const QByteArray esperada = openssl.readAllStandardOutput().toBase64(QByteArray::Base64UrlEncoding |
                                                                             QByteArray::OmitTrailingEquals);
        EXPECT_EQ(x.header("X-Brad-Signature"), esperada.toStdString());
    }
    const std::vector<BancoRequisicao> tokens = sim->requisicoes("/auth/server/v1.2/token");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].erro, "");
    EXPECT_EQ(tokens[0].clientSubject, "");

    // Signed with another key (under a token the application holds), the request is refused by the bank.
    recomecar();
    boleto.OnAntesAutenticar = [this](QString& token, QDateTime& validade) {
        token = QStringLiteral("tok-bradesco-jwt-1.2");
        validade = agora.addSecs(600);
    };
    operacao(TOperacao::tpConsultaDetalhe);
    pix(false);
    tituloBradesco();
    boleto.Configuracoes().WebService.ArquivoKEY = pki.serverKeyFile;
    sim->responder(QStringLiteral("/v1/boleto/titulo-consultar"), json(200, "{}"));
    EXPECT_FALSE(boleto.Enviar());
    const BancoRequisicao falsa = unica("/v1/");
    EXPECT_EQ(falsa.erro, "assinatura X-Brad inválida");
    EXPECT_EQ(falsa.header("Authorization"), "Bearer tok-bradesco-jwt-1.2");
    EXPECT_EQ(retorno().HTTPResultCode, 401);
}

TEST_F(BradescoApiTest, RefusalsComeBeforeAnyRequest) {
    using TOc = TRUVeTipoOcorrencia;
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"list query in the JWT way",
         [this](TRUVeTitulo*) {
             jwt();
             pix();
             operacao(TOperacao::tpConsulta);
         },
         "TpConsulta implementada para Boletos com QrCode, credenciais do Portal Desenv."},
        {"list query of plain slips", [this](TRUVeTitulo*) { operacao(TOperacao::tpConsulta); },
         "TpConsulta implementada para Boletos com QrCode, credenciais do Portal Desenv."},
        {"change granting a discount",
         [this](TRUVeTitulo* t) {
             jwt();
             operacao(TOperacao::tpAltera);
             t->OcorrenciaOriginal.Tipo = TOc::toRemessaConcederDesconto;
         },
         "Tipo de ocorrência não suportado para alteração."},
        {"an operation the bank does not offer", [this](TRUVeTitulo*) { operacao(TOperacao::tpPIXCriar); },
         "TBoletoW_BradescoOperação PIX_CRIAR nao Implementado para este Banco"},
        {"sandbox, certificate way",
         [this](TRUVeTitulo*) { boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox; },
         "não foi definida"},
        {"sandbox, JWT way",
         [this](TRUVeTitulo*) {
             jwt();
             boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox;
         },
         "não foi definida"},
        {"key file missing in the JWT way",
         [this](TRUVeTitulo*) {
             jwt();
             boleto.Configuracoes().WebService.ArquivoKEY = dir.filePath(QStringLiteral("nenhuma.pem"));
         },
         "ArquivoKEY"},
    };
    for (const Caso& c : casos) {
        recomecar();
        certificado();
        boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao;
        pix(false);
        operacao(TOperacao::tpInclui);
        TRUVeTitulo* t = tituloBradesco();
        c.preparar(t);
        EXPECT_TRUE(falhaEnvio().contains(QString::fromUtf8(c.mensagem)))
            << c.nome << ": " << falhaEnvio().toStdString();
        EXPECT_TRUE(sim->requisicoes().empty()) << c.nome;
    }
    // A token the bank refuses raises in the JWT way, and no collection request goes out.
    recomecar();
    jwt();
    BancoToken recusado;
    recusado.status = 401;
    sim->token(QStringLiteral("/auth/server/v1.1/token"), recusado);
    tituloBradesco();
    EXPECT_TRUE(
        falhaEnvio().contains(QStringLiteral("TBoletoW_BradescoErro ao gerar token de Autenticação: ")))
        << falhaEnvio().toStdString();
    EXPECT_TRUE(servicos().empty());
}

TEST_F(BradescoApiTest, ReadersOfEveryAnswer) {
    struct Caso {
        const char* nome;
        bool certificado, comPix;
        TOperacao op;
        const char* caminho;
        BancoResposta resposta;
        std::function<void(const TRUVeBoletoRetornoWS&)> conferir;
    };
    const std::string barras = barrasITF(kBarras44).toStdString();
    const Caso casos[] = {
        {"registration, certificate way", true, false, TOperacao::tpInclui,
         "/boleto/cobranca-registro/v1/cobranca",
         json(
             200,
             R"({"ctitloCobrCdent":"00000000001","codBarras10":")" + barras +
                 R"(","linhaDig10":"23790.90000 00000.000106 05678.901232 1 10000000015050","codStatus10":1,)"
                 R"("snumero10":"NF 10","dataReg10":"01.12.2026","dataEmis10":"01.12.2026",)"
                 R"("dataVencto10":"31.12.2026","valMoeda10":15050})"),
         [](const TRUVeBoletoRetornoWS& r) {
             const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
             EXPECT_EQ(t.CodBarras, kBarras44);
             EXPECT_EQ(t.LinhaDig, QStringLiteral("23790900000000000010605678901232110000000015050"));
             EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("A VENCER / VENCIDO"));
             EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
             EXPECT_EQ(t.ValorDocumento, Currency(150.5));
         }},
        {"registration, JWT way: amount in reais", false, true, TOperacao::tpInclui,
         "/v1/boleto-hibrido/registrar-boleto",
         json(200, R"({"ctitloCobrCdent":1,"codBarras10":")" + barras +
                       R"(","linhaDig10":"2379","valMoeda10":150.5,"dataVencto10":"2026-12-31",)"
                       R"("iconcPgtoSpi":"TX1","wqrcdPdraoMercd":"000201"})"),
         [](const TRUVeBoletoRetornoWS& r) {
             const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
             EXPECT_EQ(r.ListaRejeicao().Count(), 0);
             EXPECT_EQ(t.ValorDocumento, Currency(150.5));
             EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
             EXPECT_EQ(t.TxId, QStringLiteral("TX1"));
             EXPECT_EQ(t.EMV, QStringLiteral("000201"));
         }},
        {"flat detail, certificate way", true, true, TOperacao::tpConsultaDetalhe,
         "/boleto-hibrido/cobranca-consulta-titulo/v1/consultar",
         json(200, R"({"codStatus":13,"nomeSacado":"MARIA","cepSacado":"90000","cepcSacado":"000",)"
                   R"("dtPagto":"05.03.2024","valorMoedaBol":15050,"vlrPagto":150.5,"valDesc2":125,)"
                   R"("dataDesc2":"00.00.0000","codBarras":")" +
                       barras + R"("})"),
         [](const TRUVeBoletoRetornoWS& r) {
             const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
             EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("PAGO NO DIA"));
             EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("13"));
             EXPECT_EQ(t.Sacado.CEP, QStringLiteral("90000000"));
             EXPECT_EQ(t.DataBaixa, QDate(2024, 3, 5));
             EXPECT_EQ(t.DataCredito, QDate(2024, 3, 5));
             EXPECT_EQ(t.ValorDocumento, Currency(150.5));
             EXPECT_EQ(t.ValorPago, Currency(150.5));
             EXPECT_EQ(t.ValorDesconto2, Currency(1.25));
             EXPECT_FALSE(t.DataDesconto2.isValid());
             EXPECT_EQ(t.CodBarras, kBarras44);
         }},
        {"flat detail, a fraction of a centavo and a negative payment", true, true,
         TOperacao::tpConsultaDetalhe, "/boleto-hibrido/cobranca-consulta-titulo/v1/consultar",
         json(200, R"({"codStatus":13,"valorMoedaBol":15050.5,"vlrPagto":-150.5,"codBarras":")" + barras +
                       R"("})"),
         [](const TRUVeBoletoRetornoWS& r) {
             const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
             EXPECT_EQ(t.ValorDocumento, Currency());
             EXPECT_EQ(t.ValorPago, Currency(-150.5)); // as sent, beside its rejection
             QStringList campos;
             for (int i = 0; i < r.ListaRejeicao().Count(); ++i)
                 campos << r.ListaRejeicao()[i]->Campo;
             EXPECT_TRUE(campos.contains(QStringLiteral("valorMoedaBol"))) << campos.join(u',').toStdString();
             EXPECT_TRUE(campos.contains(QStringLiteral("vlrPagto"))) << campos.join(u',').toStdString();
         }},
        {"nested detail, JWT way, write-off 61", false, false, TOperacao::tpConsultaDetalhe,
         "/v1/boleto/titulo-consultar",
         json(200,
              R"({"codBarras":")" + barras +
                  R"(","titulo":{"codStatus":1,"sacado":{"nome":"MARIA","cep":"90000","cepc":"000"},)"
                  R"("dtPagto":"2024-03-05","valMoeda":15050,"baixa":{"codigo":61,"data":"2024-03-06"}}})"),
         [](const TRUVeBoletoRetornoWS& r) {
             const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
             EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("PAGO"));
             EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("61"));
             EXPECT_EQ(t.DataBaixa, QDate(2024, 3, 6));
             EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("MARIA"));
             EXPECT_EQ(t.CodBarras, kBarras44);
         }},
        {"write-off 50 keeps the status", false, false, TOperacao::tpConsultaDetalhe,
         "/v1/boleto/titulo-consultar",
         json(200, R"({"titulo":{"codStatus":2,"dtPagto":"2024-03-05","baixa":{"codigo":50}}})"),
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_EQ(r.DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("COM PAGAMENTO VINCULADO"));
             EXPECT_EQ(r.DadosRet.TituloRet.DataBaixa, QDate(2024, 3, 5));
         }},
        {"write-off 65 is unknown", false, false, TOperacao::tpConsultaDetalhe, "/v1/boleto/titulo-consultar",
         json(200, R"({"titulo":{"codStatus":65,"baixa":{"codigo":65}}})"),
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_EQ(r.DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("CÓDIGO DESCONHECIDO"));
         }},
        {"400 with empty details", true, false, TOperacao::tpInclui, "/boleto/cobranca-registro/v1/cobranca",
         json(400, R"({"code":"CBTT0001","message":"Titulo ja cadastrado","details":[]})"),
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_EQ(mensagens(r), QStringLiteral("CBTT0001|Titulo ja cadastrado"));
         }},
        {"400 with details", true, false, TOperacao::tpInclui, "/boleto/cobranca-registro/v1/cobranca",
         json(400, R"({"code":"X","details":[{"name":"nuCliente","value":"obrigatorio"},)"
                   R"({"name":"dtVencimentoTitulo","value":"invalida"}]})"),
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_EQ(mensagens(r), QStringLiteral("nuCliente|obrigatorio\ndtVencimentoTitulo|invalida"));
         }},
        {"a date that is none", true, true, TOperacao::tpConsultaDetalhe,
         "/boleto-hibrido/cobranca-consulta-titulo/v1/consultar",
         json(200, R"({"codStatus":1,"dtPagto":"31.02.2024"})"),
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_TRUE(mensagens(r).contains(QStringLiteral("\"31.02.2024\" em \"dtPagto\"")))
                 << mensagens(r).toStdString();
         }},
    };
    for (const Caso& c : casos) {
        c.certificado ? certificado() : jwt();
        pix(c.comPix);
        operacao(c.op);
        recomecar();
        tituloBradesco();
        sim->responder(QString::fromLatin1(c.caminho), c.resposta);
        boleto.Enviar();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(servicos().size(), 1u);
        c.conferir(retorno());
    }
}

TEST_F(BradescoApiTest, ListAnswersTitlesPagesAndCreditForms) {
    pix();
    operacao(TOperacao::tpConsulta);
    tituloBradesco();
    const QString caminho = QStringLiteral("/boleto-hibrido/cobranca-lista/v1/listar");
    sim->responder(
        caminho,
        json(200, R"({"indMaisPagina":"S","titulos":[{"nossoNumero":"1","seuNumero":"NF 10",)"
                  R"("dataVencimento":"31.12.2026","valorTitulo":15050,"valorPagamento":15050,)"
                  R"("dataPagamento":"30.12.2026","codigoFormaCredito":3,"descricaoOrigemPagamento":"PIX"},)"
                  R"({"nossoNumero":"2","valorTitulo":990,"valorPagamento":0,"dataPagamento":"",)"
                  R"("codigoFormaCredito":11}]})"));
    EXPECT_TRUE(boleto.Enviar());
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 2);
    const TRUVeBoletoRetornoWS& a = *boleto.ListaConsultaRetornoWeb()[0];
    const TRUVeBoletoRetornoWS& b = *boleto.ListaConsultaRetornoWeb()[1];
    EXPECT_TRUE(a.indicadorContinuidade);
    EXPECT_TRUE(b.indicadorContinuidade);
    EXPECT_EQ(a.DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("DISP MEIO ELETRONICO - PIX"));
    EXPECT_EQ(a.DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("3"));
    EXPECT_EQ(a.DadosRet.TituloRet.DataBaixa, QDate(2026, 12, 30));
    EXPECT_EQ(a.DadosRet.TituloRet.ValorPago, Currency(150.5));
    EXPECT_EQ(b.DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("CÓDIGO INVÁLIDO - "));
    EXPECT_EQ(b.DadosRet.TituloRet.ValorDocumento, Currency(9.9));
    EXPECT_FALSE(b.DadosRet.TituloRet.DataBaixa.isValid());

    boleto.ListaConsultaRetornoWeb().Clear();
    sim->reiniciar();
    sim->responder(
        caminho, json(404, R"({"codigo":"LST404","parametro":"dataPagamentoDe","mensagem":"Sem titulos"})"));
    boleto.Enviar();
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
    const TRUVeBoletoRejeicao& j = *boleto.ListaConsultaRetornoWeb()[0]->ListaRejeicao()[0];
    EXPECT_EQ(j.Codigo, QStringLiteral("LST404"));
    EXPECT_EQ(j.Versao, QStringLiteral("dataPagamentoDe"));
    EXPECT_EQ(j.Mensagem, QStringLiteral("Sem titulos"));
}

TEST_F(BradescoApiTest, HostileAnswersRegisterNothing) {
    const QString caminho = QStringLiteral("/boleto/cobranca-registro/v1/cobranca");
    const std::string barras = barrasITF(kBarras44).toStdString();
    const std::string registrado = R"({"ctitloCobrCdent":"00000000001","codBarras10":")" + barras +
                                   R"(","linhaDig10":"23790900000000000106056789012321100000000015050"})";
    // The shared title set-up carries no wallet Bradesco reads; the paths do not depend on it.
    conferirHostis(
        caminho,
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(200, registrado.substr(0, 50)), "incompleta"},
            {"another title", json(200, trocar(registrado, {{"00000000001", "00000009999"}})), "9999"},
            {"no digitable line", json(200, trocar(registrado, {{"linhaDig10", "outro"}})),
             "linha digitável"},
            {"a bar pattern that is none", json(200, trocar(registrado, {{barras, "NNXWN"}})), "NNXWN"},
        });
}

} // namespace
} // namespace talvex::test
