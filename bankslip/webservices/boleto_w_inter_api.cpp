/*
 * Talks to a bank's REST service for slips in two generations: version 3 when the beneficiary has
 * the Pix indicator on, version 2 otherwise. That one choice, made in pix(), governs the path, the
 * words of the list query, the field names of the body and the way a slip is identified.
 * DefinirURL sets the address and GerarDados the HTTP method and body, both from the shared
 * Operacao setting. Enviar adds a second step to a version 3 registration: it stores the request
 * code the bank returns on the title and then asks for the slip's details under that code.
 */
#include "bankslip/webservices/boleto_w_inter_api.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/resposta_json.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>

using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorInter = QStringLiteral("TBoletoW_Inter_API");

// Also applied to the lists of situations, whose comma must not go raw into the query:
// "PAGO,CANCELADO" becomes "PAGO%2CCANCELADO".
QString codificadoInter(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

// The words of the list query, by API generation.
struct PalavrasInter {
    // The tables below fill these fields by position, so the order here and the order there must
    // change together. The pointers refer to string literals, which live as long as the program.
    const char *itens, *pagina, *aberto, *vencido, *pago, *cancelado, *movimento, *ordemVencimento,
        *ordemOutra;
};
// In version 2 an open slip may also be overdue and a settled one may also be cancelled, so those
// two entries hold a pair of situations each.
const PalavrasInter kPalavrasV2{"itensPorPagina", "paginaAtual",    "EMABERTO,VENCIDO",
                                "VENCIDO",        "PAGO,CANCELADO", "CANCELADO",
                                "SITUACAO",       "DATAVENCIMENTO", "DATASITUACAO"};
// Version 3 has a single situation in each entry and orders by due date in both ordering entries.
const PalavrasInter kPalavrasV3{"paginacao.itensPorPagina",
                                "paginacao.paginaAtual",
                                "A_RECEBER",
                                "ATRASADO",
                                "RECEBIDO",
                                "CANCELADO",
                                "PAGAMENTO",
                                "DATA_VENCIMENTO",
                                "DATA_VENCIMENTO"};

// Expects digits without punctuation, since it goes by length: 11 is a person's CPF, and any other
// length, zero included, counts as a company.
QString tipoPessoaInter(const QString& documento) {
    return documento.size() == 11 ? QStringLiteral("FISICA") : QStringLiteral("JURIDICA");
}

} // namespace

namespace talvex::bankslip::ws {
// The reader is built on the same slip set as the writer, and the caller owns both.
ParCriado CriarParInterAPI(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Inter_API>(ws),
            std::make_unique<TRetornoEnvio_Inter_API>(ws->Boleto())};
}

// Fits the number to the 11 characters used in version 2 addresses: "123" becomes "00000000123",
// and a longer number keeps its first 11 characters.
QString NumeroInter(const QString& nossoNumero) {
    return nossoNumero.size() >= 11 ? nossoNumero.left(11) : nossoNumero.rightJustified(11, QLatin1Char('0'));
}
} // namespace talvex::bankslip::ws

TBoletoW_Inter_API::TBoletoW_Inter_API(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    FPAccept.clear();
    const ServicoBanco s = ServicoDoBanco(kEscritorInter);
    const QString hosts[3] = {s.token[0], s.token[1], QString()};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/oauth/v2/token"));
}

// Path, query and body each ask this again, so the indicator must not change between the steps of
// one request, or a version 3 address could go out with a version 2 body.
bool TBoletoW_Inter_API::pix() const {
    return FBoleto->Cedente()->CedenteWS().IndicadorPix;
}

// The certificates are loaded before the form is built. The three encoded values go in through one
// arg call, because text such as "%26" in a secret would be taken for a place marker by a second
// one.
void TBoletoW_Inter_API::DefinirParamOAuth() {
    CarregaCertificados();
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    // Encoded: a "&" or "=" in a secret cannot add or change a field.
    FParamsOAuth = QStringLiteral("client_id=%1&client_secret=%2&scope=%3&grant_type=client_credentials")
                       .arg(codificadoInter(c.ClientID()), codificadoInter(c.ClientSecret()),
                            codificadoInter(c.Scope()));
}

// Joins host, version path and resource. Writing off number "123" in version 2 ends in
// "/cobranca/v2/boletos/00000000123/cancelar"; in version 3 the resource is "/cobrancas" and the
// id is the request code.
void TBoletoW_Inter_API::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorInter);
    const bool v3 = pix();
    // Homologation of version 2 goes to the sandbox host as version 3 does, never to production.
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, v3 ? QStringLiteral("/cobranca/v3") : QStringLiteral("/cobranca/v2"));
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    const QString recurso = v3 ? QStringLiteral("/cobrancas") : QStringLiteral("/boletos");
    QString id;
    // Just the write-off and the detail query name a slip in the path; the other operations leave
    // id empty.
    if (FTitulo && (op == TOperacao::tpBaixa || op == TOperacao::tpConsultaDetalhe)) {
        // Version 3 knows the slip by the request code that Enviar stored, not by its number, so
        // without that code there is nothing to ask for and the call stops here.
        if (v3 && FTitulo->NossoNumeroCorrespondente.trimmed().isEmpty())
            throw ERUVeBoletoWSException(
                QStringLiteral("Boleto PIX necessario informar codigoSolicitacao, Exemplo:\r\n"
                               "NossoNumeroCorrespondente := \"058f793e-09c0-5aa2-7200-adc7778b\""));
        // The slash belongs to the id, so the paths below join the parts without adding one.
        id = QLatin1Char('/') +
             codificadoInter(v3 ? FTitulo->NossoNumeroCorrespondente : NumeroInter(FTitulo->NossoNumero()));
    }
    switch (op) {
    case TOperacao::tpInclui:
        FPURL->SetPathURI(recurso);
        break;
    case TOperacao::tpAltera:
        FPURL->SetPathURI(QStringLiteral("/comandoInstrucao"));
        break;
    case TOperacao::tpBaixa:
        FPURL->SetPathURI(recurso + id + QStringLiteral("/cancelar"));
        break;
    case TOperacao::tpConsulta:
        FPURL->SetPathURI(recurso + QLatin1Char('?') + consulta());
        break;
    case TOperacao::tpConsultaDetalhe:
        FPURL->SetPathURI(recurso + id);
        break;
    default:
        break;
    }
}

// Sets method and body for the current operation. It must run again whenever Operacao changes, as
// Enviar does, because the old body is cleared here.
void TBoletoW_Inter_API::GerarDados() {
    if (!FBoleto)
        return;
    FPDadosMsg.clear();
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    switch (op) {
    case TOperacao::tpInclui:
        FMetodoHTTP = TMetodoHTTP::htPOST;
        if (FTitulo) {
            TRUVeJSONObject json;
            corpoRegistro(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    case TOperacao::tpAltera:
        FMetodoHTTP = TMetodoHTTP::htPATCH;
        if (FTitulo) {
            TRUVeJSONObject json;
            corpoAlteracao(json);
            FPDadosMsg = json.ToJSON();
        }
        break;
    // The braces give json a scope of its own; without them the later case labels would jump over
    // its initialisation, which C++ does not allow.
    case TOperacao::tpBaixa: {
        FMetodoHTTP = TMetodoHTTP::htPOST;
        TRUVeJSONObject json;
        json.AddPair(QStringLiteral("motivoCancelamento"), pix() && FTitulo
                                                               ? QStringLiteral("Solicitado Pela Empresa")
                                                               : QStringLiteral("PAGODIRETOAOCLIENTE"));
        FPDadosMsg = json.ToJSON();
        break;
    }
    // Both queries keep the body empty, since everything they ask is in the address.
    case TOperacao::tpConsulta:
    case TOperacao::tpConsultaDetalhe:
        FMetodoHTTP = TMetodoHTTP::htGET;
        break;
    default:
        operacaoNaoImplementada(op);
    }
}

// For a version 3 registration, sends the title and then queries it, so that FRetornoWS ends with
// the slip's details instead of the bare request code. All other cases return the result of the
// single send. When the answer has no code, the first result stands and no query is made.
bool TBoletoW_Inter_API::Enviar() {
    const bool enviado = TBoletoWSRESTJSON::Enviar();
    TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    if (!pix() || ws.Operacao != TOperacao::tpInclui || !FTitulo)
        return enviado;
    QString erro;
    const auto json = LerObjetoJSON(FRetornoWS, erro);
    // An answer that is not a JSON object leaves json null, and that counts the same as one
    // without a code.
    const QString codigo =
        json ? TextoJSON(json.get(), QStringLiteral("codigoSolicitacao")).trimmed() : QString();
    if (codigo.isEmpty())
        return enviado;
    // The bank holds the title from here on: its code is kept whatever the GET brings.
    FTitulo->NossoNumeroCorrespondente = codigo;
    bool resultado = false;
    try {
        // Operacao is a setting shared with the rest of the component, so it is borrowed for the
        // query and put back both after success and on an exception. Left as a detail query, it
        // would turn the next registration into a GET.
        ws.Operacao = TOperacao::tpConsultaDetalhe;
        // Under the new operation this switches the method to GET and drops the registration body.
        GerarDados();
        resultado = TBoletoWSRESTJSON::Enviar();
    } catch (...) {
        ws.Operacao = TOperacao::tpInclui;
        throw;
    }
    ws.Operacao = TOperacao::tpInclui;
    // The result is that of the query, not of the registration: false can come back for a slip the
    // bank already holds, and the code on the title is then the way to find it.
    return resultado;
}

// Builds the query of the list with the words of the version in use. With no situation chosen,
// just the page size and, if there is one, the page number are sent.
QString TBoletoW_Inter_API::consulta() const {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    const PalavrasInter& w = pix() ? kPalavrasV3 : kPalavrasV2;
    QStringList p{QString::fromLatin1(w.itens) + QStringLiteral("=1000")};
    // The page parameter is left out at 0, so the first request goes without it.
    if (f.indiceContinuidade > 0)
        p << QString::fromLatin1(w.pagina) + QLatin1Char('=') + QString::number(qint64(f.indiceContinuidade));
    // Adds the five filter parameters together, so date kind, situation, period and ordering
    // always come from the same choice. For settled slips in version 2 it begins
    // "filtrarDataPor=SITUACAO&situacao=PAGO%2CCANCELADO".
    auto grupo = [&p](const char* data, const char* situacao, const TRUVeDataPeriodo* periodo,
                      const char* ordem) {
        p << QStringLiteral("filtrarDataPor=") + QLatin1String(data)
          << QStringLiteral("situacao=") + codificadoInter(QLatin1String(situacao))
          << QStringLiteral("dataInicial=") + DataISO(periodo->DataInicio)
          << QStringLiteral("dataFinal=") + DataISO(periodo->DataFinal)
          << QStringLiteral("ordenarPor=") + QLatin1String(ordem);
    };
    switch (f.indicadorSituacao) {
    // Open slips are filtered by a period whose start date is valid. The overdue indicator narrows
    // the due date filter alone; the one by issue date uses the open situation regardless.
    case TRUVeIndicadorSituacaoBoleto::isbAberto:
        if (f.dataVencimento()->DataInicio.isValid())
            grupo("VENCIMENTO", f.boletoVencido == TRUVeIndicadorBoletoVencido::ibvSim ? w.vencido : w.aberto,
                  f.dataVencimento(), w.ordemVencimento);
        if (f.dataRegistro()->DataInicio.isValid())
            grupo("EMISSAO", w.aberto, f.dataRegistro(), w.ordemOutra);
        break;
    case TRUVeIndicadorSituacaoBoleto::isbBaixado:
        grupo(w.movimento, w.pago, f.dataMovimento(), w.ordemOutra);
        break;
    case TRUVeIndicadorSituacaoBoleto::isbCancelado:
        grupo("EMISSAO", w.cancelado, f.dataMovimento(), w.ordemOutra);
        break;
    case TRUVeIndicadorSituacaoBoleto::isbNenhum:
        break;
    }
    return p.join(QLatin1Char('&'));
}

// Fills the registration body. FTitulo must not be null, which GerarDados checks first. Optional
// groups are added when the title has the data for them, and the two versions differ mainly in the
// interest and fine groups.
void TBoletoW_Inter_API::corpoRegistro(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    const bool v3 = pix();
    json.AddPair(QStringLiteral("seuNumero"), t->SeuNumero);
    json.AddPair(QStringLiteral("valorNominal"), t->ValorDocumento());
    json.AddPair(QStringLiteral("dataVencimento"), DataISO(t->Vencimento()));
    // Days between the due date and the payment limit: due on the 10th and payable until the 25th
    // gives 15. Without a limit date it is 0.
    json.AddPair(QStringLiteral("numDiasAgenda"),
                 t->DataLimitePagto.isValid() ? int(qAbs(t->Vencimento().daysTo(t->DataLimitePagto))) : 0);
    if (t->DataDesconto.isValid()) {
        TRUVeJSONObject& d = json.AddObject(QStringLiteral("desconto"));
        // The discount date is expressed as days before the due date: a discount until the 5th on
        // a slip due on the 10th gives 5.
        const int dias = int(t->DataDesconto.daysTo(t->Vencimento()));
        // The same ValorDesconto goes out as valor for a fixed amount and as taxa for a
        // percentage, so the type must be settled before the field name.
        if (t->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada) {
            d.AddPair(QStringLiteral("codigo"), QStringLiteral("VALORFIXODATAINFORMADA"));
            d.AddPair(QStringLiteral("valor"), t->ValorDesconto);
            d.AddPair(QStringLiteral("quantidadeDias"), dias);
        } else if (t->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada) {
            d.AddPair(QStringLiteral("codigo"), QStringLiteral("PERCENTUALDATAINFORMADA"));
            d.AddPair(QStringLiteral("taxa"), t->ValorDesconto);
            d.AddPair(QStringLiteral("quantidadeDias"), dias);
        }
    }
    if (t->ValorMoraJuros > 0) {
        const int codigo = CodigoMoraTitulo(t);
        TRUVeJSONObject& m = json.AddObject(QStringLiteral("mora"));
        // The two version 3 cases are tested first, which is why the plain tests for 1 and 2
        // further down are reached by version 2 alone. Version 3 sends the one field that applies;
        // version 2 also wants the date and the unused field as zero.
        if (codigo == 1 && v3) {
            m.AddPair(QStringLiteral("codigo"), QStringLiteral("VALORDIA"));
            m.AddPair(QStringLiteral("valor"), t->ValorMoraJuros);
        } else if (codigo == 2 && v3) {
            m.AddPair(QStringLiteral("codigo"), QStringLiteral("TAXAMENSAL"));
            m.AddPair(QStringLiteral("taxa"), t->ValorMoraJuros);
        } else if (codigo == 1) {
            m.AddPair(QStringLiteral("codigoMora"), QStringLiteral("VALORDIA"));
            m.AddPair(QStringLiteral("data"), DataISO(t->DataMoraJuros));
            m.AddPair(QStringLiteral("valor"), t->ValorMoraJuros);
            m.AddPair(QStringLiteral("taxa"), 0);
        } else if (codigo == 2) {
            m.AddPair(QStringLiteral("codigoMora"), QStringLiteral("TAXAMENSAL"));
            m.AddPair(QStringLiteral("data"), DataISO(t->DataMoraJuros));
            m.AddPair(QStringLiteral("taxa"), t->ValorMoraJuros);
            m.AddPair(QStringLiteral("valor"), 0);
        } else if (codigo == 3 && !v3) {
            m.AddPair(QStringLiteral("codigoMora"), QStringLiteral("ISENTO"));
            m.AddPair(QStringLiteral("taxa"), 0);
            m.AddPair(QStringLiteral("valor"), 0);
        }
    }
    // The fine's date decides whether the group exists, and the value then decides what goes in
    // it.
    if (t->DataMulta.isValid()) {
        TRUVeJSONObject& m = json.AddObject(QStringLiteral("multa"));
        const QString chave = v3 ? QStringLiteral("codigo") : QStringLiteral("codigoMulta");
        // A fixed fine of 5 gives codigoMulta VALORFIXO, data, valor 5 and taxa 0 in version 2,
        // but just codigo VALORFIXO and valor 5 in version 3.
        if (t->PercentualMulta > 0) {
            const bool fixa = t->MultaValorFixo;
            m.AddPair(chave, fixa ? QStringLiteral("VALORFIXO") : QStringLiteral("PERCENTUAL"));
            if (!v3)
                m.AddPair(QStringLiteral("data"), DataISO(t->DataMulta));
            m.AddPair(fixa ? QStringLiteral("valor") : QStringLiteral("taxa"), t->PercentualMulta);
            if (!v3)
                m.AddPair(fixa ? QStringLiteral("taxa") : QStringLiteral("valor"), 0);
        } else if (!v3) {
            m.AddPair(chave, QStringLiteral("NAOTEMMULTA"));
            m.AddPair(QStringLiteral("valor"), 0);
            m.AddPair(QStringLiteral("taxa"), 0);
        }
    }
    const TRUVeSacado& s = t->Sacado();
    // Reduced to digits before use, because tipoPessoaInter goes by length and punctuation would
    // make a CPF look like a company's document.
    const QString documento = onlyDigits(s.CNPJCPF);
    TRUVeJSONObject& p = json.AddObject(QStringLiteral("pagador"));
    p.AddPair(QStringLiteral("cpfCnpj"), documento);
    p.AddPair(QStringLiteral("tipoPessoa"), tipoPessoaInter(documento));
    p.AddPair(QStringLiteral("nome"), s.NomeSacado);
    p.AddPair(QStringLiteral("endereco"), s.Logradouro);
    p.AddPair(QStringLiteral("numero"), s.Numero);
    p.AddPair(QStringLiteral("complemento"), s.Complemento);
    p.AddPair(QStringLiteral("bairro"), s.Bairro);
    p.AddPair(QStringLiteral("cep"), onlyDigits(s.CEP));
    p.AddPair(QStringLiteral("cidade"), s.Cidade);
    p.AddPair(QStringLiteral("uf"), s.UF);
    // Ten digits or more are split after the second: "11999990000" gives ddd "11" and telefone
    // "999990000". A shorter number has no area code to split off and goes whole, and an empty one
    // is sent as "0".
    QString fone = onlyDigits(s.Fone);
    if (fone.isEmpty())
        fone = QStringLiteral("0");
    if (fone.size() < 10) {
        p.AddPair(QStringLiteral("telefone"), fone);
    } else {
        p.AddPair(QStringLiteral("ddd"), fone.left(2));
        p.AddPair(QStringLiteral("telefone"), fone.mid(2));
    }
    p.AddPair(QStringLiteral("email"), s.Email);
    const TRUVeSacadoAvalista& a = s.SacadoAvalista;
    // The guarantor goes as the final beneficiary, and just when a document is given.
    if (!a.CNPJCPF.isEmpty()) {
        const QString doc = onlyDigits(a.CNPJCPF);
        TRUVeJSONObject& b = json.AddObject(QStringLiteral("beneficiarioFinal"));
        b.AddPair(QStringLiteral("nome"), a.NomeAvalista);
        b.AddPair(QStringLiteral("cpfCnpj"), doc);
        b.AddPair(QStringLiteral("tipoPessoa"), tipoPessoaInter(doc));
        b.AddPair(QStringLiteral("cep"), a.CEP);
        b.AddPair(QStringLiteral("endereco"), a.Logradouro);
        b.AddPair(QStringLiteral("bairro"), a.Bairro);
        b.AddPair(QStringLiteral("cidade"), a.Cidade);
        b.AddPair(QStringLiteral("uf"), a.UF);
    }
}

// Writes the one field that the title's occurrence names, so a change of due date does not also
// send the amount. Version 2 gets no fields from here, and neither does an occurrence of another
// kind, an invalid date or an amount of zero.
void TBoletoW_Inter_API::corpoAlteracao(TRUVeJSONObject& json) const {
    const TRUVeTitulo* t = FTitulo;
    if (!pix())
        return;
    if (t->OcorrenciaOriginal.Tipo == TRUVeTipoOcorrencia::toRemessaAlterarVencimento &&
        t->Vencimento().isValid())
        json.AddPair(QStringLiteral("dataVencimento"), DataISO(t->Vencimento()));
    else if (t->OcorrenciaOriginal.Tipo == TRUVeTipoOcorrencia::toRemessaAlteracaoValorNominal &&
             t->ValorDocumento() > Currency())
        json.AddPair(QStringLiteral("valorNominal"), TRUVeJSONValue::amount(t->ValorDocumento()).toJSON());
}
