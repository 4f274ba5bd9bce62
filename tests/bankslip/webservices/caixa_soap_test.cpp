/*
 * Drives the bank-slip SOAP client against a simulated bus and checks both the XML it sends and
 * the fields it reads back. `saida` wraps canned answers, which `incluido` and `consultado` fill
 * for registration and query. The fixture's `rota` tells the simulator which message layout to
 * expect, and `enviar` sets the operation, registers that layout, queues the answer, sends, and
 * returns the request body. Tests then pick elements out of that body with `campoCaixa` or inspect
 * the title's `RetornoWeb`. The slip, simulator and settings text are shared through the base
 * fixture, so a test that calls `Enviar` directly must set the operation and route itself when it
 * departs from registration.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/webservices/boleto_w_caixa.h"
#include "soap_test_support.h"

#include <QProcess>
#include <functional>

namespace talvex::test {
namespace {

// Registration, alteration and write-off share this path; only the detailed query uses the other.
// The path used to register a route must also be the one used to queue the answer and look up the
// request.
const QString kManutencao = QStringLiteral("/sibar/ManutencaoCobrancaBancaria/Boleto/Externo");
const QString kConsulta = QStringLiteral("/sibar/ConsultaCobrancaBancaria/Boleto");
// Digits only, because it is appended as it stands to the end of every expected hash text.
const char* const kCnpj = "06157250000116";

// SHA-256 in Base64 by the openssl program, apart from the code under test.
QString opensslDigest(const QString& texto) {
    // The pipe needs a shell, so `sh` and `openssl` must both be on the PATH. If either is missing
    // the result is an empty string, not a skipped test.
    QProcess p;
    p.start(QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("openssl dgst -sha256 -binary | openssl base64")});
    // One byte per character; the hash texts hold only digits, so Latin-1 and UTF-8 would give the
    // same digest.
    p.write(texto.toLatin1());
    // Signals end of input. Without it openssl keeps waiting for more data and the wait below runs
    // to its 10-second limit.
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// Returns the text of the first element called `nome` at or after `de`. Only a bare opening tag
// matches, so a prefixed name, one with attributes or a self-closed one counts as missing. In
// `<VALOR>100.50</VALOR>` the tag starts at 0 and is 7 long, the closing tag is at 13, so 13 - 0 -
// 7 = 6 characters are taken.
std::string campoCaixa(const std::string& corpo, const std::string& nome, size_t de = 0) {
    const std::string ini = "<" + nome + ">", fim = "</" + nome + ">";
    const size_t a = corpo.find(ini, de);
    // A visible marker keeps a missing element apart from one that is present but empty, which
    // gives "".
    if (a == std::string::npos)
        return "<ausente>";
    return corpo.substr(a + ini.size(), corpo.find(fim, a) - a - ini.size());
}

// Builds a successful answer in which only the operation, namespace, prefix and content of DADOS
// vary. The defaults suit registration; a query must replace all three together, since the prefix
// is declared with the namespace passed here.
std::string saida(const std::string& dados, const std::string& operacao = "INCLUI_BOLETO",
                  const std::string& ns = kNsCaixaManutencao,
                  const std::string& prefixo = "manutencaocobrancabancaria") {
    // COD_RETORNO and ORIGEM_RETORNO occur twice with different values: 00 at the service level
    // and 0 inside CONTROLE_NEGOCIAL. A reader that searches by name alone could take the wrong
    // one. The process number 77, NSU 555 and the timestamp are asserted by tests, so change them
    // together.
    return envelope(
        "<" + prefixo + ":SERVICO_SAIDA xmlns:" + prefixo + "=\"" + ns + "\" xmlns:sibar_base=\"" +
        kNsCaixaSib +
        "\"><sibar_base:HEADER><VERSAO>3.0</VERSAO><AUTENTICACAO>x</AUTENTICACAO><USUARIO_SERVICO>"
        "SGCBS02P</USUARIO_SERVICO><OPERACAO>" +
        operacao +
        "</OPERACAO><INDICE>0</INDICE><SISTEMA_ORIGEM>SIGCB</SISTEMA_ORIGEM><UNIDADE>0012</UNIDADE>"
        "<DATA_HORA>20250305090807</DATA_HORA><ID_PROCESSO>77</ID_PROCESSO></sibar_base:HEADER>"
        "<COD_RETORNO>00</COD_RETORNO><ORIGEM_RETORNO>MANUTENCAO_COBRANCA_BANCARIA</ORIGEM_RETORNO>"
        "<MSG_RETORNO/><DADOS><CONTROLE_NEGOCIAL><ORIGEM_RETORNO>SIGCB</ORIGEM_RETORNO><COD_RETORNO>0"
        "</COD_RETORNO><NSU>555</NSU><MENSAGENS><RETORNO>(0) OPERACAO EFETUADA</RETORNO></MENSAGENS>"
        "</CONTROLE_NEGOCIAL>" +
        dados + "</DADOS></" + prefixo + ":SERVICO_SAIDA>");
}

// The caller chooses the number the bank echoes, so a test can send back the title's own number or
// a different one.
std::string incluido(const std::string& nossoNumero) {
    // QRCODE is present in each of these answers, even when the slip asked for no PIX; that lets a
    // test prove it is then ignored.
    return saida(
        "<INCLUI_BOLETO><CODIGO_BARRAS>10491100000010050123456140000000000001234</CODIGO_BARRAS>"
        "<LINHA_DIGITAVEL>10491234561400000000000012344110000010050</LINHA_DIGITAVEL><NOSSO_NUMERO>" +
        nossoNumero +
        "</NOSSO_NUMERO><URL>https://boleto.caixa.teste/abc</URL><QRCODE>00020101021226990014br.gov."
        "bcb.pix</QRCODE></INCLUI_BOLETO>");
}

// A query answer with every group of the title.
std::string consultado(const std::string& situacao, const std::string& vencimento = "2024-03-05") {
    // `vencimento` is inserted unchecked so that a test can pass an impossible date. Several
    // groups hold deliberate choices: the payer has an empty NOME beside a filled RAZAO_SOCIAL,
    // the payer has a CNPJ but the guarantor a CPF, and the fine has VALOR 0 with a non-zero
    // PERCENTUAL.
    return saida(
        "<CONSULTA_BOLETO><TITULO><NUMERO_DOCUMENTO>00000000123</NUMERO_DOCUMENTO><DATA_VENCIMENTO>" +
            vencimento +
            "</DATA_VENCIMENTO><VALOR>100.50</VALOR><TIPO_ESPECIE>02</TIPO_ESPECIE><FLAG_ACEITE>S"
            "</FLAG_ACEITE><DATA_EMISSAO>2024-02-01</DATA_EMISSAO><JUROS_MORA><TIPO>TAXA_MENSAL</TIPO>"
            "<DATA>2024-03-06</DATA><PERCENTUAL>2.00000</PERCENTUAL></JUROS_MORA><VALOR_ABATIMENTO>1.00"
            "</VALOR_ABATIMENTO><POS_VENCIMENTO><ACAO>PROTESTAR</ACAO><NUMERO_DIAS>010</NUMERO_DIAS>"
            "</POS_VENCIMENTO><CODIGO_MOEDA>09</CODIGO_MOEDA><PAGADOR><CNPJ>11222333000181</CNPJ><NOME/>"
            "<RAZAO_SOCIAL>CLIENTE PAGADOR LTDA</RAZAO_SOCIAL><ENDERECO><LOGRADOURO>RUA UM</LOGRADOURO>"
            "<BAIRRO>CENTRO</BAIRRO><CIDADE>CURITIBA</CIDADE><UF>PR</UF><CEP>80000000</CEP></ENDERECO>"
            "</PAGADOR><SACADOR_AVALISTA><CPF>12345678909</CPF><NOME>AVALISTA</NOME></SACADOR_AVALISTA>"
            "<MULTA><DATA>2024-03-06</DATA><VALOR>0</VALOR><PERCENTUAL>2.00000</PERCENTUAL></MULTA>"
            "<DESCONTOS><DESCONTO><DATA>2024-03-01</DATA><VALOR>5.00</VALOR></DESCONTO><DESCONTO><DATA>"
            "2024-03-03</DATA><VALOR>2.50</VALOR></DESCONTO></DESCONTOS><VALOR_IOF>0.10</VALOR_IOF>"
            "<IDENTIFICACAO_EMPRESA>SN-1</IDENTIFICACAO_EMPRESA><FICHA_COMPENSACAO><MENSAGENS><MENSAGEM>"
            "NAO RECEBER APOS 30 DIAS</MENSAGEM><MENSAGEM>SEGUNDA LINHA</MENSAGEM></MENSAGENS>"
            "</FICHA_COMPENSACAO><RECIBO_PAGADOR><MENSAGENS><MENSAGEM>INSTRUCAO 1</MENSAGEM><MENSAGEM>"
            "INSTRUCAO 2</MENSAGEM></MENSAGENS></RECIBO_PAGADOR><PAGAMENTO><QUANTIDADE_PERMITIDA>1"
            "</QUANTIDADE_PERMITIDA><TIPO>NAO_ACEITA_VALOR_DIVERGENTE</TIPO><PERCENTUAL_MINIMO>0.00000"
            "</PERCENTUAL_MINIMO><PERCENTUAL_MAXIMO>0.00000</PERCENTUAL_MAXIMO></PAGAMENTO><CODIGO_BARRAS>"
            "10491100000010050123456140000000000001234</CODIGO_BARRAS><LINHA_DIGITAVEL>1049123456140000"
            "0000000012344110000010050</LINHA_DIGITAVEL><URL>https://boleto.caixa.teste/abc</URL><SITUACAO>" +
            situacao +
            "</SITUACAO><VALOR_PAGO>100.50</VALOR_PAGO><DATA_HORA_PAGAMENTO>2024-03-04 10:11:12"
            "</DATA_HORA_PAGAMENTO><QRCODE>00020101021226990014br.gov.bcb.pix</QRCODE></TITULO>"
            "</CONSULTA_BOLETO>",
        "CONSULTA_BOLETO", kNsCaixaConsulta, "consultacobrancabancaria");
}

// The sequence is significant: it is the order of TITULO's children given to the simulator. TIPO
// comes straight after NOSSO_NUMERO, and VALOR comes before the interest, fine and discount
// groups, which lets `campoCaixa` find the title's own value first.
const std::vector<std::string> kTitulo = {"NOSSO_NUMERO",
                                          "TIPO",
                                          "NUMERO_DOCUMENTO",
                                          "DATA_VENCIMENTO",
                                          "VALOR",
                                          "TIPO_ESPECIE",
                                          "FLAG_ACEITE",
                                          "DATA_EMISSAO",
                                          "JUROS_MORA",
                                          "VALOR_ABATIMENTO",
                                          "POS_VENCIMENTO",
                                          "CODIGO_MOEDA",
                                          "PAGADOR",
                                          "SACADOR_AVALISTA",
                                          "MULTA",
                                          "DESCONTOS",
                                          "VALOR_IOF",
                                          "IDENTIFICACAO_EMPRESA",
                                          "FICHA_COMPENSACAO",
                                          "RECIBO_PAGADOR",
                                          "PAGAMENTO"};

// Sets up one beneficiary for this bank and offers the send-and-capture step used by most tests.
// `boleto`, `sim`, `ini` and the title helpers are not declared here; they come from the base
// fixture and its support header.
class CaixaSoapTest : public SoapBancoTest {
protected:
    void SetUp() override {
        // Must run first, since the lines below work on the slip and simulator it prepares.
        SoapBancoTest::SetUp();
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobCaixaEconomica);
        TRUVeCedente* c = boleto.Cedente();
        // Five digits on purpose: the hash text needs it padded to 0012345, while the query sends
        // it as 12345.
        c->CodigoCedente = QStringLiteral("12345");
        c->Convenio = QStringLiteral("12345");
        // Sent as USUARIO_SERVICO; when it is empty the user comes from the settings instead.
        c->CedenteWS().SetClientID(QStringLiteral("SGCBS02P"));
        rota(TOperacao::tpInclui);
    }
    // The bus's service for the operation: its action, namespaces and the order of its groups.
    void rota(TOperacao op) {
        // Pass only the four operations handled here. Any other value would get the
        // CONSULTA_BOLETO action but the maintenance path and namespace.
        const bool consulta = op == TOperacao::tpConsultaDetalhe;
        const std::string acao = op == TOperacao::tpInclui   ? "INCLUI_BOLETO"
                                 : op == TOperacao::tpAltera ? "ALTERA_BOLETO"
                                 : op == TOperacao::tpBaixa  ? "BAIXA_BOLETO"
                                                             : "CONSULTA_BOLETO";
        BancoSoap s{acao,
                    "text/xml",
                    {{"soapenv", kSoapEnv},
                     {"sib", kNsCaixaSib},
                     consulta ? std::pair{std::string("consultacobrancabancaria"), kNsCaixaConsulta}
                              : std::pair{std::string("manutencaocobrancabancaria"), kNsCaixaManutencao}},
                    "",
                    {{"Body", {"SERVICO_ENTRADA"}, {"SERVICO_ENTRADA"}},
                     {"SERVICO_ENTRADA", {"HEADER", "DADOS"}, {"HEADER", "DADOS"}},
                     {"HEADER",
                      {"VERSAO", "AUTENTICACAO", "USUARIO_SERVICO", "OPERACAO", "SISTEMA_ORIGEM", "UNIDADE",
                       "DATA_HORA"},
                      {"VERSAO", "AUTENTICACAO", "USUARIO_SERVICO", "OPERACAO", "SISTEMA_ORIGEM", "UNIDADE",
                       "DATA_HORA"}},
                     {"DADOS", {acao}, {acao}}}};
        // Registration and alteration carry the whole title, whereas write-off and query identify
        // it by beneficiary code and number alone.
        if (op == TOperacao::tpInclui || op == TOperacao::tpAltera)
            s.grupos.push_back({"TITULO", kTitulo, {"NOSSO_NUMERO", "VALOR", "PAGADOR", "PAGAMENTO"}});
        else
            s.grupos.push_back(
                {acao, {"CODIGO_BENEFICIARIO", "NOSSO_NUMERO"}, {"CODIGO_BENEFICIARIO", "NOSSO_NUMERO"}});
        sim->soap(consulta ? kConsulta : kManutencao, s);
    }
    // Sends once and returns the body of the last request, or "" if none arrived, which
    // `campoCaixa` then reports as `<ausente>`. It expects success, so tests of failing sends call
    // `Enviar` themselves.
    std::string enviar(TOperacao op, const std::string& resposta) {
        boleto.Configuracoes().WebService.Operacao = op;
        // Repeated on every send because three operations share one path but expect different
        // groups.
        rota(op);
        // Comes before the answer is queued, and after the route, so the route has to survive the
        // reset.
        sim->reiniciar();
        const QString caminho = op == TOperacao::tpConsultaDetalhe ? kConsulta : kManutencao;
        sim->responder(caminho, xml(resposta));
        // EXPECT rather than ASSERT: a fatal assertion needs a void function, and this one returns
        // the body.
        EXPECT_TRUE(boleto.Enviar());
        const auto r = sim->requisicoes(caminho.toStdString());
        // `back()` on an empty list is undefined behaviour, so this guard must stay ahead of it.
        if (r.empty())
            return std::string();
        // Makes each send also check that the simulator found no error in the request.
        EXPECT_TRUE(r.back().erro.empty()) << r.back().erro;
        return r.back().body;
    }
};

// The text is 7 digits of beneficiary code, 17 of slip number, 8 of due date as DDMMYYYY, 15 of
// value in centavos and 14 of CNPJ, 61 in all. A value of 100.50 becomes 10050 centavos, padded to
// 000000000010050.
TEST_F(CaixaSoapTest, AuthenticationHashOfEachOperation) {
    struct Caso {
        const char* nome;
        TOperacao op;
        std::function<void(TRUVeTitulo&)> preparar;
        QString texto;
    };
    // A write-off sends neither due date nor value, so zeros fill both places: 8 + 15 = 23.
    const QString zeros(23, QLatin1Char('0'));
    // The last case gives 25,000,000 x 100 = 2,500,000,000 centavos, beyond the signed 32-bit
    // limit of 2,147,483,647.
    const Caso casos[] = {
        {"inclusão", TOperacao::tpInclui, [](TRUVeTitulo&) {},
         QStringLiteral("0012345") + "14000000000000123" + "05032024" + "000000000010050" + kCnpj},
        {"alteração", TOperacao::tpAltera, [](TRUVeTitulo&) {},
         QStringLiteral("0012345") + "14000000000000123" + "05032024" + "000000000010050" + kCnpj},
        {"baixa", TOperacao::tpBaixa, [](TRUVeTitulo&) {},
         QStringLiteral("0012345") + "14000000000000123" + zeros + kCnpj},
        // Above the 32-bit count of centavos.
        {"25 milhões", TOperacao::tpInclui, [](TRUVeTitulo& t) { t.SetValorDocumento(Currency(25000000)); },
         QStringLiteral("0012345") + "14000000000000123" + "05032024" + "000002500000000" + kCnpj},
    };
    for (const Caso& c : casos) {
        // Leaves one title in the list, so the request that follows belongs to the current case.
        boleto.ListadeBoletos().Clear();
        TRUVeTitulo* t = titulo(QStringLiteral("123"));
        t->SetVencimento(QDate(2024, 3, 5));
        c.preparar(*t);
        TBoletoWS ws(&boleto);
        TBoletoW_Caixa w(&ws);
        // `TextoHash` is called here outside a send, so the title must be assigned by hand.
        w.FTitulo = t;
        // Set before `TextoHash`, whose result depends on the operation: the write-off case
        // expects zeros for date and value.
        boleto.Configuracoes().WebService.Operacao = c.op;
        EXPECT_EQ(w.TextoHash(), c.texto) << c.nome;
        // The registration answer serves all operations because only the request is examined here.
        const std::string corpo = enviar(c.op, incluido("14000000000000123"));
        EXPECT_EQ(QString::fromStdString(campoCaixa(corpo, "AUTENTICACAO")), opensslDigest(c.texto))
            << c.nome;
        // A 32-byte digest is always 44 characters in Base64. This also catches an empty
        // AUTENTICACAO, which would equal the empty string returned when openssl cannot run.
        EXPECT_EQ(campoCaixa(corpo, "AUTENTICACAO").size(), 44u) << c.nome;
    }
}

TEST_F(CaixaSoapTest, RegistrationMessageAndItsAnswer) {
    TRUVeTitulo* t = titulo(QStringLiteral("123"));
    // Only the first discount is given a type. The second is expected below as a PERCENTUAL with
    // four decimals, 2.5 becoming 2.5000.
    t->ValorDesconto = Currency(5);
    t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
    t->DataDesconto = QDate(2025, 4, 1);
    t->ValorDesconto2 = Currency(2.5);
    t->DataDesconto2 = QDate(2025, 4, 3);
    t->Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois")};
    const std::string corpo = enviar(TOperacao::tpInclui, incluido("14000000000000123"));
    EXPECT_NE(corpo.find("<manutencaocobrancabancaria:SERVICO_ENTRADA xmlns:manutencaocobrancabancaria=\"" +
                         kNsCaixaManutencao + "\" xmlns:sib=\"" + kNsCaixaSib +
                         "\"><sib:HEADER><VERSAO>3.0</VERSAO>"),
              std::string::npos)
        << corpo;
    // The bus's own HEADER travels inside the body, so the envelope must have no SOAP header.
    EXPECT_EQ(corpo.find("<soapenv:Header"), std::string::npos);
    for (const auto& [e, v] :
         std::initializer_list<std::pair<const char*, const char*>>{{"USUARIO_SERVICO", "SGCBS02P"},
                                                                    {"OPERACAO", "INCLUI_BOLETO"},
                                                                    {"SISTEMA_ORIGEM", "SIGCB"},
                                                                    {"UNIDADE", "0012"},
                                                                    {"DATA_HORA", "20250305090807"},
                                                                    {"NOSSO_NUMERO", "14000000000000123"},
                                                                    {"TIPO_ESPECIE", "02"},
                                                                    {"DATA_VENCIMENTO", "2025-04-05"},
                                                                    {"VALOR", "100.50"},
                                                                    {"CODIGO_MOEDA", "9"}})
        EXPECT_EQ(campoCaixa(corpo, e), v) << e;
    // Searching from TITULO and finding the interest's TIPO also shows that a slip without PIX
    // sends no TIPO of its own.
    EXPECT_EQ(campoCaixa(corpo, "TIPO", corpo.find("<TITULO>")),
              "ISENTO"); // the interest's, not the slip's kind
    EXPECT_NE(corpo.find("<DESCONTO><DATA>2025-04-03</DATA><PERCENTUAL>2.5000</PERCENTUAL></DESCONTO>"),
              std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("<MENSAGEM>Linha um</MENSAGEM><MENSAGEM>Linha dois</MENSAGEM>"), std::string::npos);
    const TRUVeBoletoRetornoWS& r = t->RetornoWeb();
    // Taken from the service level, not the 0 inside CONTROLE_NEGOCIAL.
    EXPECT_EQ(r.CodRetorno, QStringLiteral("00"));
    EXPECT_EQ(r.Header.Id_Processo, QStringLiteral("77"));
    EXPECT_EQ(r.Header.Data_Hora, QDateTime(QDate(2025, 3, 5), QTime(9, 8, 7)));
    EXPECT_EQ(r.DadosRet.ControleNegocial.NSU, QStringLiteral("555"));
    EXPECT_EQ(r.DadosRet.ControleNegocial.Retorno, QStringLiteral("(0) OPERACAO EFETUADA"));
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("10491100000010050123456140000000000001234"));
    EXPECT_EQ(r.DadosRet.IDBoleto.URL, QStringLiteral("https://boleto.caixa.teste/abc"));
    EXPECT_TRUE(r.DadosRet.TituloRet.EMV.isEmpty()); // no PIX asked for
}

// The PIX flag changes four things: the layout version goes from 3.0 to 3.2, TIPO becomes HIBRIDO,
// the second discount is left out and the QR code is read from the answer.
TEST_F(CaixaSoapTest, HybridSlipWithPix) {
    boleto.Cedente()->CedenteWS().IndicadorPix = true;
    TRUVeTitulo* t = titulo(QStringLiteral("123"));
    t->ValorDesconto = Currency(5);
    t->DataDesconto = QDate(2025, 4, 1);
    // Filled in so that its absence from the request means it was dropped, not that it was never
    // set.
    t->ValorDesconto2 = Currency(2.5);
    t->DataDesconto2 = QDate(2025, 4, 3);
    const std::string corpo = enviar(TOperacao::tpInclui, incluido("14000000000000123"));
    EXPECT_EQ(campoCaixa(corpo, "VERSAO"), "3.2");
    EXPECT_NE(corpo.find("<NOSSO_NUMERO>14000000000000123</NOSSO_NUMERO><TIPO>HIBRIDO</TIPO>"),
              std::string::npos);
    EXPECT_EQ(corpo.find("2025-04-03"), std::string::npos) << "second discount sent";
    EXPECT_EQ(t->RetornoWeb().DadosRet.TituloRet.EMV, QStringLiteral("00020101021226990014br.gov.bcb.pix"));
}

TEST_F(CaixaSoapTest, QueryOfOneSlipReadsEveryGroup) {
    // Needed for the EMV check at the end.
    boleto.Cedente()->CedenteWS().IndicadorPix = true;
    TRUVeTitulo* t = titulo(QStringLiteral("123"));
    const std::string corpo = enviar(TOperacao::tpConsultaDetalhe, consultado("LIQUIDADO"));
    EXPECT_EQ(campoCaixa(corpo, "VERSAO"), "5.4");
    EXPECT_EQ(campoCaixa(corpo, "OPERACAO"), "CONSULTA_BOLETO");
    EXPECT_NE(corpo.find("<consultacobrancabancaria:SERVICO_ENTRADA xmlns:consultacobrancabancaria=\"" +
                         kNsCaixaConsulta + "\""),
              std::string::npos);
    EXPECT_NE(corpo.find("<CONSULTA_BOLETO><CODIGO_BENEFICIARIO>12345</CODIGO_BENEFICIARIO><NOSSO_NUMERO>"
                         "14000000000000123</NOSSO_NUMERO></CONSULTA_BOLETO>"),
              std::string::npos)
        << corpo;
    const TRUVeBoletoRetornoWS& r = t->RetornoWeb();
    const TRUVeBoletoTituloRet& x = r.DadosRet.TituloRet;
    // For a query the title's SITUACAO takes the place of the general "(0) OPERACAO EFETUADA"
    // message.
    EXPECT_EQ(r.DadosRet.ControleNegocial.Retorno, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(x.CodigoEstadoTituloCobranca, QStringLiteral("06"));
    EXPECT_EQ(x.NumeroDocumento, QStringLiteral("00000000123"));
    EXPECT_EQ(x.Vencimento, QDate(2024, 3, 5));
    EXPECT_EQ(x.ValorDocumento, Currency(100.5));
    EXPECT_EQ(x.Aceite, TRUVeAceiteTitulo::atSim);
    // DATA_EMISSAO fills both the document date and the registration date.
    EXPECT_EQ(x.DataDocumento, QDate(2024, 2, 1));
    EXPECT_EQ(x.DataRegistro, QDate(2024, 2, 1));
    EXPECT_EQ(x.ValorAbatimento, Currency(1));
    EXPECT_EQ(x.ValorIOF, Currency(0.1));
    EXPECT_EQ(x.SeuNumero, QStringLiteral("SN-1"));
    EXPECT_EQ(x.CodigoMoraJuros, TRUVeCodigoJuros::cjTaxaMensal);
    // With a monthly rate this field holds the percentage, 2.00000, not an amount of money.
    EXPECT_EQ(x.ValorMoraJuros, Currency(2));
    EXPECT_EQ(x.DataMoraJuros, QDate(2024, 3, 6));
    EXPECT_EQ(x.CodigoNegativacao, TRUVeCodigoNegativacao::cnProtestarCorrido);
    EXPECT_EQ(x.DiasDeProtesto, 10);
    EXPECT_EQ(x.Sacado.CNPJCPF, QStringLiteral("11222333000181"));
    // NOME is empty in the answer, so the name must come from RAZAO_SOCIAL.
    EXPECT_EQ(x.Sacado.NomeSacado, QStringLiteral("CLIENTE PAGADOR LTDA"));
    EXPECT_EQ(x.Sacado.Cidade, QStringLiteral("CURITIBA"));
    EXPECT_EQ(x.Sacado.CEP, QStringLiteral("80000000"));
    EXPECT_EQ(x.SacadoAvalista.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(x.SacadoAvalista.NomeAvalista, QStringLiteral("AVALISTA"));
    // The zero VALOR must not win over the percentage when the kind of fine is chosen.
    EXPECT_EQ(x.CodigoMulta, TRUVeCodigoMulta::cmPercentual);
    EXPECT_DOUBLE_EQ(x.PercentualMulta, 2);
    EXPECT_EQ(x.DataDesconto, QDate(2024, 3, 1));
    EXPECT_EQ(x.ValorDesconto, Currency(5));
    EXPECT_EQ(x.DataDesconto2, QDate(2024, 3, 3));
    EXPECT_EQ(x.ValorDesconto2, Currency(2.5));
    // FICHA_COMPENSACAO messages go to `Mensagem`, RECIBO_PAGADOR ones to the two instructions,
    // though both use the same MENSAGEM tags.
    EXPECT_EQ(x.Mensagem,
              QStringList({QStringLiteral("NAO RECEBER APOS 30 DIAS"), QStringLiteral("SEGUNDA LINHA")}));
    EXPECT_EQ(x.Instrucao1, QStringLiteral("INSTRUCAO 1"));
    EXPECT_EQ(x.Instrucao2, QStringLiteral("INSTRUCAO 2"));
    EXPECT_EQ(x.TipoPagamento, TTipo_Pagamento::tpNao_Aceita_Valor_Divergente);
    EXPECT_EQ(x.ValorPago, Currency(100.5));
    // Only the date of 2024-03-04 10:11:12 is kept.
    EXPECT_EQ(x.DataCredito, QDate(2024, 3, 4));
    EXPECT_EQ(x.LinhaDig, QStringLiteral("10491234561400000000000012344110000010050"));
    EXPECT_EQ(x.EMV, QStringLiteral("00020101021226990014br.gov.bcb.pix"));
}

TEST_F(CaixaSoapTest, SituationsOfTheQuery) {
    // The first entry is in mixed case and contains the word of the second, so a match on
    // "liquidado" alone would give 06 instead of 10. CANCELADO follows a case with a code, so a 06
    // left from the previous query would show up.
    const std::pair<const char*, const char*> casos[] = {{"Liquidado no Cartorio", "10"},
                                                         {"LIQUIDADO", "06"},
                                                         {"CANCELADO", ""},
                                                         {"EM ABERTO", "01"},
                                                         {"BAIXA POR DEVOLUCAO", "07"}};
    titulo(QStringLiteral("123"));
    for (const auto& [situacao, codigo] : casos) {
        enviar(TOperacao::tpConsultaDetalhe, consultado(situacao));
        EXPECT_EQ(boleto.ListadeBoletos()[0]->RetornoWeb().DadosRet.TituloRet.CodigoEstadoTituloCobranca,
                  QLatin1String(codigo))
            << situacao;
    }
}

TEST_F(CaixaSoapTest, ServiceUserFromTheSettingsWhenTheBeneficiaryHasNone) {
    boleto.Cedente()->CedenteWS().SetClientID(QString());
    titulo(QStringLiteral("123"));
    EXPECT_EQ(campoCaixa(enviar(TOperacao::tpInclui, incluido("14000000000000123")), "USUARIO_SERVICO"),
              "USRPAD01");
    // `remove` edits in place, hence the copy of `ini`. With no user in either the beneficiary or
    // the settings, sending has to throw.
    escreverIni(QString(ini).remove(QStringLiteral("UsuarioServico=USRPAD01\n")));
    // Drops the request made above; otherwise the final check for an empty list would fail.
    sim->reiniciar();
    EXPECT_THROW(boleto.Enviar(), ERUVeBoleto);
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(CaixaSoapTest, RefusedBeforeAnyRequest) {
    const std::pair<std::function<void()>, const char*> casos[] = {
        {[this] { boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta; },
         "Metodo tpConsulta nao Implementado utilizar tpConsultaDetalhe."},
        {[this] { boleto.Configuracoes().WebService.Operacao = TOperacao::tpPIXCriar; },
         "TBoletoW_CaixaOperação PIX_CRIAR nao Implementado para este Banco"},
        {[this] { boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao; },
         "não foi definida"},
        {[this] { boleto.Cedente()->CodigoCedente = QStringLiteral("12A45"); }, "Código do Cedente"},
    };
    for (const auto& [preparar, mensagem] : casos) {
        boleto.ListadeBoletos().Clear();
        titulo(QStringLiteral("123"));
        // Defaults are restored before `preparar` spoils one of them. In the opposite order they
        // would undo the fault, and without them a fault would leak into the next case.
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
        boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
        boleto.Cedente()->CodigoCedente = QStringLiteral("12345");
        preparar();
        recusado(mensagem, QString::fromUtf8(mensagem));
    }
}

TEST_F(CaixaSoapTest, ABrokenAnswerGivesFalseAndKeepsWhatWasRead) {
    titulo(QStringLiteral("123"));
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
    rota(TOperacao::tpConsultaDetalhe);
    // Month 13, day 45 cannot be a date. The NSU stands before the title in the answer, so it has
    // been read by the time the due date fails.
    sim->responder(kConsulta, xml(consultado("EM ABERTO", "2024-13-45")));
    // Passes if `Enviar` returns false, or if it returns true but a rejection was recorded.
    EXPECT_FALSE(boleto.Enviar() && boleto.ListadeBoletos()[0]->RetornoWeb().ListaRejeicao().Count() == 0);
    const TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
    EXPECT_EQ(r.DadosRet.ControleNegocial.NSU, QStringLiteral("555"));
    // ASSERT stops here when the list is empty, as the next line takes its first item.
    ASSERT_GT(r.ListaRejeicao().Count(), 0);
    EXPECT_TRUE(r.ListaRejeicao()[0]->Mensagem.contains(QStringLiteral("Não foi possível ler")));
}

TEST_F(CaixaSoapTest, HostileAnswersRegisterNothing) {
    titulo(QStringLiteral("123"));
    // The answer is well formed, but its number ends in 999 while the title's ends in 123, so it
    // speaks of another slip.
    nenhumRegistro(kManutencao, incluido("14000000000000999"));
}

} // namespace
} // namespace talvex::test
