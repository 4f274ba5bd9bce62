/*
 * Builds the requests of the Banco do Brasil collection API: address, headers, HTTP method and
 * JSON body for each operation on a slip. DefinirURL and GerarDados each switch on the same
 * configured operation, so a new one needs a case in both. A registration writes the whole title,
 * while an alteration sends one instruction, picked by the title's original occurrence from three
 * helper functions tried in turn. A list query carries its filter in the address, checked and
 * written by parametrosConsulta, which both switches call. Building a registration may also change
 * the title, since codigoMoraBB stores the interest code it derives.
 */
#include "bankslip/webservices/boleto_w_bancobrasil_api.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::integerOrZero;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// Key of this bank's addresses in ServicoDoBanco, shown to the user as the ini section in the
// message of Authorization.
const QString kEscritorBB = QStringLiteral("TBoletoW_BancoBrasil_API");

using TOc = TRUVeTipoOcorrencia;

// The bank's title kinds; any other text goes as its own number.
int codigoTipoTituloBB(const QString& especie) {
    // The position is the code, counted from 1: "CH" is 1, "DM" 2 and "PC" 22. Inserting or
    // reordering an entry would renumber those after it. The comparison is exact, letter case
    // included.
    static const char* const kEspecies[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                            "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                            "RC",  "FAT", "ND",  "AP", "ME",  "PC"};
    for (int i = 0; i < int(std::size(kEspecies)); ++i)
        if (especie == QLatin1String(kEspecies[i]))
            return i + 1;
    return int(integerOrZero(especie));
}

// Upper case, only the characters the bank's free field takes (so "Ç" and "/" are dropped), 30 at most.
QString campoUtilizacaoBB(const QString& texto) {
    static const QString kAcentos = QStringLiteral("ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜ");
    QString r;
    // Upper case comes first: a lower-case letter is in none of the sets tested and would be
    // dropped. "Pedido 12/34" becomes "PEDIDO 1234".
    for (QChar c : texto.toUpper())
        if (c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || kAcentos.contains(c))
            r += c;
    // Cut first and trimmed afterwards, so a blank that lands on the 30th place goes too.
    return r.left(30).trimmed();
}

// 1 for a document of 11 digits, the length of a CPF, and 2 for any other length. Punctuation does
// not count, and a leading zero does, since the text is measured and not the number.
int tipoInscricaoBB(const QString& documento) {
    return onlyDigits(documento).size() == 11 ? 1 : 2;
}

// The code of the title's interest, set on the title from its kind when empty.
int codigoMoraBB(TRUVeTitulo* t) {
    // A code already on the title wins over its kind. A derived one is stored on the title, so
    // whoever reads CodigoMora afterwards sees it.
    if (t->CodigoMora().isEmpty()) {
        switch (t->CodigoMoraJuros) {
        case TRUVeCodigoJuros::cjValorDia:
            t->SetCodigoMora(QStringLiteral("1"));
            break;
        case TRUVeCodigoJuros::cjTaxaMensal:
            t->SetCodigoMora(QStringLiteral("2"));
            break;
        case TRUVeCodigoJuros::cjIsento:
            t->SetCodigoMora(QStringLiteral("3"));
            break;
        default:
            break;
        }
    }
    bool ok = false;
    // Empty text and letters fail here and count as 3, the code cjIsento also gets, for which
    // valorPorTipoBB writes no amount.
    const int c = t->CodigoMora().trimmed().toInt(&ok);
    return ok ? c : 3;
}

// Writes v under the name that fits the type: 1 is an amount and 2 a percentage. Any other type
// adds nothing, so the object is left with its type but no value.
void valorPorTipoBB(TRUVeJSONObject& o, int tipo, const QString& valor, const QString& percentual, double v) {
    if (tipo == 1)
        o.AddPair(valor, v);
    else if (tipo == 2)
        o.AddPair(percentual, v);
}

// One of the title's three discounts in a common form, so that loops can treat them alike. The
// date is a reference into the title, which must outlive this; type and value are copies.
struct DescontoBB {
    const QDate& data;
    TRUVeTipoDesconto tipo;
    Currency valor;
    // corpoRegistro puts the name of the whole JSON object here instead, such as
    // "segundoDesconto".
    const char* ordem; // "Primeiro", "Segundo", "Terceiro"
};

// The changes of the discounts: granted, changed, or their dates moved; false for any other occurrence.
bool alteracaoDescontoBB(TRUVeJSONObject& json, TRUVeTitulo& t) {
    auto indicador = [&json](const char* nome) {
        json.AddPair(QString::fromLatin1(nome), QStringLiteral("S"));
    };
    const DescontoBB descontos[] = {{t.DataDesconto, t.TipoDesconto, t.ValorDesconto, "Primeiro"},
                                    {t.DataDesconto2, t.TipoDesconto2, t.ValorDesconto2, "Segundo"},
                                    {t.DataDesconto3, t.TipoDesconto3, t.ValorDesconto3, "Terceiro"}};
    // The discounts with a value, under the names of an attribution or of a change.
    auto objetoDescontos = [&](const char* objeto, const char* valor, const char* percentual,
                               const char* data) {
        // When all three values are zero no object is added, and the body carries the indicator
        // alone.
        bool algum = false;
        for (const DescontoBB& d : descontos)
            algum = algum || d.valor != Currency();
        if (!algum)
            return;
        TRUVeJSONObject& o = json.AddObject(QString::fromLatin1(objeto));
        for (const DescontoBB& d : descontos) {
            if (d.valor <= Currency())
                continue;
            // The ordinal ends each name. A first discount of type 1 and value 10 gives
            // tipoPrimeiroDesconto 1 and valorPrimeiroDesconto 10 when granted, or
            // novoValorPrimeiroDesconto 10 when changed; with type 2 the amount goes under
            // percentual or novoPercentual.
            const QString ordem = QString::fromLatin1(d.ordem) + QStringLiteral("Desconto");
            const int tipo = int(d.tipo);
            o.AddPair(QStringLiteral("tipo") + ordem, tipo);
            valorPorTipoBB(o, tipo, QString::fromLatin1(valor) + ordem,
                           QString::fromLatin1(percentual) + ordem, d.valor.toDouble());
            o.AddPair(QString::fromLatin1(data) + ordem, DataComPontos(d.data));
        }
    };
    switch (t.OcorrenciaOriginal.Tipo) {
    case TOc::toRemessaConcederDesconto:
        indicador("indicadorAtribuirDesconto");
        objetoDescontos("desconto", "valor", "percentual", "data");
        return true;
    case TOc::toRemessaAlterarDesconto:
        indicador("indicadorAlterarDesconto");
        objetoDescontos("alteracaoDesconto", "novoValor", "novoPercentual", "novaDataLimite");
        return true;
    case TOc::toRemessaNaoConcederDesconto: {
        indicador("indicadorAlterarDataDesconto");
        // This occurrence sends dates and no values. Each valid date goes under its own ordinal,
        // as in novaDataLimiteSegundoDesconto, and without any the object is left out.
        if (descontos[0].data.isValid() || descontos[1].data.isValid() || descontos[2].data.isValid()) {
            TRUVeJSONObject& o = json.AddObject(QStringLiteral("alteracaoDataDesconto"));
            for (const DescontoBB& d : descontos)
                if (d.data.isValid())
                    o.AddPair(QStringLiteral("novaDataLimite") + QString::fromLatin1(d.ordem) +
                                  QStringLiteral("Desconto"),
                              DataComPontos(d.data));
        }
        return true;
    }
    default:
        // Nothing has been written to json at this point, so the next helper can try the same
        // body.
        return false;
    }
}

// The changes of interest, fine, protest, negative listing and deadline; false for any other occurrence.
bool alteracaoEncargosBB(TRUVeJSONObject& json, TRUVeTitulo& t) {
    auto indicador = [&json](const char* nome) {
        json.AddPair(QString::fromLatin1(nome), QStringLiteral("S"));
    };
    switch (t.OcorrenciaOriginal.Tipo) {
    case TOc::toRemessaProtestar:
        indicador("indicadorProtestar");
        // The number of days is sent when positive; otherwise the indicator goes alone.
        if (t.DiasDeProtesto() > 0)
            json.AddObject(QStringLiteral("protesto"))
                .AddPair(QStringLiteral("quantidadeDiasProtesto"), t.DiasDeProtesto());
        return true;
    case TOc::toRemessaSustarProtesto:
        indicador("indicadorSustacaoProtesto");
        return true;
    case TOc::toRemessaCancelarInstrucaoProtesto:
        indicador("indicadorCancelarProtesto");
        return true;
    case TOc::toRemessaDispensarJuros:
        indicador("indicadorDispensarJuros");
        return true;
    case TOc::toRemessaCobrarJurosMora:
        indicador("indicadorCobrarJuros");
        // Without positive interest the indicator goes alone, with no "juros" object.
        if (t.ValorMoraJuros > 0) {
            bool ok = false;
            // The code is read as it stands on the title; it is not derived from the interest kind
            // here, as codigoMoraBB does for a registration.
            const int codigo = t.CodigoMora().trimmed().toInt(&ok);
            TRUVeJSONObject& o = json.AddObject(QStringLiteral("juros"));
            o.AddPair(QStringLiteral("tipoJuros"), ok ? codigo : 3);
            if (ok && codigo == 1)
                o.AddPair(QStringLiteral("valorJuros"), t.ValorMoraJuros);
            else if (!ok || codigo == 2)
                o.AddPair(QStringLiteral("taxaJuros"), t.ValorMoraJuros);
        }
        return true;
    case TOc::toRemessaAlterarMulta:
        indicador("indicadorCobrarMulta");
        // The fine's details need its start date; without one the indicator goes alone.
        if (t.DataMulta.isValid()) {
            // PercentualMulta holds an amount when MultaValorFixo is set. A 2 then gives type 1
            // and valorMulta 2, otherwise type 2 and taxaMulta 2. No fine is type 3 here, while
            // corpoRegistro uses 0.
            const int tipo = t.PercentualMulta > 0 ? (t.MultaValorFixo ? 1 : 2) : 3;
            TRUVeJSONObject& o = json.AddObject(QStringLiteral("multa"));
            o.AddPair(QStringLiteral("tipoMulta"), tipo);
            o.AddPair(QStringLiteral("dataInicioMulta"), DataComPontos(t.DataMulta));
            valorPorTipoBB(o, tipo, QStringLiteral("valorMulta"), QStringLiteral("taxaMulta"),
                           t.PercentualMulta);
        }
        return true;
    case TOc::toRemessaDispensarMulta:
        indicador("indicadorDispensarMulta");
        return true;
    case TOc::toRemessaAlterarPrazoLimiteRecebimento: {
        indicador("indicadorAlterarPrazoBoletoVencido");
        // The deadline goes as days after the due date: due on the 10th and payable until the 25th
        // gives 15. A missing date gives 0, and neither 0 nor a negative count is sent.
        const qint64 dias = t.Vencimento().isValid() && t.DataLimitePagto.isValid()
                                ? t.Vencimento().daysTo(t.DataLimitePagto)
                                : 0;
        if (dias > 0)
            json.AddObject(QStringLiteral("alteracaoPrazo"))
                .AddPair(QStringLiteral("quantidadeDiasAceite"), dias);
        return true;
    }
    case TOc::toRemessaNegativacaoSemProtesto:
        indicador("indicadorNegativar");
        // The listing's details are sent when the title has a positive number of days.
        if (t.DiasDeNegativacao() > 0) {
            TRUVeJSONObject& o = json.AddObject(QStringLiteral("negativacao"));
            o.AddPair(QStringLiteral("quantidadeDiasNegativacao"), t.DiasDeNegativacao());
            o.AddPair(QStringLiteral("tipoNegativacao"), 1);
        }
        return true;
    default:
        return false;
    }
}

// The changes of the title's own data (abatement, due date, address, own number, value).
void alteracaoDadosBB(TRUVeJSONObject& json, TRUVeTitulo& t) {
    auto indicador = [&json](const char* nome) {
        json.AddPair(QString::fromLatin1(nome), QStringLiteral("S"));
    };
    const TRUVeSacado& s = t.Sacado();
    // Last of the three helpers, so it has no result to report: an occurrence unknown here too
    // leaves the body with the agreement number and no instruction.
    switch (t.OcorrenciaOriginal.Tipo) {
    case TOc::toRemessaConcederAbatimento:
        indicador("indicadorIncluirAbatimento");
        // Currency() is zero, so just a positive abatement is sent with the indicator.
        if (t.ValorAbatimento > Currency())
            json.AddObject(QStringLiteral("abatimento"))
                .AddPair(QStringLiteral("valorAbatimento"), t.ValorAbatimento);
        return;
    // Cancelling and changing an abatement share one indicator; the new value goes along when it
    // is positive.
    case TOc::toRemessaCancelarAbatimento:
    case TOc::toRemessaAlterarValorAbatimento:
        indicador("indicadorAlterarAbatimento");
        if (t.ValorAbatimento > Currency())
            json.AddObject(QStringLiteral("alteracaoAbatimento"))
                .AddPair(QStringLiteral("novoValorAbatimento"), t.ValorAbatimento);
        return;
    case TOc::toRemessaAlterarVencimento:
        indicador("indicadorNovaDataVencimento");
        if (t.Vencimento().isValid())
            json.AddObject(QStringLiteral("alteracaoData"))
                .AddPair(QStringLiteral("novaDataVencimento"), DataComPontos(t.Vencimento()));
        return;
    case TOc::toRemessaAlterarNomeEnderecoSacado: {
        indicador("indicadorAlterarEnderecoPagador");
        // The address is sent whole and unchecked, so fields empty on the title go out empty. The
        // postal code is text here, while a registration sends it as a number.
        TRUVeJSONObject& o = json.AddObject(QStringLiteral("alteracaoEndereco"));
        o.AddPair(QStringLiteral("enderecoPagador"), s.Logradouro);
        o.AddPair(QStringLiteral("bairroPagador"), s.Bairro);
        o.AddPair(QStringLiteral("cidadePagador"), s.Cidade);
        o.AddPair(QStringLiteral("UFPagador"), s.UF);
        o.AddPair(QStringLiteral("CEPPagador"), s.CEP);
        return;
    }
    case TOc::toRemessaAlterarSeuNumero:
        indicador("indicadorAlterarSeuNumero");
        // An empty own number is not sent as a new one; the indicator goes alone.
        if (!t.SeuNumero.isEmpty())
            json.AddObject(QStringLiteral("alteracaoSeuNumero"))
                .AddPair(QStringLiteral("codigoSeuNumero"), t.SeuNumero);
        return;
    case TOc::toRemessaAlteracaoValorNominal:
        indicador("indicadorNovoValorNominal");
        if (t.ValorDocumento() > Currency())
            json.AddObject(QStringLiteral("alteracaoValor"))
                .AddPair(QStringLiteral("novoValorNominal"), t.ValorDocumento());
        return;
    default:
        break;
    }
}

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParBancoBrasilAPI(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_BancoBrasil_API>(ws),
            std::make_unique<TRetornoEnvio_BancoBrasil_API>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

TBoletoW_BancoBrasil_API::TBoletoW_BancoBrasil_API(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    // The token addresses come from the configured service and all get the same path; the
    // environment's choice is not made here.
    const ServicoBanco s = ServicoDoBanco(kEscritorBB);
    definirEnderecos(FOAuth->URL(), s.token, QStringLiteral("/oauth/token"));
}

// The number as the bank's own layout formats it, or empty without a title. The path and the
// registration body both use it, so a slip is later found under the number it was registered with.
QString TBoletoW_BancoBrasil_API::numeroTitulo() {
    return FTitulo ? FBoleto->Banco()->MontarCampoNossoNumero(FTitulo) : QString();
}

void TBoletoW_BancoBrasil_API::Authorization() {
    const ServicoBanco s = ServicoDoBanco(kEscritorBB);
    // Both addresses of the chosen environment are needed, the API's and the token's. A blank one
    // throws before the base class goes on with the authorization, with a message that names the
    // keys to fill in.
    const TTipoAmbienteWS a = FBoleto->Configuracoes().WebService.Ambiente;
    if (s.Api(a).trimmed().isEmpty() || s.Token(a).trimmed().isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(
                ": os endereços da API de cobrança do Banco do Brasil para o ambiente %1 não foram "
                "definidos: informe-os em RUVeBoletoServicos.ini, seção %2 (chaves Api%3 e "
                "Token%3), com os endereços que o banco informa para a sua aplicação.")
                .arg(RUVeBoletoConversao::TipoAmbienteWSToDescricao(a), kEscritorBB,
                     a == TTipoAmbienteWS::tawsProducao      ? QStringLiteral("Producao")
                     : a == TTipoAmbienteWS::tawsHomologacao ? QStringLiteral("Homologacao")
                                                             : QStringLiteral("SandBox")));
    TBoletoWSRESTJSON::Authorization();
}

void TBoletoW_BancoBrasil_API::DefinirURL() {
    definirEnderecos(*FPURL, ServicoDoBanco(kEscritorBB).api, QStringLiteral("/cobrancas/v2"));
    const QString chave = FBoleto->Cedente()->CedenteWS().KeyUser();
    // The key travels in the address: the log and the messages shown mask its value wherever it appears.
    FBoletoWS->Log().AdicionarSegredo(chave);
    // Opens the query with "?", so it follows the complete path, and later parameters such as the
    // agreement join with "&".
    const QString k =
        QStringLiteral("?gw-dev-app-key=") + QString::fromLatin1(QUrl::toPercentEncoding(chave));
    // A short agreement leaves blanks in the number: the path carries them encoded.
    const QString n = QString::fromLatin1(QUrl::toPercentEncoding(numeroTitulo()));
    // Digits of the agreement as text, leading zeros kept; in the bodies the agreement goes as a
    // number.
    const QString convenio = QStringLiteral("&numeroConvenio=") + onlyDigits(FBoleto->Cedente()->Convenio);
    QString caminho;
    switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
        caminho = QStringLiteral("/boletos") + k;
        break;
    case TOperacao::tpAltera:
        caminho = QStringLiteral("/boletos/") + n + k;
        break;
    case TOperacao::tpBaixa:
        caminho = QStringLiteral("/boletos/") + n + QStringLiteral("/baixar") + k;
        break;
    // The filter follows the key in the query; parametrosConsulta brings no separator of its own,
    // so the "&" is added here.
    case TOperacao::tpConsulta:
        caminho = QStringLiteral("/boletos") + k + QLatin1Char('&') + parametrosConsulta();
        break;
    case TOperacao::tpConsultaDetalhe:
        caminho = QStringLiteral("/boletos/") + n + k + convenio;
        break;
    case TOperacao::tpPIXCriar:
        caminho = QStringLiteral("/boletos/") + n + QStringLiteral("/gerar-pix") + k;
        break;
    case TOperacao::tpPIXCancelar:
        caminho = QStringLiteral("/boletos/") + n + QStringLiteral("/cancelar-pix") + k;
        break;
    case TOperacao::tpPIXConsultar:
        caminho = QStringLiteral("/boletos/") + n + QStringLiteral("/pix") + k + convenio;
        break;
    // Leaves the path empty for an operation without an address; GerarDados is the one that
    // refuses it.
    default:
        break;
    }
    FPURL->SetPathURI(caminho);
}

void TBoletoW_BancoBrasil_API::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    // The partner header is sent when the software house has a key; an empty one adds no header.
    if (!FBoleto->KeySoftwareHouse.isEmpty())
        AddHeaderParam(QStringLiteral("x-bb-portal-devx-cnpj-parceiro"), FBoleto->KeySoftwareHouse);
}

void TBoletoW_BancoBrasil_API::GerarDados() {
    if (!FBoleto)
        return;
    // Cleared first, so a query does not go out with the body of an earlier operation.
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    const qint64 convenio = DigitosInteiro(FBoleto->Cedente()->Convenio);
    TRUVeJSONObject json;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        // Without a title the method is still set, but the body stays empty.
        if (FTitulo)
            corpoRegistro(json);
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        if (FTitulo)
            corpoAlteracao(json);
        break;
    // Write-off and the creation or cancelling of a PIX differ by their paths; their body is the
    // agreement number alone.
    case TOperacao::tpBaixa:
    case TOperacao::tpPIXCriar:
    case TOperacao::tpPIXCancelar:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo)
            json.AddPair(QStringLiteral("numeroConvenio"), convenio);
        break;
    case TOperacao::tpConsulta:
        // The filter is checked before anything is sent.
        parametrosConsulta();
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    case TOperacao::tpConsultaDetalhe:
    case TOperacao::tpPIXConsultar:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
    // The queries add no pair, so their message stays empty instead of becoming "{}".
    if (json.Count() > 0)
        FPDadosMsg = json.ToJSON();
}

// Days until protest for a registration: 0 without a protest date, otherwise a count the bank
// takes, or an exception. corpoRegistro calls it while the body is being built, so a wrong count
// stops the title before it is sent.
int TBoletoW_BancoBrasil_API::diasProtesto() {
    if (!FTitulo->DataProtesto().isValid())
        return 0;
    const int d = FTitulo->DiasDeProtesto();
    // Business days accept 3 to 5. Any other kind is counted in calendar days: 29 and 35 pass, 30
    // does not.
    const bool ok = FTitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis
                        ? d >= 3 && d <= 5
                        : (d >= 6 && d <= 29) || d == 35 || d == 40 || d == 45;
    if (!ok)
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(" TipoDiasProtesto ou DataProtesto inválido.") + kCRLF +
            QStringLiteral("Para DiasUteis: deve ser entre 3 e 5.") + kCRLF +
            QStringLiteral("Para DiasCorridos: deve ser 6..29, 35, 40 ou 45.") + kCRLF +
            ServicoDoBanco(kEscritorBB).Valor(QStringLiteral("Documentacao")));
    return d;
}

// Writes the full registration. Optional groups are added when their date, value or document is
// present, and a missing group leaves its object out altogether.
void TBoletoW_BancoBrasil_API::corpoRegistro(TRUVeJSONObject& json) {
    TRUVeTitulo* t = FTitulo;
    TRUVeCedente* c = FBoleto->Cedente();
    // Agreement, portfolio and variation go as integers, so their leading zeros are not sent.
    json.AddPair(QStringLiteral("numeroConvenio"), DigitosInteiro(c->Convenio));
    json.AddPair(QStringLiteral("numeroCarteira"), DigitosInteiro(t->Carteira()));
    json.AddPair(QStringLiteral("numeroVariacaoCarteira"), DigitosInteiro(c->Modalidade));
    // 4 for a tied title, 1 for all other kinds.
    json.AddPair(QStringLiteral("codigoModalidade"), c->CaracTitulo == TRUVeCaracTitulo::tcVinculada ? 4 : 1);
    json.AddPair(QStringLiteral("dataEmissao"), DataComPontos(t->DataDocumento));
    json.AddPair(QStringLiteral("dataVencimento"), DataComPontos(t->Vencimento()));
    json.AddPair(QStringLiteral("valorOriginal"), t->ValorDocumento());
    json.AddPair(QStringLiteral("valorAbatimento"), t->ValorAbatimento);
    json.AddPair(QStringLiteral("quantidadeDiasProtesto"), diasProtesto());
    // A limit date is what allows payment after the due date. Due on 10 May with a limit of 9
    // June, the slip is sent with "S" and 30 days; without a limit both fields are left out.
    if (t->DataLimitePagto.isValid()) {
        json.AddPair(QStringLiteral("indicadorAceiteTituloVencido"), QStringLiteral("S"));
        json.AddPair(QStringLiteral("numeroDiasLimiteRecebimento"),
                     int(t->Vencimento().daysTo(t->DataLimitePagto)));
    }
    json.AddPair(QStringLiteral("codigoAceite"),
                 t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"));
    json.AddPair(QStringLiteral("codigoTipoTitulo"), codigoTipoTituloBB(t->EspecieDoc));
    json.AddPair(QStringLiteral("descricaoTipoTitulo"), t->EspecieDoc);
    json.AddPair(QStringLiteral("indicadorPermissaoRecebimentoParcial"),
                 t->TipoPagamento == TTipo_Pagamento::tpAceita_Qualquer_Valor ? QStringLiteral("S")
                                                                              : QStringLiteral("N"));
    json.AddPair(QStringLiteral("campoUtilizacaoBeneficiario"), campoUtilizacaoBB(t->NumeroDocumento));
    // The document number stands in for an empty own number. The cut to 15 comes last, after upper
    // case and trimming.
    json.AddPair(QStringLiteral("numeroTituloBeneficiario"),
                 (t->SeuNumero.isEmpty() ? t->NumeroDocumento : t->SeuNumero).toUpper().trimmed().left(15));
    // The client's number is sent when the title has a positive one; otherwise the field is
    // absent, not empty or zero.
    if (integerOrZero(t->NossoNumero()) > 0)
        json.AddPair(QStringLiteral("numeroTituloCliente"), numeroTitulo());
    // The message lines become one text joined by blanks, of which 30 characters remain.
    json.AddPair(QStringLiteral("mensagemBloquetoOcorrencia"),
                 t->Mensagem.join(QLatin1Char(' ')).trimmed().left(30).toUpper());

    const DescontoBB descontos[] = {
        {t->DataDesconto, t->TipoDesconto, t->ValorDesconto, "desconto"},
        {t->DataDesconto2, t->TipoDesconto2, t->ValorDesconto2, "segundoDesconto"},
        {t->DataDesconto3, t->TipoDesconto3, t->ValorDesconto3, "terceiroDesconto"}};
    for (const DescontoBB& d : descontos) {
        // A valid date decides here whether a discount is sent, whatever its value;
        // alteracaoDescontoBB goes by the value instead.
        if (!d.data.isValid())
            continue;
        TRUVeJSONObject& o = json.AddObject(QString::fromLatin1(d.ordem));
        // The enumerator's number is sent as the bank's type, so the numbering of
        // TRUVeTipoDesconto is part of this request.
        const int tipo = int(d.tipo);
        o.AddPair(QStringLiteral("tipo"), tipo);
        o.AddPair(QStringLiteral("dataExpiracao"), DataComPontos(d.data));
        valorPorTipoBB(o, tipo, QStringLiteral("valor"), QStringLiteral("porcentagem"), d.valor.toDouble());
    }
    if (t->ValorMoraJuros > 0) {
        TRUVeJSONObject& o = json.AddObject(QStringLiteral("jurosMora"));
        // May store a derived code on the title. With code 1 ValorMoraJuros goes as an amount,
        // with 2 as a percentage, and with 3 the type goes alone.
        const int tipo = codigoMoraBB(t);
        o.AddPair(QStringLiteral("tipo"), tipo);
        valorPorTipoBB(o, tipo, QStringLiteral("valor"), QStringLiteral("porcentagem"), t->ValorMoraJuros);
    }
    if (t->DataMulta.isValid()) {
        TRUVeJSONObject& o = json.AddObject(QStringLiteral("multa"));
        // A fine date with a zero fine sends type 0 and neither date nor value. Otherwise a fine
        // of 2 is an amount when MultaValorFixo is set and a percentage when it is not.
        const int tipo = t->PercentualMulta == 0 ? 0 : t->MultaValorFixo ? 1 : 2;
        o.AddPair(QStringLiteral("tipo"), tipo);
        if (tipo != 0)
            o.AddPair(QStringLiteral("data"), DataComPontos(t->DataMulta));
        valorPorTipoBB(o, tipo, QStringLiteral("valor"), QStringLiteral("porcentagem"), t->PercentualMulta);
    }
    const TRUVeSacado& s = t->Sacado();
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("pagador"));
    p.AddPair(QStringLiteral("tipoInscricao"), tipoInscricaoBB(s.CNPJCPF));
    // The document goes as a number and loses its leading zeros. The type beside it was counted on
    // the text, so a CPF that begins with 0 is still type 1.
    p.AddPair(QStringLiteral("numeroInscricao"), DigitosInteiro(s.CNPJCPF));
    p.AddPair(QStringLiteral("nome"), s.NomeSacado);
    p.AddPair(QStringLiteral("endereco"), s.Logradouro + QLatin1Char(' ') + s.Numero);
    p.AddPair(QStringLiteral("cep"), DigitosInteiro(s.CEP));
    p.AddPair(QStringLiteral("cidade"), s.Cidade);
    p.AddPair(QStringLiteral("bairro"), s.Bairro);
    p.AddPair(QStringLiteral("uf"), s.UF);
    // The final beneficiary is sent when the guarantor has a document; a name alone does not add
    // it.
    if (!s.SacadoAvalista.CNPJCPF.isEmpty()) {
        TRUVeJSONObject& b = json.AddObject(QStringLiteral("beneficiarioFinal"));
        b.AddPair(QStringLiteral("tipoInscricao"), tipoInscricaoBB(s.SacadoAvalista.CNPJCPF));
        b.AddPair(QStringLiteral("numeroInscricao"), DigitosInteiro(s.SacadoAvalista.CNPJCPF));
        b.AddPair(QStringLiteral("nome"), s.SacadoAvalista.NomeAvalista);
    }
    // The listing days and the agency that receives the listing go together or not at all.
    if (t->DiasDeNegativacao() > 0) {
        json.AddPair(QStringLiteral("quantidadeDiasNegativacao"), t->DiasDeNegativacao());
        json.AddPair(QStringLiteral("orgaoNegativador"), integerOrZero(t->OrgaoNegativador));
    }
    json.AddPair(QStringLiteral("indicadorPix"),
                 c->CedenteWS().IndicadorPix ? QStringLiteral("S") : QStringLiteral("N"));
}

void TBoletoW_BancoBrasil_API::corpoAlteracao(TRUVeJSONObject& json) {
    TRUVeTitulo* t = FTitulo;
    json.AddPair(QStringLiteral("numeroConvenio"), DigitosInteiro(FBoleto->Cedente()->Convenio));
    // The helpers run in order until one knows the occurrence: && skips the rest after a true, so
    // a body gets one instruction. A new occurrence belongs in exactly one of them.
    if (!alteracaoDescontoBB(json, *t) && !alteracaoEncargosBB(json, *t))
        alteracaoDadosBB(json, *t);
}

// Builds the list query without "?" or a leading "&", and throws when a mandatory part is missing.
// It changes nothing, so GerarDados can call it just for the checks and DefinirURL again for the
// text.
QString TBoletoW_BancoBrasil_API::parametrosConsulta() {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    const TRUVeCedente* c = FBoleto->Cedente();
    // The situation has no default: the caller must choose one, and the test below sends
    // isbBaixado as "B" and any other as "A".
    if (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbNenhum)
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(" Obrigatório informar o indicadorSituacao diferente de isbNenhum. "));
    if (c->Agencia().isEmpty())
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(" Obrigatório informar o agenciaBeneficiario. "));
    if (c->Conta().isEmpty())
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(" Obrigatório informar o contaBeneficiario. "));
    QStringList p;
    // Adds a numeric filter when it is positive; zero stands for a filter that was not set.
    auto se = [&p](const char* nome, qint64 v) {
        if (v > 0)
            p << QString::fromLatin1(nome) + QString::number(v);
    };
    // Passing through an integer drops the leading zeros: "0123" goes as 123.
    auto semZeros = [](const QString& t) { return QString::number(DigitosInteiro(t)); };
    p << QStringLiteral("indicadorSituacao=") +
             (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbBaixado ? QStringLiteral("B")
                                                                              : QStringLiteral("A"));
    se("contaCaucao=", f.contaCaucao);
    p << QStringLiteral("agenciaBeneficiario=") + semZeros(c->Agencia());
    p << QStringLiteral("contaBeneficiario=") + semZeros(c->Conta());
    se("carteiraConvenio=", f.carteira);
    se("variacaoCarteiraConvenio=", f.carteiraVariacao);
    se("modalidadeCobranca=", f.modalidadeCobranca);
    const QString doc = onlyDigits(f.cnpjCpfPagador);
    // The two check digits travel apart from the rest: 11222333000181 gives
    // cnpjPagador=112223330001 and digitoCNPJPagador=81. An 11-digit document splits 9 and 2. Any
    // other length adds no payer filter, so the query is then not narrowed by payer.
    if (doc.size() == 14)
        p << QStringLiteral("cnpjPagador=") + doc.left(12)
          << QStringLiteral("digitoCNPJPagador=") + doc.right(2);
    else if (doc.size() == 11)
        p << QStringLiteral("cpfPagador=") + doc.left(9)
          << QStringLiteral("digitoCPFPagador=") + doc.right(2);
    const std::pair<const char*, const TRUVeDataPeriodo*> periodos[] = {
        {"Vencimento", f.dataVencimento()}, {"Registro", f.dataRegistro()}, {"Movimento", f.dataMovimento()}};
    // The name completes the parameter, as in dataInicioVencimento and dataFimVencimento. Start
    // and end are tested apart, so a period may be open on either side.
    for (const auto& [nome, per] : periodos) {
        if (!per)
            continue;
        if (per->DataInicio.isValid())
            p << QStringLiteral("dataInicio%1=%2").arg(QLatin1String(nome), DataComPontos(per->DataInicio));
        if (per->DataFinal.isValid())
            p << QStringLiteral("dataFim%1=%2").arg(QLatin1String(nome), DataComPontos(per->DataFinal));
    }
    se("codigoEstadoTituloCobranca=", f.codigoEstadoTituloCobranca);
    // With neither yes nor no chosen, the parameter is left out and overdue slips are not
    // filtered.
    if (f.boletoVencido == TRUVeIndicadorBoletoVencido::ibvSim)
        p << QStringLiteral("boletoVencido=S");
    else if (f.boletoVencido == TRUVeIndicadorBoletoVencido::ibvNao)
        p << QStringLiteral("boletoVencido=N");
    // Continues a list from an earlier page; an index of zero is not sent, so the query starts at
    // the beginning.
    se("indice=", qint64(f.indiceContinuidade));
    return p.join(QLatin1Char('&'));
}
