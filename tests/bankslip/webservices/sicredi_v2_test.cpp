/*
 * Runs registrations, changes, write-offs and queries of the Sicredi V2 service against a
 * simulated bank and compares the requests and the parsed results. SetUp() gives the component and
 * the simulator matching credentials and finds the title's number. enviarV2() resets, prepares one
 * title, scripts the answer at the path where the operation should land, and sends. unica() then
 * yields the one request under the service's base path, which leaves the token request out because
 * that goes elsewhere. Refusals, the list query and answers that must not register a title have
 * their own tests.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"
#include "bankslip/webservices/boleto_w_sicredi_v2.h"
#include "rotas_c6_inter_sicredi.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kBaseSicrediV2 = QStringLiteral("/sb/cobranca/boleto/v1");

class SicrediV2Test : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobSicred, QStringLiteral("TBoletoW_Sicredi_APIV2"));
        boleto.Configuracoes().WebService.VersaoDF = QStringLiteral("V2");
        TRUVeCedente* c = boleto.Cedente();
        c->SetAgencia(QStringLiteral("0100"));
        c->AgenciaDigito = QStringLiteral("02");
        c->CodigoCedente = QStringLiteral("12345");
        c->CedenteWS().SetKeyUser(QStringLiteral("chave-api-1"));
        c->CedenteWS().SetScope(QStringLiteral("cobranca"));
        // The key, scope, branch and agency repeat those set on the beneficiary above and have to
        // stay equal to them. The password holds & and =, which lets the token test see them
        // arrive percent-encoded.
        simularSicrediV2(*sim, "cliente-1", "segredo&cliente=XYZ", "cobranca", "chave-api-1", "02", "0100");
        // The ECOMM function also gives the V2 number. It is production code, so these tests prove
        // that the number is used in the right places, not how it is calculated.
        kNumero = bankslip::ws::NossoNumeroSicrediECOMM(&boleto, tituloSicredi()).toStdString();
        boleto.ListadeBoletos().Clear();
    }
    TRUVeTitulo* tituloSicredi() {
        TRUVeTitulo* t = titulo(QStringLiteral("1"));
        t->SetCarteira(QStringLiteral("1"));
        t->SeuNumero = QStringLiteral("S1");
        return t;
    }
    // An empty caminho means /boletos, the path of registration and of the detail query, whose
    // parameters do not count for the match. Changes and write-offs pass their full path, number
    // included. The preparation f runs after the reset and before the send, so it acts on the
    // title that goes out.
    TRUVeBoletoRetornoWS& enviarV2(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                   const BancoResposta& resposta, const QString& caminho = QString()) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloSicredi());
        sim->responder(caminho.isEmpty() ? kBaseSicrediV2 + QStringLiteral("/boletos") : caminho, resposta);
        boleto.Enviar();
        return retorno();
    }
    // This method hides the one of the base class, so the base call needs its qualifier; without
    // it the compiler would find this version, which takes no argument.
    BancoRequisicao unica() { return BancoApiTest::unica(kBaseSicrediV2.toStdString()); }
    std::string registrado() const {
        return R"({"codigoBarras":"7489","linhaDigitavel":"74891","nossoNumero":")" + kNumero +
               R"(","txid":"tx","qrCode":"0002pix"})";
    }
    std::string kNumero;
};

TEST_F(SicrediV2Test, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const std::string valor = R"("valor":150.5,)";
    // Optional discount and interest pairs stand right after valor, so this replaces that pair by
    // itself plus s. The text in s must end with a comma, because pagador follows.
    auto depois = [&](const std::string& s) {
        return std::vector<std::pair<std::string, std::string>>{{valor, valor + s}};
    };
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"discounts: one dated 2000-01-01 is not set",
         [](TRUVeTitulo* t) {
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto = Currency(5);
             // A date of 2000-01-01 counts as no date, so slot 1 is dropped though its value is 5.
             // Slot 2 keeps its number in the pair names and does not move up; tipoDesconto is
             // still sent for it.
             t->DataDesconto = QDate(2000, 1, 1);
             t->ValorDesconto2 = Currency(2);
             t->DataDesconto2 = QDate(2026, 12, 20);
         },
         depois(R"("tipoDesconto":"PERCENTUAL","valorDesconto2":2,"dataDesconto2":"2026-12-20",)")},
        {"early-payment discount instead of the slots",
         [](TRUVeTitulo* t) {
             t->ValorDesconto = Currency(5);
             t->DataDesconto = QDate(2026, 12, 20);
             // With an early-payment discount the dated slot is left out whole, though its value
             // and date are set.
             t->ValorDescontoAntDia = Currency(0.1);
         },
         depois(R"("descontoAtencipado":0.1,)")},
        {"percent interest for B",
         [](TRUVeTitulo* t) {
             // Code B gives PERCENTUAL, but the value decides whether interest is sent: the next
             // case has the same code and no value, and its body stays the plain one.
             t->SetCodigoMora(QStringLiteral("B"));
             t->ValorMoraJuros = 2;
         },
         depois(R"("tipoJuros":"PERCENTUAL","juros":2,)")},
        {"interest 0 sends none", [](TRUVeTitulo* t) { t->SetCodigoMora(QStringLiteral("B")); }, {}},
        {"street of 45 characters",
         [](TRUVeTitulo* t) {
             // The address is held to 40 characters and the street gives way, not the number: 36
             // of the 45 letters plus the four characters of ",123".
             t->Sacado().Logradouro = QString(45, QLatin1Char('R'));
             t->Sacado().Numero = QStringLiteral("123");
         },
         {{R"("endereco":"Rua A,10")", R"("endereco":")" + std::string(36, 'R') + R"(,123")"}}},
        {"six messages, seven informative lines",
         [](TRUVeTitulo* t) {
             // Messages are trimmed and the first four of six are sent; of the informative lines,
             // the first five of seven. When a title has none, both arrays are absent, as in the
             // plain body.
             t->Mensagem = {QStringLiteral(" m1 "), QStringLiteral("m2"), QStringLiteral("m3"),
                            QStringLiteral("m4"),   QStringLiteral("m5"), QStringLiteral("m6")};
             t->Informativo = {QStringLiteral("i1"), QStringLiteral("i2"), QStringLiteral("i3"),
                               QStringLiteral("i4"), QStringLiteral("i5"), QStringLiteral("i6"),
                               QStringLiteral("i7")};
         },
         {{R"("uf":"RS","cep":"90000000"})",
           R"("uf":"RS","cep":"90000000"},"mensagens":["m1","m2","m3","m4"],)"
           R"("informativos":["i1","i2","i3","i4","i5"])"}}},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarV2(TOperacao::tpInclui, c.preparar, json(201, registrado()));
        EXPECT_EQ(r.ListaRejeicao().Count(), 0) << c.nome << mensagens(r).toStdString();
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.erro, "") << c.nome;
        EXPECT_EQ(q.header("Authorization"), "Bearer tok-sicredi");
        EXPECT_EQ(q.header("Content-Type"), "application/json; charset=utf-8");
        const std::string esperado =
            R"({"tipoCobranca":"NORMAL","codigoBeneficiario":"12345","especieDocumento":"DUPLICATA_MERCANTIL_INDICACAO",)"
            R"("nossoNumero":")" +
            kNumero +
            R"(","seuNumero":"S1","dataVencimento":"2026-12-31","valor":150.5,)"
            R"("pagador":{"tipoPessoa":"PESSOA_FISICA","documento":"12345678909","nome":"Maria Silva",)"
            R"("endereco":"Rua A,10","cidade":"Porto Alegre","uf":"RS","cep":"90000000"}})";
        EXPECT_EQ(q.body, trocar(esperado, c.trocas)) << c.nome;
    }
    const TRUVeBoletoTituloRet& t = retorno().DadosRet.TituloRet;
    EXPECT_EQ(t.LinhaDig, QStringLiteral("74891"));
    EXPECT_EQ(t.EMV, QStringLiteral("0002pix"));
}

TEST_F(SicrediV2Test, ChangesGoToTheirSubResources) {
    using O = TRUVeTipoOcorrencia;
    using C = TRUVeComplementoOcorrenciaOutrosDados;
    struct Caso {
        const char* nome;
        O ocorrencia;
        C complemento;
        const char* sufixo;
        const char* corpo;
    };
    // The first two cases carry TCompDesconto too, yet do not go to /desconto: the complement
    // picks the sub-resource when the occurrence is toRemessaAlterarOutrosDados.
    const Caso casos[] = {
        {"abatement", O::toRemessaConcederAbatimento, C::TCompDesconto, "/conceder-abatimento",
         R"({"valorAbatimento":3})"},
        {"due date", O::toRemessaAlterarVencimento, C::TCompDesconto, "/data-vencimento",
         R"({"dataVencimento":"2026-12-31"})"},
        {"discount", O::toRemessaAlterarOutrosDados, C::TCompDesconto, "/desconto",
         R"({"valorDesconto1":5})"},
        {"interest", O::toRemessaAlterarOutrosDados, C::TCompJurosDia, "/juros",
         R"({"valorOuPercentual":0.2})"},
        {"discount dates", O::toRemessaAlterarOutrosDados, C::TCompDataLimiteDesconto, "/data-desconto",
         R"({"data1":"2026-12-20"})"},
    };
    for (const Caso& c : casos) {
        enviarV2(
            TOperacao::tpAltera,
            [&](TRUVeTitulo* t) {
                t->OcorrenciaOriginal.Tipo = c.ocorrencia;
                t->OcorrenciaOriginal.ComplementoOutrosDados = c.complemento;
                // All these values are set in every case, so the body proves that a change sends
                // just the data of its own sub-resource: the abatement sends 3 and leaves out the
                // discount of 5.
                t->ValorAbatimento = Currency(3);
                t->ValorDesconto = Currency(5);
                t->DataDesconto = QDate(2026, 12, 20);
                t->ValorMoraJuros = 0.2;
            },
            json(200, R"({"nossoNumero":")" + kNumero + R"(","dataMovimento":"2026-12-02"})"),
            kBaseSicrediV2 + QStringLiteral("/boletos/") + QString::fromStdString(kNumero) +
                QString::fromLatin1(c.sufixo));
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, "PATCH") << c.nome;
        EXPECT_EQ(q.target, kBaseSicrediV2.toStdString() + "/boletos/" + kNumero + c.sufixo) << c.nome;
        EXPECT_EQ(q.header("codigoBeneficiario"), "12345") << c.nome;
        EXPECT_EQ(q.body, c.corpo) << c.nome;
        EXPECT_EQ(retorno().DadosRet.TituloRet.DataMovimento, QDate(2026, 12, 2)) << c.nome;
    }

    struct Recusa {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* mensagem;
    };
    // These fail before a request reaches the service. A discount change needs at least one filled
    // slot, by value or by date, and a complement or occurrence without a sub-resource is refused
    // by a message that names it.
    const Recusa recusas[] = {
        {"discount without slots",
         [](TRUVeTitulo* t) {
             t->OcorrenciaOriginal.Tipo = O::toRemessaAlterarOutrosDados;
             t->OcorrenciaOriginal.ComplementoOutrosDados = C::TCompDesconto;
         },
         "ao menos um dos campo de desconto"},
        {"discount dates without slots",
         [](TRUVeTitulo* t) {
             t->OcorrenciaOriginal.Tipo = O::toRemessaAlterarOutrosDados;
             t->OcorrenciaOriginal.ComplementoOutrosDados = C::TCompDataLimiteDesconto;
         },
         "ao menos um dos campo de data desconto"},
        {"other complement",
         [](TRUVeTitulo* t) {
             t->OcorrenciaOriginal.Tipo = O::toRemessaAlterarOutrosDados;
             t->OcorrenciaOriginal.ComplementoOutrosDados = C::TCompCarteiraCobranca;
         },
         "ocorrência 31 - Complemento - 5"},
        {"other occurrence", [](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = O::toRemessaProtestar; },
         "RequisicaoAltera/Operação/tpAltera para ocorrência"},
        {"branch of one character",
         [this](TRUVeTitulo*) { boleto.Cedente()->AgenciaDigito = QStringLiteral("2"); },
         "Agência necessidade de dois digitos!"},
    };
    for (const Recusa& c : recusas) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpAltera;
        c.preparar(tituloSicredi());
        const QString falha = falhaEnvio();
        EXPECT_TRUE(falha.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << falha.toStdString();
        EXPECT_TRUE(sim->requisicoes(kBaseSicrediV2.toStdString()).empty()) << c.nome;
        // The branch case changes the beneficiary, which the cases share, so its two digits are
        // put back before the next one.
        boleto.Cedente()->AgenciaDigito = QStringLiteral("02");
    }
}

TEST(SicrediV2Correspondente, NineCharactersOnly) {
    // Of nine characters the first three are dropped, then the leading zeros, and without completo
    // the last one too: 261000425 gives 000425, then 425, then 42. Numbers of 8 or 10 characters
    // give an empty string.
    const std::tuple<const char*, bool, const char*> casos[] = {
        {"261000425", false, "42"}, {"261000425", true, "425"}, {"261234567", false, "23456"},
        {"26100042", false, ""},    {"2610004250", false, ""},
    };
    for (const auto& [numero, completo, esperado] : casos)
        EXPECT_EQ(bankslip::ws::CorrespondenteSicrediV2(QString::fromLatin1(numero), completo),
                  QString::fromLatin1(esperado))
            << numero << completo;
}

TEST_F(SicrediV2Test, DetailWriteOffAndRefusals) {
    // The situation is in lower case and must still be recognised. There are two discounts, 4 with
    // a deadline and 5 in the settlement: the amount is taken from the settlement and the deadline
    // from the offer, so the two fields of the title have different sources.
    const std::string detalhe =
        R"({"codigoBarras":"7489","linhaDigitavel":"74891","nossoNumero":"261000425","situacao":"liquidado",)"
        R"("dataVencimento":"2026-12-31","valorNominal":150.5,"descontos":[{"valorDesconto":4,"dataLimite":"2026-12-20"}],)"
        R"("dadosLiquidacao":{"valor":150.5,"data":"2026-12-30T14:05:00","desconto":5},"pagador":{"nome":"MARIA"}})";
    const TRUVeBoletoTituloRet& t = enviarV2(
                                        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, detalhe))
                                        .DadosRet.TituloRet;
    EXPECT_EQ(unica().target,
              kBaseSicrediV2.toStdString() + "/boletos?codigoBeneficiario=12345&nossoNumero=" + kNumero);
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("6"));
    EXPECT_EQ(t.ValorPago, Currency(150.5));
    EXPECT_EQ(t.DataBaixa, QDate(2026, 12, 30));
    EXPECT_EQ(t.HoraBaixa, QStringLiteral("14:05:00"));
    // The discount given at settlement over the one offered.
    EXPECT_EQ(t.ValorDesconto, Currency(5));
    EXPECT_EQ(t.DataDesconto, QDate(2026, 12, 20));
    EXPECT_EQ(t.NossoNumeroCorrespondente, QStringLiteral("42"));

    // A refused detail fills no barcode or line.
    const TRUVeBoletoRetornoWS& r = enviarV2(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {},
        json(
            400,
            R"({"status":"400","error":"Bad Request","message":"nossoNumero inválido","codigoBarras":"7489",)"
            R"("linhaDigitavel":"74891","erros":[{"status":"400","message":"campo x"}]})"));
    EXPECT_EQ(mensagens(r), QStringLiteral("400|nossoNumero inválido\n400|campo x"));
    EXPECT_TRUE(r.DadosRet.TituloRet.LinhaDig.isEmpty());

    // Status 202 counts as accepted. transactionId is kept as the boleto's identifier, and
    // DataBaixa is the day of dataMovimento without its time.
    const TRUVeBoletoRetornoWS& b = enviarV2(
        TOperacao::tpBaixa, [](TRUVeTitulo*) {},
        json(202, R"({"statusComando":"MOVIMENTO_ENVIADO","transactionId":"t-9","tipoMensagem":"SUCESSO",)"
                  R"("nossoNumero":"261000425","dataMovimento":"2026-12-02T08:00:00"})"),
        kBaseSicrediV2 + QStringLiteral("/boletos/") + QString::fromStdString(kNumero) +
            QStringLiteral("/baixa"));
    EXPECT_EQ(unica().body, "{}");
    EXPECT_EQ(b.DadosRet.IDBoleto.IDBoleto, QStringLiteral("t-9"));
    EXPECT_EQ(b.DadosRet.TituloRet.DataBaixa, QDate(2026, 12, 2));

    struct Vazia {
        int status;
        const char* mensagem;
    };
    for (const Vazia& v : {Vazia{404, "404|NÃO ENCONTRADO"}, Vazia{503, "503|SERVIÇO INDISPONÍVEL"}}) {
        const TRUVeBoletoRetornoWS& e =
            enviarV2(TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, {v.status, "application/json", ""});
        EXPECT_TRUE(mensagens(e).startsWith(QString::fromUtf8(v.mensagem))) << mensagens(e).toStdString();
    }
    EXPECT_EQ(retorno().ListaRejeicao()[0]->Versao, QStringLiteral("ERRO INTERNO SICREDI"));
}

TEST_F(SicrediV2Test, SettledListPageByPage) {
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.Operacao = TOperacao::tpConsulta;
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral(" Informar somente situação baixados. ")));

    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    // The query covers one day, taken from DataInicio, so no final date is set. indiceContinuidade
    // goes out as pagina, and one Enviar() fetches one page; hasNext comes back as
    // indicadorContinuidade, which tells the caller that page 3 can be asked for.
    ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 2);
    ws.Filtro.indiceContinuidade = 2;
    sim->responder(kBaseSicrediV2 + QStringLiteral("/boletos/liquidados/dia"),
                   json(200, R"({"hasNext":true,"items":[{"nossoNumero":"261000425","valorLiquidado":150.5,)"
                             R"("tipoLiquidacao":"pix","dataPagamento":"2026-12-02T09:10:11"},)"
                             R"({"nossoNumero":"261000426","tipoLiquidacao":"COMPE"}]})"));
    EXPECT_TRUE(boleto.Enviar());
    const BancoRequisicao q = unica();
    EXPECT_EQ(q.target, kBaseSicrediV2.toStdString() +
                            "/boletos/liquidados/dia?codigoBeneficiario=12345&dia=02/12/2026&pagina=2");
    EXPECT_EQ(q.header("Content-Type"), "application/x-www-form-urlencoded");
    TListaRUVeBoletoRetornoWS& l = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(l[0]->indicadorContinuidade);
    // The lower-case pix is recognised and gives PX. COMPE gives 06 with a leading zero, whereas
    // the detail query has 6 for a settled title, so the two codes do not compare as equal.
    EXPECT_EQ(l[0]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("PX"));
    EXPECT_EQ(l[0]->DadosRet.TituloRet.HoraBaixa, QStringLiteral("09:10:11"));
    EXPECT_EQ(l[1]->DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("Liquidado via compesacao"));
    EXPECT_EQ(l[1]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("06"));
}

TEST_F(SicrediV2Test, PasswordGrantWithoutBasicKeptOutOfTheLog) {
    enviarV2(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(201, registrado()));
    const BancoRequisicao t = sim->requisicoes("/sb/auth/openapi/token").at(0);
    EXPECT_EQ(t.erro, "");
    // Unencoded, the & and = in the password would end it early and start a further form field.
    EXPECT_EQ(t.body,
              "username=cliente-1&password=segredo%26cliente%3DXYZ&scope=cobranca&grant_type=password");
    const QString log = lerLog();
    // Finding the grant type shows that the token request was logged; without this, the three
    // absences below would also hold for an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("grant_type=password")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
    EXPECT_FALSE(log.contains(QStringLiteral("chave-api-1")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-sicredi")));
}

TEST_F(SicrediV2Test, HostileAnswersRegisterNothing) {
    // A complete and correct answer that takes 2500 ms against a limit of 1000 ms. The title may
    // be registered at the bank, but nothing is stored, and the message asks for a query before
    // sending again.
    BancoResposta lenta = json(201, registrado());
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        const char* motivo;
    };
    // Apart from the HTML page and the late answer, the cases damage registrado() in one place.
    // Its first 30 characters end inside the name linhaDigitavel, after a complete barcode, and
    // that barcode must not be kept either.
    const std::vector<Caso> casos = {
        {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
        {"truncated json", json(201, registrado().substr(0, 30)), "incompleta"},
        {"time-out after sending", lenta, "consulte antes de reenviar"},
        {"another title", json(201, trocar(registrado(), {{kNumero, "999999999"}})), "999999999"},
        {"no line", json(201, trocar(registrado(), {{R"("linhaDigitavel":"74891",)", ""}})),
         "linha digitável"},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarV2(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, c.resposta);
        EXPECT_TRUE(r.DadosRet.TituloRet.CodBarras.isEmpty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.LinhaDig.isEmpty()) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << mensagens(r).toStdString();
    }
}

} // namespace
} // namespace talvex::test
