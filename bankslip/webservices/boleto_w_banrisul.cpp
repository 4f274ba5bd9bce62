/*
 * Builds the requests for Banrisul's collection API: the token address and scope, the path of each
 * operation, the headers and the JSON body of a registration. The operation held in the slip's
 * settings drives it all: DefinirURL picks the path, GerarHeader adds the beneficiary and
 * GerarDados sets the HTTP method and the body. Registration is the one operation with a body; the
 * list query carries its filter in the URL, and write-off and detail name the title in the path.
 * Missing settings that the requests depend on raise an exception instead of going out blank.
 */
#include "bankslip/webservices/boleto_w_banrisul.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

using talvex::bankslip::integerOrZero;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

// The name under which ServicoDoBanco looks up the token and API hosts used below.
const QString kEscritorBanrisul = QStringLiteral("TBoletoW_Banrisul");

// The code is the position in the table plus one, so the order of the entries is part of the
// message: "DM" at index 1 gives 2 and "FAT" at index 17 gives 18. A new species can only be added
// at the end without shifting the others.
QString especieBanrisul(const QString& especie) {
    static const char* const kEspecies[] = {"CH",  "DM",  "DMI", "DS", "DSI", "DR", "LC", "NCC",
                                            "NCE", "NCI", "NCR", "NP", "NPR", "TM", "TS", "NS",
                                            "RC",  "FAT", "ND",  "AP", "ME",  "PC"};
    // Starting value for a species that is already a number; it stays when no abbreviation
    // matches. The match is case-sensitive, so "dm" does not find "DM".
    int codigo = int(integerOrZero(especie));
    for (int i = 0; i < int(std::size(kEspecies)); ++i)
        if (especie == QLatin1String(kEspecies[i]))
            codigo = i + 1;
    return talvex::bankslip::fitLeft(QString::number(codigo), 2);
}

// The code of the title's interest, set on the title from its kind when empty.
int codigoMoraBanrisul(TRUVeTitulo* t) {
    // This writes to the title, so a code worked out here is found ready on the next call and
    // later changes to CodigoMoraJuros no longer count.
    if (t->CodigoMora().isEmpty())
        t->SetCodigoMora(t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? QStringLiteral("1")
                         : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                : QStringLiteral("3"));
    // A code that is not a number becomes 3, the same code corpoRegistro sends for a title without
    // interest.
    bool ok = false;
    const int c = t->CodigoMora().trimmed().toInt(&ok);
    return ok ? c : 3;
}

// Amounts and rates go into the JSON as text with two decimals, not as JSON numbers.
QString valorBanrisul(double v) {
    return TextoValor(v, 2);
}

} // namespace

namespace talvex::bankslip::ws {
// The caller owns both halves of the pair. They work on the same slip, and ws must not be null
// because its Boleto() is read here.
ParCriado CriarParBanrisul(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Banrisul>(ws), std::make_unique<TRetornoEnvio_Banrisul>(ws->Boleto())};
}
} // namespace talvex::bankslip::ws

// Only the token address is settled here; the API's path depends on the operation and is left to
// DefinirURL.
TBoletoW_Banrisul::TBoletoW_Banrisul(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kEscritorBanrisul);
    // The slots run production, homologation, sandbox; the last two repeat the same host on
    // purpose.
    const QString hosts[3] = {s.token[0], s.token[2], s.token[2]};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/auth/oauth/v2/token"));
}

void TBoletoW_Banrisul::DefinirParamOAuth() {
    CarregaCertificados();
    // The client's credentials go only in the Basic header the token client adds.
    FParamsOAuth = QStringLiteral("grant_type=client_credentials&scope=boletos");
}

// Keeps just the digits of the number as the bank's class lays it out, so separators never reach
// the path or the body. With no title it returns an empty string, which lets DefinirURL call it
// before knowing whether the operation needs a number.
QString TBoletoW_Banrisul::numeroTitulo() {
    return FTitulo ? onlyDigits(FBoleto->Banco()->MontarCampoNossoNumero(FTitulo)) : QString();
}

// Registration sends this letter in the body and write-off in a header, so both must come from
// here to agree.
QString TBoletoW_Banrisul::letraAmbiente() const {
    return FBoleto->Configuracoes().WebService.Ambiente == TTipoAmbienteWS::tawsProducao
               ? QStringLiteral("P")
               : QStringLiteral("T");
}

void TBoletoW_Banrisul::DefinirURL() {
    // Every test environment is served by the development host.
    const ServicoBanco s = ServicoDoBanco(kEscritorBanrisul);
    const QString hosts[3] = {s.api[0], s.api[2], s.api[2]};
    definirEnderecos(*FPURL, hosts, QStringLiteral("/cobranca/v1"));
    const QString n = numeroTitulo();
    // An operation not listed keeps the bare base path; GerarDados is where it is reported as not
    // implemented.
    switch (FBoleto->Configuracoes().WebService.Operacao) {
    case TOperacao::tpInclui:
        FPURL->SetPathURI(QStringLiteral("/boletos"));
        break;
    case TOperacao::tpBaixa:
        FPURL->SetPathURI(QStringLiteral("/boletos/") + n + QStringLiteral("/baixar"));
        break;
    case TOperacao::tpConsulta:
        // The filter becomes part of the path, so this line raises the same exception as
        // GerarDados when the situation is not set.
        FPURL->SetPathURI(QStringLiteral("/boletos?") + parametrosConsulta());
        break;
    case TOperacao::tpConsultaDetalhe:
        FPURL->SetPathURI(QStringLiteral("/boletos/") + n);
        break;
    default:
        break;
    }
}

void TBoletoW_Banrisul::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    const QString beneficiario = FBoleto->Cedente()->Convenio.trimmed();
    // A convênio made only of blanks counts as missing too, because it was trimmed first.
    if (beneficiario.isEmpty())
        throw ERUVeBoletoWSException(ClassName() +
                                     QStringLiteral(": informe o convênio da conta (o código de "
                                                    "beneficiário que o Banrisul deu à empresa)."));
    AddHeaderParam(QStringLiteral("bergs-beneficiario"), beneficiario);
    // A write-off has no body to hold "ambiente", hence the header.
    if (FBoleto->Configuracoes().WebService.Operacao == TOperacao::tpBaixa)
        AddHeaderParam(QStringLiteral("bergs-ambiente"), letraAmbiente());
}

void TBoletoW_Banrisul::GerarDados() {
    if (!FBoleto)
        return;
    // Without this, a body left from an earlier title would go out with an operation that writes
    // none.
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        // With no title the method is still set but the body stays empty.
        if (FTitulo) {
            TRUVeJSONObject json;
            corpoRegistro(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpBaixa:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        break;
    case TOperacao::tpConsulta:
        parametrosConsulta(); // the filter is checked before anything is sent
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

// AddObject hands back a reference to a child living inside json, so the blocks below are filled
// in place and need no step to attach them.
void TBoletoW_Banrisul::corpoRegistro(TRUVeJSONObject& json) {
    TRUVeTitulo* t = FTitulo;
    const TRUVeSacado& s = t->Sacado();
    json.AddPair(QStringLiteral("ambiente"), letraAmbiente());
    TRUVeJSONObject& ti = json.AddObject(QStringLiteral("titulo"));
    // A title without a number of its own leaves the key out altogether instead of sending zeros.
    if (integerOrZero(t->NossoNumero()) > 0)
        ti.AddPair(QStringLiteral("nosso_numero"), numeroTitulo());
    ti.AddPair(QStringLiteral("seu_numero"), t->NumeroDocumento);
    ti.AddPair(QStringLiteral("data_emissao"), DataISO(t->DataDocumento));
    ti.AddPair(QStringLiteral("data_vencimento"), DataISO(t->Vencimento()));
    ti.AddPair(QStringLiteral("valor_nominal"), valorBanrisul(t->ValorDocumento().toDouble()));
    ti.AddPair(QStringLiteral("especie"), especieBanrisul(t->EspecieDoc));
    // Trimmed before the cut, so leading blanks do not use up the 25 characters.
    ti.AddPair(QStringLiteral("id_titulo_empresa"), t->SeuNumero.toUpper().trimmed().left(25));

    const QString documento = onlyDigits(s.CNPJCPF);
    TRUVeJSONObject& p = ti.AddObject(QStringLiteral("pagador"));
    // Decided by length alone: "123.456.789-09" leaves 11 digits and gives "F"; any other length,
    // an empty document included, gives "J".
    p.AddPair(QStringLiteral("tipo_pessoa"),
              documento.size() == 11 ? QStringLiteral("F") : QStringLiteral("J"));
    p.AddPair(QStringLiteral("cpf_cnpj"), documento);
    p.AddPair(QStringLiteral("nome"), s.NomeSacado.trimmed().left(40));
    // The limit of 35 covers street, comma and number together.
    p.AddPair(QStringLiteral("endereco"), (s.Logradouro + QLatin1Char(',') + s.Numero).trimmed().left(35));
    p.AddPair(QStringLiteral("cep"), onlyDigits(s.CEP));
    p.AddPair(QStringLiteral("cidade"), s.Cidade.trimmed().left(15));
    p.AddPair(QStringLiteral("uf"), s.UF);
    p.AddPair(QStringLiteral("aceite"),
              t->Aceite == TRUVeAceiteTitulo::atSim ? QStringLiteral("A") : QStringLiteral("N"));

    TRUVeJSONObject& in = ti.AddObject(QStringLiteral("instrucoes"));
    TRUVeJSONObject& juros = in.AddObject(QStringLiteral("juros"));
    if (t->ValorMoraJuros > 0) {
        const int codigo = codigoMoraBanrisul(t);
        juros.AddPair(QStringLiteral("codigo"), codigo);
        juros.AddPair(QStringLiteral("data"), DataISO(t->DataMoraJuros));
        // Code 1 sends the field as an amount and code 2 as a rate: 1.5 with code 2 goes out as
        // "taxa". Any other code sends neither key.
        if (codigo == 1)
            juros.AddPair(QStringLiteral("valor"), valorBanrisul(t->ValorMoraJuros));
        else if (codigo == 2)
            juros.AddPair(QStringLiteral("taxa"), valorBanrisul(t->ValorMoraJuros));
    } else {
        // The block is present even without interest, holding the code and no date.
        juros.AddPair(QStringLiteral("codigo"), 3);
    }
    if (t->DataMulta.isValid()) {
        // PercentualMulta holds an amount when MultaValorFixo is set and a percentage otherwise. A
        // value of 2 gives code 1 with "valor" in the first case and code 2 with "taxa" in the
        // second; zero gives code 0 and nothing more.
        const int codigo = t->PercentualMulta > 0 ? (t->MultaValorFixo ? 1 : 2) : 0;
        TRUVeJSONObject& multa = in.AddObject(QStringLiteral("multa"));
        multa.AddPair(QStringLiteral("codigo"), codigo);
        if (codigo != 0)
            multa.AddPair(QStringLiteral("data"), DataISO(t->DataMulta));
        if (codigo == 1)
            multa.AddPair(QStringLiteral("valor"), valorBanrisul(t->PercentualMulta));
        else if (codigo == 2)
            multa.AddPair(QStringLiteral("taxa"), TextoValor(t->PercentualMulta, 1));
    }
    if (t->DataDesconto.isValid()) {
        using TD = TRUVeTipoDesconto;
        TRUVeJSONObject& d = in.AddObject(QStringLiteral("desconto"));
        // The enumeration's own number is sent, so reordering TRUVeTipoDesconto would change the
        // message.
        d.AddPair(QStringLiteral("codigo"), int(t->TipoDesconto));
        d.AddPair(QStringLiteral("data"), DataISO(t->DataDesconto));
        // The kind decides whether ValorDesconto is an amount or a percentage; kinds in neither
        // group send just the code and the date.
        if (t->TipoDesconto == TD::tdValorFixoAteDataInformada ||
            t->TipoDesconto == TD::tdValorAntecipacaoDiaCorrido)
            d.AddPair(QStringLiteral("valor"), valorBanrisul(t->ValorDesconto.toDouble()));
        else if (t->TipoDesconto == TD::tdPercentualAteDataInformada ||
                 t->TipoDesconto == TD::tdPercentualSobreValorNominalDiaCorrido)
            d.AddPair(QStringLiteral("taxa"), valorBanrisul(t->ValorDesconto.toDouble()));
    }
    TRUVeJSONObject& protesto = in.AddObject(QStringLiteral("protesto"));
    // The number of days accompanies code 1 only; with no valid protest date, code 3 stands alone.
    if (t->DataProtesto().isValid()) {
        protesto.AddPair(QStringLiteral("prazo"), t->DiasDeProtesto());
        protesto.AddPair(QStringLiteral("codigo"), 1);
    } else {
        protesto.AddPair(QStringLiteral("codigo"), 3);
    }

    TRUVeJSONObject& parcial = ti.AddObject(QStringLiteral("pag_parcial"));
    if (t->TipoPagamento != TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo) {
        parcial.AddPair(QStringLiteral("autoriza"), 1);
        parcial.AddPair(QStringLiteral("codigo"), 3);
    } else {
        // A minimum amount makes both limits go as amounts; without one, both are looked for as
        // percentages. A minimum of 10 with a maximum of 100 gives "tipo" 2, and a missing amount
        // on either side gives 1.
        const bool minimo = t->ValorMinPagamento > Currency();
        parcial.AddPair(QStringLiteral("autoriza"), 2);
        parcial.AddPair(QStringLiteral("codigo"), 2);
        parcial.AddPair(QStringLiteral("tipo"), minimo && t->ValorMaxPagamento > Currency() ? 2 : 1);
        parcial.AddPair(QStringLiteral("quantidade"), t->QtdePagamentoParcial);
        if (minimo)
            parcial.AddPair(QStringLiteral("valor_min"), valorBanrisul(t->ValorMinPagamento.toDouble()));
        else if (t->PercentualMinPagamento > Currency())
            parcial.AddPair(QStringLiteral("percentual_min"),
                            valorBanrisul(t->PercentualMinPagamento.toDouble()));
        if (minimo)
            parcial.AddPair(QStringLiteral("valor_max"), valorBanrisul(t->ValorMaxPagamento.toDouble()));
        else if (t->PercentualMaxPagamento > Currency())
            parcial.AddPair(QStringLiteral("percentual_max"),
                            valorBanrisul(t->PercentualMaxPagamento.toDouble()));
    }
    if (FBoleto->Cedente()->CedenteWS().IndicadorPix)
        ti.AddObject(QStringLiteral("hibrido")).AddPair(QStringLiteral("autoriza"), QStringLiteral("S"));
}

// Called for the URL and again by GerarDados as a check, so it must stay free of side effects.
QString TBoletoW_Banrisul::parametrosConsulta() {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    if (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbNenhum)
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(" Obrigatório informar o indicadorSituacao diferente de isbNenhum. "));
    QStringList p;
    // Only isbBaixado asks for "B"; every other situation that passed the check asks for "A".
    p << QStringLiteral("situacao_titulo=") + (f.indicadorSituacao == TRUVeIndicadorSituacaoBoleto::isbBaixado
                                                   ? QStringLiteral("B")
                                                   : QStringLiteral("A"));
    if (f.codigoEstadoTituloCobranca > 0)
        p << QStringLiteral("situacao_pagamento=%1").arg(f.codigoEstadoTituloCobranca);
    if (!f.cnpjCpfPagador.isEmpty())
        p << QStringLiteral("pagador.cpf_cnpj=") + onlyDigits(f.cnpjCpfPagador);
    const std::pair<const char*, const TRUVeDataPeriodo*> periodos[] = {
        {"baixa", f.dataMovimento()}, {"vencimento", f.dataVencimento()}, {"registro", f.dataRegistro()}};
    // Each end of a period stands by itself: a due-date period with only a start adds
    // "data_vencimento_inicial" and no final key. The movement period goes under the name "baixa".
    for (const auto& [nome, per] : periodos) {
        if (per && per->DataInicio.isValid())
            p << QStringLiteral("data_%1_inicial=%2")
                     .arg(QLatin1String(nome), DataComPontos(per->DataInicio));
        if (per && per->DataFinal.isValid())
            p << QStringLiteral("data_%1_final=%2").arg(QLatin1String(nome), DataComPontos(per->DataFinal));
    }
    // Zero or less means no page was asked for, and the key is left out.
    if (qint64(f.indiceContinuidade) > 0)
        p << QStringLiteral("paginacao.pagina_atual=%1").arg(qint64(f.indiceContinuidade));
    return p.join(QLatin1Char('&'));
}
