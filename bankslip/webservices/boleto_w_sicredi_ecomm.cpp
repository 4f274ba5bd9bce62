/*
 * Builds the requests of Sicredi's e-commerce collection service: address, authorization, HTTP
 * method and JSON body. DefinirURL and GerarDados each switch on the operation in the WebService
 * configuration, so an operation added to one needs its branch in the other. Issue, change and
 * write-off go by POST with a body, while the two queries go by GET with their data in the
 * address. Authorization first fetches a transaction key through the shared FHTTPSend object,
 * which is cleared before and after that exchange. The free functions turn title data into the
 * codes the service takes, and the V2 sender reuses the one for the title's number.
 */
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_http.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// Looks up the hosts through ServicoDoBanco. The same text is the ClassName() and the section
// named in the error of ObterTokenOAuth, so the three change together.
const QString kEscritorSicrediECOMM = QStringLiteral("TBoletoW_Sicredi_APIECOMM");
// Follows the host in baseServico; paths such as "/emissao" and "/autenticacao" are put after it,
// so it has no slash at its end.
const QString kCaminhoECOMM = QStringLiteral("/sicredi-cobranca-ws-ecomm-api/ecomm/v1/boleto");

// A kind without a row goes out as "A", the letter of DMI, so a forgotten row raises no error.
const std::pair<const char*, const char*> kEspeciesECOMM[] = {
    {"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"},  {"NS", "E"},
    {"RC", "G"},  {"LC", "H"}, {"ND", "I"}, {"DSI", "J"}, {"OS", "K"},
};

// How an alteration travels: the command, its complement (true when `complemento` is null) and the value
// that goes with it.
enum class ValorInstrucao {
    // Nothing beyond the command and its complement is written.
    Nenhum,
    Abatimento,
    Desconto,
    Vencimento,
    SeuNumero,
    Juros,
    DataDesconto,
    // The one kind whose row has no command: the body gets indicadorNegativar "S" in its place.
    Negativar
};
// When `comando` is null, neither instrucaoComando nor complementoInstrucao is written. The texts
// are literals, so a row owns nothing.
struct InstrucaoECOMM {
    TRUVeTipoOcorrencia ocorrencia;
    const char* comando;
    const char* complemento;
    ValorInstrucao valor;
};
using O = TRUVeTipoOcorrencia;
// requisicaoInstrucao stops at the first row with the title's occurrence, so a second row for the
// same occurrence would never be reached. Rows that share ALTERACAO_OUTROS_DADOS are told apart by
// the complement alone.
const InstrucaoECOMM kInstrucoesECOMM[] = {
    {O::toRemessaConcederAbatimento, "CONCESSAO_ABATIMENTO", nullptr, ValorInstrucao::Abatimento},
    {O::toRemessaCancelarAbatimento, "CANCELAMENTO_ABATIMENTO_CONCEDIDO", nullptr, ValorInstrucao::Nenhum},
    {O::toRemessaConcederDesconto, "ALTERACAO_OUTROS_DADOS", "DESCONTO", ValorInstrucao::Desconto},
    {O::toRemessaAlterarVencimento, "ALTERACAO_VENCIMENTO", nullptr, ValorInstrucao::Vencimento},
    {O::toRemessaProtestar, "PEDIDO_PROTESTO", nullptr, ValorInstrucao::Nenhum},
    {O::toRemessaSustarProtesto, "SUSTAR_PROTESTO_MANTER_CARTEIRA", nullptr, ValorInstrucao::Nenhum},
    {O::toRemessaCancelarInstrucaoProtesto, "SUSTAR_PROTESTO_BAIXAR_TITULO", nullptr, ValorInstrucao::Nenhum},
    {O::toRemessaAlterarSeuNumero, "ALTERACAO_SEU_NUMERO", nullptr, ValorInstrucao::SeuNumero},
    {O::toRemessaCobrarJurosMora, "ALTERACAO_OUTROS_DADOS", "JUROS_DIA", ValorInstrucao::Juros},
    {O::toRemessaAlterarDesconto, "ALTERACAO_OUTROS_DADOS", "DESCONTO", ValorInstrucao::Desconto},
    {O::toRemessaNaoConcederDesconto, "ALTERACAO_OUTROS_DADOS", "DATA_LIMITE_CONCESSAO_DESCONTO",
     ValorInstrucao::DataDesconto},
    {O::toRemessaNegativacaoSemProtesto, nullptr, nullptr, ValorInstrucao::Negativar},
};

// An invalid date gives an empty text, so an unset date travels as an empty value; 5 March 2024
// gives "05/03/2024".
QString dataBarras(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Keeps a space, "&" or "=" inside its own query parameter: "a&b" becomes "a%26b". The encoded
// form is plain ASCII, so fromLatin1 loses nothing.
QString codificadoECOMM(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

} // namespace

namespace talvex::bankslip::ws {
// `ws` must not be null, since its Boleto() is read here. The pair owns both objects: the sender
// works from `ws`, the reader of answers from its slip component.
ParCriado CriarParSicrediECOMM(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Sicredi_APIECOMM>(ws),
            std::make_unique<TRetornoEnvio_Sicredi_APIECOMM>(ws->Boleto())};
}

// Outer spaces and letter case do not count: " dsi " gives "J".
QString EspecieSicrediECOMM(const QString& especie) {
    for (const auto& [nome, letra] : kEspeciesECOMM)
        if (especie.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(letra);
    return QStringLiteral("A");
}

// The bank object formats the number and the separators are dropped here: a printed "12/345678-9"
// would become "123456789". Both Sicredi senders call this, so a change alters the requests of
// both.
QString NossoNumeroSicrediECOMM(TRUVeBoleto* boleto, TRUVeTitulo* titulo) {
    return onlyDigits(boleto->Banco()->MontarCampoNossoNumero(titulo));
}

// The bank's interest letter, as its remittance writes it: "A" an amount a day, "B" a rate; the numeric codes
// "1" and "2" stand for the letters, and a title without a code takes the letter of its interest kind.
QString TipoJurosSicrediECOMM(const TRUVeTitulo* titulo) {
    // Normalized before the tests, so " b" is read as "B".
    const QString codigo = titulo->CodigoMora().trimmed().toUpper();
    if (codigo == QLatin1String("A") || codigo == QLatin1String("1"))
        return QStringLiteral("A");
    if (codigo == QLatin1String("B") || codigo == QLatin1String("2"))
        return QStringLiteral("B");
    // Reached for any code other than the four above, not just an empty one: "X" with cjTaxaDiaria
    // gives "B", and with a kind that is neither of these two rates it gives "A".
    const bool taxa = titulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ||
                      titulo->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaDiaria;
    return taxa ? QStringLiteral("B") : QStringLiteral("A");
}

// The beneficiary's own number of the title, printed on the slip the bank issues: its "seu número", or its
// document number when it has none (as the bank's remittance fills the field).
QString SeuNumeroSicrediECOMM(const TRUVeTitulo* titulo) {
    // Blank counts as none, but a number with text in it is returned as it stands, outer spaces
    // included.
    return titulo->SeuNumero.trimmed().isEmpty() ? titulo->NumeroDocumento : titulo->SeuNumero;
}
} // namespace talvex::bankslip::ws

TBoletoW_Sicredi_APIECOMM::TBoletoW_Sicredi_APIECOMM(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {}

// Gives an empty text, not a bare path, when the environment has no host. ObterTokenOAuth tests
// for that and refuses with a message that names the settings.
QString TBoletoW_Sicredi_APIECOMM::baseServico() const {
    const ServicoBanco s = ServicoDoBanco(kEscritorSicrediECOMM);
    const TTipoAmbienteWS a = FBoleto->Configuracoes().WebService.Ambiente;
    // One host serves production and homologation; there is no sandbox.
    const QString host = a == TTipoAmbienteWS::tawsProducao      ? s.api[0]
                         : a == TTipoAmbienteWS::tawsHomologacao ? s.api[1]
                                                                 : QString();
    return host.isEmpty() ? QString() : host + kCaminhoECOMM;
}

void TBoletoW_Sicredi_APIECOMM::Authorization() {
    // Each call makes its own exchange with the service before the real request. If that fails,
    // the exception leaves FPAuthorization as it was.
    FPAuthorization = QStringLiteral("token: ") + ObterTokenOAuth();
}

// Posts to "/autenticacao" with the ClientID in the "token" header and no body, then reads
// "chaveTransacao" from the JSON answer. It returns a key that is not blank or throws; there is no
// empty result for a caller to test.
QString TBoletoW_Sicredi_APIECOMM::ObterTokenOAuth() {
    // Tested before the log, the certificates and the transport are touched, so a missing setting
    // is reported as such and not as a network error.
    const QString base = baseServico();
    if (base.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": o endereço do serviço do Sicredi para este ambiente não foi "
                                         "definido (ApiProducao ou ApiHomologacao na seção "
                                         "TBoletoW_Sicredi_APIECOMM de RUVeBoletoServicos.ini)."));
    const QString acesso = FBoleto->Cedente()->CedenteWS().ClientID();
    // Registered with the log before anything is written or sent, so that Mascarar can hide it in
    // the messages that follow.
    FBoletoWS->Log().AdicionarSegredo(acesso);
    FBoletoWS->DoLog(QStringLiteral("Autenticando chave de transação... "), TNivelLog::logSimples);
    CarregaCertificados();
    // The same transport object is used for other requests, so Clear() comes first to keep earlier
    // headers and content out of this one.
    THTTPSend& h = *FHTTPSend;
    h.Clear();
    h.Timeout = FBoleto->Configuracoes().WebService.TimeOut;
    h.MimeType = QByteArrayLiteral("application/json");
    h.Headers.append(QStringLiteral("token: ") + acesso);
    const bool respondeu = h.HTTPMethod(QStringLiteral("POST"), base + QStringLiteral("/autenticacao"));
    // Body, status and error text are copied out before the second Clear(), which would otherwise
    // wipe them before they are examined.
    const QString resposta = QString::fromUtf8(h.Document);
    const int codigoHttp = h.ResultCode;
    const QString falhaTransporte = h.LastErrorDesc;
    h.Clear();
    // Always throws, so the code after a call to it can rely on the check that failed, such as
    // `json` not being null. The reason may quote the service's answer, hence the masking.
    auto falhar = [this](const QString& motivo) {
        throw ERUVeBoletoWSException(ClassName() + QStringLiteral("Erro ao gerar token de Autenticação: ") +
                                     FBoletoWS->Log().Mascarar(motivo));
    };
    // A failed exchange that still brought a body goes on to be parsed, because the body can
    // explain the refusal. The transport's own error text is used when the body is blank.
    if (!respondeu && resposta.trimmed().isEmpty())
        falhar(falhaTransporte);
    QString erro;
    const auto json = LerObjetoJSON(resposta, erro);
    if (!json)
        falhar(QStringLiteral("HTTP %1: %2").arg(codigoHttp).arg(erro));
    // A filled "codigo" marks a refusal whatever the HTTP status; the status itself is not tested,
    // just quoted in two of the messages.
    const QString codigo = TextoJSON(json.get(), QStringLiteral("codigo"));
    if (!codigo.isEmpty())
        falhar(QStringLiteral("Código: -") + codigo + QLatin1Char('\r') +
               TextoJSON(json.get(), QStringLiteral("mensagem")) + QLatin1Char('\r') +
               QStringLiteral("Parametro: ") + TextoJSON(json.get(), QStringLiteral("parametro")));
    const QString chave = TextoJSON(json.get(), QStringLiteral("chaveTransacao"));
    if (chave.trimmed().isEmpty())
        falhar(QStringLiteral("o serviço não devolveu a chave de transação (HTTP %1).").arg(codigoHttp));
    // The new key becomes a secret for the log too, before any caller can use it.
    FBoletoWS->Log().AdicionarSegredo(chave);
    return chave;
}

bool TBoletoW_Sicredi_APIECOMM::NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken) {
    AToken = ObterTokenOAuth();
    // The validity is left null because no expiry is read from the answer. A failed request leaves
    // this method as an exception from the line above, not as a false result.
    AValidadeToken = QDateTime();
    return !AToken.isEmpty();
}

void TBoletoW_Sicredi_APIECOMM::DefinirURL() {
    const QString base = baseServico();
    // baseServico has already picked the host by environment, so both addresses receive the same
    // value and whichever is used is right.
    FPURL->URLProducao = FPURL->URLHomologacao = base;
    FPURL->URLSandBox.clear();
    const TRUVeCedente* c = FBoleto->Cedente();
    // Opens the query string with "?", so whatever is appended to it has to begin with "&". The
    // values are encoded one by one, not the joined text, which would destroy the separators.
    const QString beneficiario = QStringLiteral("/consulta?agencia=") + codificadoECOMM(c->Agencia()) +
                                 QStringLiteral("&posto=") + codificadoECOMM(c->AgenciaDigito) +
                                 QStringLiteral("&cedente=") + codificadoECOMM(c->CodigoCedente);
    switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
        FPURL->SetPathURI(QStringLiteral("/emissao"));
        break;
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa:
        FPURL->SetPathURI(QStringLiteral("/comandoInstrucao"));
        break;
    case TOperacao::tpConsulta:
        // filtroConsulta can throw when beneficiary data is missing, in which case SetPathURI is
        // not reached.
        FPURL->SetPathURI(beneficiario + QLatin1Char('&') + filtroConsulta());
        break;
    case TOperacao::tpConsultaDetalhe:
        // The number needs no encoding, as it consists of digits.
        FPURL->SetPathURI(beneficiario + QStringLiteral("&nossoNumero=") +
                          (FTitulo ? NossoNumeroSicrediECOMM(FBoleto, FTitulo) : QString()));
        break;
    default:
        break;
    }
}

// Returns the parameters joined by "&" but without a leading one; DefinirURL adds it.
QString TBoletoW_Sicredi_APIECOMM::filtroConsulta() const {
    const TRUVeCedente* c = FBoleto->Cedente();
    // The beneficiary's fields come zero-filled: all zeros is none.
    auto vazio = [](const QString& v) { return QString(v).remove(QLatin1Char('0')).trimmed().isEmpty(); };
    if (vazio(c->Agencia()))
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(" Obrigatório informar o agenciaBeneficiario. "));
    if (vazio(c->Conta()))
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(" Obrigatório informar o contaBeneficiario. "));
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    QStringList p;
    // Writes one period as three parameters. January 2024 by due date gives
    // "tipoData=DATA_VENCIMENTO&dataInicio=01%2F01%2F2024&dataFim=31%2F01%2F2024", the slashes
    // being encoded.
    auto grupo = [&p](const char* tipo, const TRUVeDataPeriodo* d) {
        p << QStringLiteral("tipoData=") + QLatin1String(tipo)
          << QStringLiteral("dataInicio=") + codificadoECOMM(dataBarras(d->DataInicio))
          << QStringLiteral("dataFim=") + codificadoECOMM(dataBarras(d->DataFinal));
    };
    // For open titles a period takes part once its start date is valid. Settled ones go by the
    // movement date, and any other situation adds no period.
    if (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbAberto) {
        if (f.dataVencimento()->DataInicio.isValid())
            grupo("DATA_VENCIMENTO", f.dataVencimento());
        if (f.dataRegistro()->DataInicio.isValid())
            grupo("DATA_EMISSAO", f.dataRegistro());
    } else if (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbBaixado) {
        grupo("DATA_LIQUIDACAO", f.dataMovimento());
    }
    return p.join(QLatin1Char('&'));
}

void TBoletoW_Sicredi_APIECOMM::GerarDados() {
    if (!FBoleto)
        return;
    // Cleared first, so a query, which writes no body, does not carry the one of an earlier
    // request.
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    TRUVeJSONObject json;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        // The method is set even without a title; the body then stays empty and the builder, which
        // dereferences FTitulo, is not called.
        if (FTitulo) {
            requisicaoInclui(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpAltera:
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo) {
            requisicaoInstrucao(json, op == TOperacao::tpBaixa);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

// Needs a current title: FTitulo is used without a test, which GerarDados makes before calling.
void TBoletoW_Sicredi_APIECOMM::requisicaoInclui(TRUVeJSONObject& json) const {
    TRUVeTitulo* t = FTitulo;
    const TRUVeCedente* c = FBoleto->Cedente();
    json.AddPair(QStringLiteral("agencia"), c->Agencia());
    json.AddPair(QStringLiteral("posto"), c->AgenciaDigito);
    json.AddPair(QStringLiteral("cedente"), c->CodigoCedente);
    json.AddPair(QStringLiteral("especieDocumento"), EspecieSicrediECOMM(t->EspecieDoc));
    json.AddPair(QStringLiteral("dataVencimento"), dataBarras(t->Vencimento()));
    json.AddPair(QStringLiteral("valor"), t->ValorDocumento());
    // The three instructions become one text, trimmed before the cut so that outer blanks do not
    // use up its 165 characters. An empty middle instruction leaves two spaces between its
    // neighbours.
    json.AddPair(QStringLiteral("mensagem"),
                 (t->Instrucao1 + QLatin1Char(' ') + t->Instrucao2 + QLatin1Char(' ') + t->Instrucao3)
                     .trimmed()
                     .left(165)
                     .toUpper());
    // The early-payment discount per day; the abatement is no discount.
    json.AddPair(QStringLiteral("descontoAntecipado"), t->ValorDescontoAntDia);
    // Just the fixed amount up to a given date is "A"; every other discount type, including none,
    // goes as "B".
    json.AddPair(QStringLiteral("tipoDesconto"),
                 t->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada ? QStringLiteral("A")
                                                                                   : QStringLiteral("B"));
    const std::tuple<Currency, QDate, char> descontos[] = {{t->ValorDesconto, t->DataDesconto, '1'},
                                                           {t->ValorDesconto2, t->DataDesconto2, '2'},
                                                           {t->ValorDesconto3, t->DataDesconto3, '3'}};
    // The date decides whether a slot is sent, and the slot keeps its own number: with dates in
    // the first and third, the body has valorDesconto1, dataDesconto1, valorDesconto3 and
    // dataDesconto3.
    for (const auto& [valor, data, n] : descontos) {
        if (!data.isValid())
            continue;
        json.AddPair(QStringLiteral("valorDesconto") + QLatin1Char(n), valor);
        json.AddPair(QStringLiteral("dataDesconto") + QLatin1Char(n), dataBarras(data));
    }
    json.AddPair(QStringLiteral("tipoJuros"), TipoJurosSicrediECOMM(t));
    json.AddPair(QStringLiteral("juros"), t->ValorMoraJuros);
    if (t->PercentualMulta > 0)
        json.AddPair(QStringLiteral("multas"), t->PercentualMulta);
    const TRUVeSacado& s = t->Sacado();
    const QString documento = onlyDigits(s.CNPJCPF);
    // Counted on the digits, after punctuation is removed: 11 is a CPF, a person; any other length
    // goes as 2, a company.
    json.AddPair(QStringLiteral("tipoPessoa"), documento.size() == 11 ? 1 : 2);
    json.AddPair(QStringLiteral("cpfCnpj"), documento);
    json.AddPair(QStringLiteral("nome"), s.NomeSacado);
    json.AddPair(QStringLiteral("endereco"), s.Logradouro + QLatin1Char(' ') + s.Numero);
    json.AddPair(QStringLiteral("cep"), onlyDigits(s.CEP));
    json.AddPair(QStringLiteral("cidade"), s.Cidade);
    json.AddPair(QStringLiteral("uf"), s.UF);
    // A payer without a phone is sent as "0", not as an empty text.
    json.AddPair(QStringLiteral("telefone"), s.Fone.isEmpty() ? QStringLiteral("0") : s.Fone);
    json.AddPair(QStringLiteral("email"), s.Email);
    if (!s.SacadoAvalista.CNPJCPF.isEmpty())
        json.AddPair(QStringLiteral("codigoSacadorAvalista"), QStringLiteral("000"));
    // Left out when zero, so no automatic term is asked for.
    if (t->DiasDeNegativacao() > 0)
        json.AddPair(QStringLiteral("numDiasNegativacaoAuto"), t->DiasDeNegativacao());
    json.AddPair(QStringLiteral("seuNumero"), SeuNumeroSicrediECOMM(t));
    json.AddPair(QStringLiteral("nossoNumero"), NossoNumeroSicrediECOMM(FBoleto, t));
}

// Writes the beneficiary and the title's number, then the command. Like requisicaoInclui it relies
// on the caller's test of FTitulo.
void TBoletoW_Sicredi_APIECOMM::requisicaoInstrucao(TRUVeJSONObject& json, bool baixa) const {
    TRUVeTitulo* t = FTitulo;
    const TRUVeCedente* c = FBoleto->Cedente();
    json.AddPair(QStringLiteral("agencia"), c->Agencia());
    json.AddPair(QStringLiteral("posto"), c->AgenciaDigito);
    json.AddPair(QStringLiteral("cedente"), c->CodigoCedente);
    json.AddPair(QStringLiteral("nossoNumero"), NossoNumeroSicrediECOMM(FBoleto, t));
    // A write-off ignores the title's occurrence and returns before the table is searched.
    if (baixa) {
        json.AddPair(QStringLiteral("instrucaoComando"), QStringLiteral("PEDIDO_BAIXA"));
        json.AddPair(QStringLiteral("complementoInstrucao"), true);
        return;
    }
    for (const InstrucaoECOMM& i : kInstrucoesECOMM) {
        if (i.ocorrencia != t->OcorrenciaOriginal.Tipo)
            continue;
        // The complement is a JSON text when the row has one and the JSON boolean true when it has
        // none. For example, a new due date sends ALTERACAO_VENCIMENTO with true, a discount
        // ALTERACAO_OUTROS_DADOS with "DESCONTO".
        if (i.comando) {
            json.AddPair(QStringLiteral("instrucaoComando"), QString::fromLatin1(i.comando));
            if (i.complemento)
                json.AddPair(QStringLiteral("complementoInstrucao"), QString::fromLatin1(i.complemento));
            else
                json.AddPair(QStringLiteral("complementoInstrucao"), true);
        }
        // valor1 is shared by abatement, discount and interest; the command and complement written
        // above tell the service which one it is.
        switch (i.valor) {
        case ValorInstrucao::Abatimento:
            json.AddPair(QStringLiteral("valor1"), t->ValorAbatimento);
            break;
        case ValorInstrucao::Desconto:
            json.AddPair(QStringLiteral("valor1"), t->ValorDesconto);
            break;
        case ValorInstrucao::Vencimento:
            // The new date in data1 goes together with this type, which marks it as a specific
            // date.
            json.AddPair(QStringLiteral("tipoVencimento"), QStringLiteral("DATA_ESPECIFICA"));
            json.AddPair(QStringLiteral("data1"), dataBarras(t->Vencimento()));
            break;
        case ValorInstrucao::SeuNumero:
            // Sends the title's own field, without the fallback to the document number that
            // issuing uses.
            json.AddPair(QStringLiteral("seuNumero"), t->SeuNumero);
            break;
        case ValorInstrucao::Juros:
            json.AddPair(QStringLiteral("valor1"), t->ValorMoraJuros);
            break;
        case ValorInstrucao::DataDesconto:
            json.AddPair(QStringLiteral("data1"), DataComPontos(t->DataDesconto));
            break;
        case ValorInstrucao::Negativar:
            json.AddPair(QStringLiteral("indicadorNegativar"), QStringLiteral("S"));
            break;
        case ValorInstrucao::Nenhum:
            break;
        }
        return;
    }
}
