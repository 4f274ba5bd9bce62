/*
 * Builds the requests to a bank's REST service for registering, changing, writing off and querying
 * slips. GerarDados picks the operation's row from a table, sets the verb and has MontarOperacao
 * fill FCaminho and FPDadosMsg; DefinirURL then joins FCaminho to the host, so the path must have
 * been set by that time. The token is a fixed one taken from the beneficiary's settings, with no
 * request to obtain it. The body builders only read the title and the settings, and values that
 * cannot be sent are refused with ERUVeBoletoWSException.
 */
#include "bankslip/webservices/boleto_w_pensebank_api.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_operacoes.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorPense = QStringLiteral("TBoletoW_PenseBank_API");

// Day first, with slashes: 5 March 2024 gives 05/03/2024, and an invalid date gives an empty text.
// The dates of discount and fine use DataComPontos instead.
QString dataPense(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The count keeps its sign: from the 10th to the 15th is 5, from the 15th to the 10th is -5. If
// either date is invalid the result is 0.
int diasPense(const QDate& de, const QDate& ate) {
    return de.isValid() && ate.isValid() ? int(de.daysTo(ate)) : 0;
}

// The whole text has to be a number: " 2 " gives 2, while "2a" and an empty text give the default.
int inteiroOuPense(const QString& texto, int padrao) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// The characters the bank keeps in the beneficiary's field: Ç and Ñ are not among them.
QString campoBeneficiarioPense(const QString& documento) {
    static const QString aceitos = QStringLiteral(" -.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                  "ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜ");
    // Upper case comes first, so small letters are kept as capitals, and the cut comes last, so
    // dropped characters don't use up the 30 places: "nf-12/3" becomes "NF-123".
    QString r;
    for (QChar c : documento.toUpper())
        if (aceitos.contains(c))
            r += c;
    return r.left(30).trimmed();
}

QString textoPense(const QStringList& linhas) {
    return linhas.join(QStringLiteral("\r\n")).trimmed();
}

// The four occurrences that share the path /BoletoNegativacao. caminhoAlteracao lets only these
// through beside due date and protest, and the default branch of corpoAlteracao relies on that.
bool negativacaoPense(TRUVeTipoOcorrencia t) {
    return t == TRUVeTipoOcorrencia::toRemessaNegativacaoSerasa ||
           t == TRUVeTipoOcorrencia::toRemessaExcluirNegativacaoSerasaBaixar ||
           t == TRUVeTipoOcorrencia::toRemessaPedidoNegativacao ||
           t == TRUVeTipoOcorrencia::toRemessaExcluirNegativacaoBaixar;
}

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParPenseBank(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_PenseBank_API>(ws),
            std::make_unique<TRetornoEnvio_PenseBank_API>(ws->Boleto())};
}

// The code is the position in the list counted from one: "CH" is 1, "DM" is 2, "PC" is 22, so the
// order must not change. The comparison is exact, capitals included. A species that is already a
// number, such as "4", passes through as 4; anything else gives 0.
int TipoTituloPenseBank(const QString& especie) {
    static const char* const kTipos[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                         "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                         "RC",  "FAT", "ND",  "AP", "ME",  "PC"};
    for (int i = 0; i < int(std::size(kTipos)); ++i)
        if (especie == QLatin1String(kTipos[i]))
            return i + 1;
    return inteiroOuPense(especie, 0);
}
} // namespace talvex::bankslip::ws

TBoletoW_PenseBank_API::TBoletoW_PenseBank_API(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {}

// No request is made: the token itself is what the settings hold as ClientID.
QString TBoletoW_PenseBank_API::ObterTokenOAuth() {
    return FBoleto->Cedente()->CedenteWS().ClientID();
}

void TBoletoW_PenseBank_API::Authorization() {
    const QString token = ObterTokenOAuth().trimmed();
    if (token.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": informe em ClientID do beneficiário o token que o PenseBank "
                                         "forneceu; nada foi enviado."));
    // The log learns the token as a secret before it is put into the header line.
    FBoletoWS->Log().AdicionarSegredo(token);
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + token;
}

// Rebuilds the header from nothing, without the base class, so that lines of an earlier request
// don't carry over.
void TBoletoW_PenseBank_API::GerarHeader() {
    DefinirContentType();
    ClearHeaderParams();
    // Every request, the list query too, names the software house. A bare value is no header line (the
    // transport would drop it): it goes under the body's own name.
    const QString chave = FBoleto->Cedente()->CedenteWS().KeyUser().trimmed();
    // A plain value such as 12345 becomes "cnpjSh: 12345". One that already has a colon is taken
    // as a full header line and left alone, and an empty one stays empty.
    FPKeyUser =
        chave.isEmpty() || chave.contains(QLatin1Char(':')) ? chave : QStringLiteral("cnpjSh: ") + chave;
}

void TBoletoW_PenseBank_API::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorPense);
    // No sandbox: its address stays empty and is refused.
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, QString());
    FPURL->SetPathURI(FCaminho);
}

void TBoletoW_PenseBank_API::GerarDados() {
    using W = TBoletoW_PenseBank_API;
    using O = TOperacao;
    // Columns are operation, verb, fixed path, path function, body function. Only the change
    // computes its path, as it depends on the occurrence. Write-off and cancellation share a body
    // and differ in the path; the list query has no body.
    static const OperacaoREST<W> kPense[] = {
        {O::tpInclui, TMetodoHTTP::htPOST, "/Boleto", nullptr, &W::corpoRegistro},
        {O::tpAltera, TMetodoHTTP::htPOST, "", &W::caminhoAlteracao, &W::corpoAlteracao},
        {O::tpBaixa, TMetodoHTTP::htPOST, "/BoletoBaixa", nullptr, &W::corpoBaixa},
        {O::tpCancelar, TMetodoHTTP::htPOST, "/BoletoCancelamento", nullptr, &W::corpoBaixa},
        {O::tpConsulta, TMetodoHTTP::htGET, "/BoletoConsulta", nullptr, &W::corpoConsulta},
        {O::tpConsultaDetalhe, TMetodoHTTP::htGET, "/BoletoConsultaLista", nullptr, nullptr},
    };
    if (!FBoleto)
        return;
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    const OperacaoREST<W>* o = AcharOperacao(kPense, op);
    // The row is used right after this, so the call has to end in an exception and must not
    // return.
    if (!o)
        operacaoNaoImplementada(op);
    FMetodoHTTP = o->metodo;
    MontarOperacao(*this, *o, FCaminho, FPDadosMsg);
}

QString TBoletoW_PenseBank_API::caminhoAlteracao() const {
    // The due-date value only fills t when there is no title; the next condition refuses that case
    // anyway.
    const TRUVeTipoOcorrencia t =
        FTitulo ? FTitulo->OcorrenciaOriginal.Tipo : TRUVeTipoOcorrencia::toRemessaAlterarVencimento;
    // corpoAlteracao reads FTitulo without a test of its own, so a missing title has to be refused
    // here first.
    if (!FTitulo || (t != TRUVeTipoOcorrencia::toRemessaAlterarVencimento &&
                     t != TRUVeTipoOcorrencia::toRemessaProtestar && !negativacaoPense(t)))
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": o PenseBank aceita pela API só a prorrogação do vencimento, o "
                                         "protesto e a negativação; faça esta alteração pelo canal do "
                                         "banco."));
    // The last branch needs no test: after the refusal above only the four negativação occurrences
    // are left.
    return t == TRUVeTipoOcorrencia::toRemessaAlterarVencimento ? QStringLiteral("/BoletoProrrogacao")
           : t == TRUVeTipoOcorrencia::toRemessaProtestar       ? QStringLiteral("/BoletoProtesto")
                                                                : QStringLiteral("/BoletoNegativacao");
}

// The two fields that name a registered slip. FTitulo is used directly, so callers make sure that
// there is a title.
void TBoletoW_PenseBank_API::identificacao(TRUVeJSONObject& json) const {
    json.AddPair(QStringLiteral("idboleto"), FTitulo->NumeroDocumento);
    json.AddPair(QStringLiteral("numeroTituloCliente"), FBoleto->Banco()->MontarCampoNossoNumero(FTitulo));
}

QString TBoletoW_PenseBank_API::corpoBaixa() const {
    // Without a title the body is an empty text, not an empty JSON object.
    if (!FTitulo)
        return QString();
    TRUVeJSONObject json;
    identificacao(json);
    return json.ToJSON();
}

QString TBoletoW_PenseBank_API::corpoAlteracao() const {
    TRUVeJSONObject json;
    const TRUVeTitulo* t = FTitulo;
    switch (t->OcorrenciaOriginal.Tipo) {
    case TRUVeTipoOcorrencia::toRemessaAlterarVencimento:
        if (t->Vencimento().isValid()) {
            json.AddPair(QStringLiteral("idboleto"), t->NumeroDocumento);
            json.AddPair(QStringLiteral("dataVencimento"), dataPense(t->Vencimento()));
            json.AddPair(QStringLiteral("numeroTituloCliente"),
                         FBoleto->Banco()->MontarCampoNossoNumero(FTitulo));
        }
        break;
    case TRUVeTipoOcorrencia::toRemessaProtestar:
        if (t->DiasDeProtesto() > 0) {
            identificacao(json);
            json.AddPair(QStringLiteral("quantidadeDiasProtesto"), t->DiasDeProtesto());
        }
        break;
    // Reached by the four negativação occurrences, told apart by the type below.
    default: {
        identificacao(json);
        const TRUVeTipoOcorrencia o = t->OcorrenciaOriginal.Tipo;
        // Only the two requests to start a negativação carry the number of days; the two
        // exclusions send just their type.
        if (o == TRUVeTipoOcorrencia::toRemessaNegativacaoSerasa ||
            o == TRUVeTipoOcorrencia::toRemessaPedidoNegativacao)
            json.AddPair(QStringLiteral("quantidadeDiasNegativacao"), t->DiasDeNegativacao());
        // toRemessaPedidoNegativacao gives 1 and toRemessaNegativacaoSerasa 2; the exclusions give
        // 4 for Serasa and 3 for the one left over.
        const int tipo = o == TRUVeTipoOcorrencia::toRemessaNegativacaoSerasa                ? 2
                         : o == TRUVeTipoOcorrencia::toRemessaExcluirNegativacaoSerasaBaixar ? 4
                         : o == TRUVeTipoOcorrencia::toRemessaPedidoNegativacao              ? 1
                                                                                             : 3;
        json.AddPair(QStringLiteral("tipoNegativacao"), tipo);
    }
    }
    return json.ToJSON();
}

// Searches by the bank's number when the title has one, otherwise by the reference under which it
// was registered.
QString TBoletoW_PenseBank_API::corpoConsulta() const {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    // The title's own reference comes first, its document number only when that is empty.
    const QString referencia = !t->SeuNumero.isEmpty() ? t->SeuNumero : t->NumeroDocumento;
    const QString nosso = t->NossoNumero();
    const int tamanho =
        FBoleto->Banco()->CalcularTamMaximoNossoNumero(t->Carteira(), nosso, FBoleto->Cedente()->Convenio);
    // A number not yet given can look like three things: empty, a single 0, or zeros over the full
    // length. With a length of 10, ten zeros count as no number. The length depends on wallet and
    // agreement, so it is asked of the bank.
    const bool semNosso =
        nosso.isEmpty() || nosso == QLatin1String("0") || nosso == QString(tamanho, QLatin1Char('0'));
    TRUVeJSONObject json;
    // idexterno is the field in which corpoRegistro sends SeuNumero, so a slip can be found by it
    // before its bank number is known.
    if (!referencia.isEmpty() && semNosso) {
        json.AddPair(QStringLiteral("idexterno"), referencia);
    } else {
        json.AddPair(QStringLiteral("idboleto"), referencia);
        json.AddPair(QStringLiteral("numeroTituloCliente"), FBoleto->Banco()->MontarCampoNossoNumero(t));
    }
    return json.ToJSON();
}

QString TBoletoW_PenseBank_API::corpoRegistro() const {
    if (!FTitulo)
        return QString();
    const TRUVeTitulo* t = FTitulo;
    const TRUVeSacado& s = t->Sacado();
    bool cepOk = false;
    // The postal code is sent as a number, so it is stripped to digits first: "01234-567" becomes
    // 1234567. A text without digits cannot be converted and is refused before any of the body is
    // built.
    const qint64 cep = onlyDigits(s.CEP).toLongLong(&cepOk);
    if (!cepOk)
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": o CEP \"%1\" do pagador não tem os dígitos de um CEP; corrija o cadastro do "
                           "pagador antes de registrar o título.")
                .arg(s.CEP));
    TRUVeJSONObject json;
    json.AddPair(QStringLiteral("idexterno"), t->SeuNumero);
    json.AddPair(QStringLiteral("dataEmissao"), dataPense(t->DataDocumento));
    json.AddPair(QStringLiteral("dataVencimento"), dataPense(t->Vencimento()));
    json.AddPair(QStringLiteral("valorOriginal"), t->ValorDocumento());
    json.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
    // The bank expects days, not a date: due on the 10th with protest on the 15th sends 5.
    if (t->DataProtesto().isValid())
        json.AddPair(QStringLiteral("quantidadeDiasProtesto"), diasPense(t->Vencimento(), t->DataProtesto()));
    // The agency goes only together with the days. One that is not a number is sent as 0.
    if (t->DiasDeNegativacao() > 0) {
        json.AddPair(QStringLiteral("quantidadeDiasNegativacao"), t->DiasDeNegativacao());
        json.AddPair(QStringLiteral("orgaoNegativador"), inteiroOuPense(t->OrgaoNegativador, 0));
    }
    // One date decides both fields: due on the 10th with a limit on the 30th gives "S" and 20, and
    // no valid limit gives "N" and 0.
    const bool limite = t->DataLimitePagto.isValid();
    json.AddPair(QStringLiteral("indicadorAceiteTituloVencido"),
                 limite ? QStringLiteral("S") : QStringLiteral("N"));
    json.AddPair(QStringLiteral("numeroDiasLimiteRecebimento"),
                 limite ? diasPense(t->Vencimento(), t->DataLimitePagto) : 0);
    json.AddPair(QStringLiteral("codigoAceite"),
                 t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"));
    // Code and text both come from EspecieDoc: "DM" goes as 2 and as "DM".
    json.AddPair(QStringLiteral("codigoTipoTitulo"), TipoTituloPenseBank(t->EspecieDoc));
    json.AddPair(QStringLiteral("descricaoTipoTitulo"), t->EspecieDoc);
    // Sent only when any amount is accepted; for other payment types the field is absent, not "N".
    if (t->TipoPagamento == TTipo_Pagamento::tpAceita_Qualquer_Valor)
        json.AddPair(QStringLiteral("indicadorPermissaoRecebimentoParcial"), QStringLiteral("S"));
    json.AddPair(QStringLiteral("campoUtilizacaoBeneficiario"), campoBeneficiarioPense(t->NumeroDocumento));
    const QString seu = !t->SeuNumero.isEmpty() ? t->SeuNumero : t->NumeroDocumento;
    // Trimmed before the cut, so leading spaces don't take up any of the 15 places.
    json.AddPair(QStringLiteral("numeroTituloBeneficiario"), seu.toUpper().trimmed().left(15));
    json.AddPair(QStringLiteral("mensagemBloquetoOcorrencia"), textoPense(t->Mensagem).left(105).toUpper());
    if (t->DataDesconto.isValid()) {
        TRUVeJSONObject& d = json.AddObject(QStringLiteral("desconto"));
        // The enum's own number goes to the bank, so a change in the order of TRUVeTipoDesconto
        // would change the request.
        d.AddPair(QStringLiteral("tipo"), int(t->TipoDesconto));
        d.AddPair(QStringLiteral("dataExpiracao"), DataComPontos(t->DataDesconto));
        // ValorDesconto is an amount or a rate depending on the kind, and the field's name tells
        // which. Other kinds send type and date alone.
        if (t->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada)
            d.AddPair(QStringLiteral("valor"), t->ValorDesconto);
        else if (t->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada)
            d.AddPair(QStringLiteral("porcentagem"), t->ValorDesconto);
    }
    if (t->ValorMoraJuros > 0) {
        TRUVeJSONObject& j = json.AddObject(QStringLiteral("jurosMora"));
        // CodigoMora is read as a number, with 3 when it is none. Type 1 sends ValorMoraJuros as
        // an amount, type 2 as a rate, and any other type sends no value.
        const int tipo = inteiroOuPense(t->CodigoMora(), 3);
        j.AddPair(QStringLiteral("tipo"), tipo);
        if (tipo == 1)
            j.AddPair(QStringLiteral("valor"), t->ValorMoraJuros);
        else if (tipo == 2)
            j.AddPair(QStringLiteral("porcentagem"), t->ValorMoraJuros);
    }
    if (t->DataMulta.isValid()) {
        // PercentualMulta holds either an amount or a rate: with 2 in it, MultaValorFixo gives
        // type 1 and "valor" 2, otherwise type 2 and "porcentagem" 2. Without a positive value the
        // type is 3, which carries no date or value.
        const int tipo = t->PercentualMulta > 0 ? (t->MultaValorFixo ? 1 : 2) : 3;
        TRUVeJSONObject& m = json.AddObject(QStringLiteral("multa"));
        m.AddPair(QStringLiteral("tipo"), tipo);
        if (tipo != 3) {
            m.AddPair(QStringLiteral("data"), DataComPontos(t->DataMulta));
            m.AddPair(tipo == 1 ? QStringLiteral("valor") : QStringLiteral("porcentagem"),
                      t->PercentualMulta);
        }
    }
    const QString documento = onlyDigits(s.CNPJCPF);
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("pagador"));
    // A CPF has 11 digits, so that length gives 1 and any other gives 2. The count is made on the
    // digits alone, since dots and dashes would spoil it.
    p.AddPair(QStringLiteral("tipoInscricao"), documento.size() == 11 ? 1 : 2);
    // Sent as text, which keeps leading zeros.
    p.AddPair(QStringLiteral("numeroInscricao"), documento);
    p.AddPair(QStringLiteral("nome"), s.NomeSacado);
    p.AddPair(QStringLiteral("endereco"), s.Logradouro + QLatin1Char(' ') + s.Numero);
    p.AddPair(QStringLiteral("cep"), cep);
    p.AddPair(QStringLiteral("cidade"), s.Cidade);
    p.AddPair(QStringLiteral("bairro"), s.Bairro);
    p.AddPair(QStringLiteral("uf"), s.UF);
    p.AddPair(QStringLiteral("telefone"), s.Fone);
    p.AddPair(QStringLiteral("email"), s.Email);
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // The final beneficiary is the payer's guarantor and is left out when it has no document. Its
    // number goes as an integer, unlike the payer's.
    if (!a.CNPJCPF.isEmpty()) {
        const QString digitos = onlyDigits(a.CNPJCPF);
        TRUVeJSONObject& b = json.AddObject(QStringLiteral("beneficiarioFinal"));
        b.AddPair(QStringLiteral("tipoInscricao"), digitos.size() == 11 ? 1 : 2);
        b.AddPair(QStringLiteral("numeroInscricao"), digitos.toLongLong());
        b.AddPair(QStringLiteral("nome"), a.NomeAvalista);
    }
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // The same setting that GerarHeader sends as a header line is repeated in the body.
    json.AddPair(QStringLiteral("cnpjSh"), c.KeyUser());
    json.AddPair(QStringLiteral("pix"), c.IndicadorPix);
    json.AddPair(QStringLiteral("emailGeracao"), c.IndicadorEmail);
    json.AddPair(QStringLiteral("sms"), c.IndicadorSMS);
    json.AddPair(QStringLiteral("fatura"), false);
    return json.ToJSON();
}
