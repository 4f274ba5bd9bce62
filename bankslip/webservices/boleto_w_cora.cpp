#include "bankslip/webservices/boleto_w_cora.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_operacoes.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"

#include <QUrl>
#include <QUuid>

using talvex::bankslip::currencyToCents;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kEscritorCora = QStringLiteral("TBoletoW_Cora");
// The namespace of the invoice keys: fixed, so that a key never depends on the machine.
const QUuid kEspacoChavesCora(QStringLiteral("{5b0f7c3e-2d4a-4e8b-9a61-c0a0c0a0c0a0}"));

QString codificadoCora(const QString& v) {
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}

struct PeriodoCora {
    TRUVeIndicadorSituacaoBoleto situacao;
    const char* nome;
    bool movimento; // the payment period instead of the due dates
    const char* extra;
};
const PeriodoCora kPeriodosCora[] = {
    {TRUVeIndicadorSituacaoBoleto::isbNenhum, "isbNenhum", false, nullptr},
    {TRUVeIndicadorSituacaoBoleto::isbAberto, "isbAberto", false, "state=OPEN"},
    {TRUVeIndicadorSituacaoBoleto::isbBaixado, "isbBaixado", true, "state=PAID"},
    {TRUVeIndicadorSituacaoBoleto::isbCancelado, "isbCancelado", false, "state=CANCELLED"},
};

} // namespace

namespace talvex::bankslip::ws {
ParCriado CriarParCora(TBoletoWS* ws) {
    return {std::make_unique<TBoletoW_Cora>(ws), std::make_unique<TRetornoEnvio_Cora>(ws->Boleto())};
}

QString ChaveIdempotenciaCora(const QString& beneficiario, const QString& corpo) {
    return QUuid::createUuidV5(kEspacoChavesCora, beneficiario + QLatin1Char('\n') + corpo)
        .toString(QUuid::WithoutBraces);
}
} // namespace talvex::bankslip::ws

TBoletoW_Cora::TBoletoW_Cora(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kEscritorCora);
    // No sandbox: its address stays empty and is refused.
    const QString hosts[3] = {s.token[0], s.token[1], QString()};
    definirEnderecos(FOAuth->URL(), hosts, QStringLiteral("/token"));
}

void TBoletoW_Cora::GerarRemessa(QString& ADados) {
    CarregaCertificados();
    TBoletoWSRESTJSON::GerarRemessa(ADados);
}

bool TBoletoW_Cora::Enviar() {
    // The token request goes over the same client certificate.
    CarregaCertificados();
    return TBoletoWSRESTJSON::Enviar();
}

QString TBoletoW_Cora::ObterTokenOAuth() {
    FOAuth->AuthorizationType = TpAuthorizationType::atNoAuth;
    return TBoletoWSRESTJSON::ObterTokenOAuth();
}

void TBoletoW_Cora::DefinirParamOAuth() {
    CarregaCertificados();
    FOAuth->ExigirClientSecret = false;
    FParamsOAuth = QStringLiteral("client_id=%1&grant_type=client_credentials")
                       .arg(codificadoCora(FBoleto->Cedente()->CedenteWS().ClientID()));
}

void TBoletoW_Cora::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    FPIdentificador.clear();
}

void TBoletoW_Cora::DefinirURL() {
    const ServicoBanco s = ServicoDoBanco(kEscritorCora);
    const QString hosts[3] = {s.api[0], s.api[1], QString()};
    definirEnderecos(*FPURL, hosts, QString());
    FPURL->SetPathURI(FCaminho);
}

void TBoletoW_Cora::GerarDados() {
    using W = TBoletoW_Cora;
    using O = TOperacao;
    static const OperacaoREST<W> kCora[] = {
        {O::tpInclui, TMetodoHTTP::htPOST, "/invoices", nullptr, &W::corpoRegistro},
        {O::tpBaixa, TMetodoHTTP::htDELETE, "/invoices/", &W::idFatura, nullptr},
        {O::tpCancelar, TMetodoHTTP::htDELETE, "/invoices/", &W::idFatura, nullptr},
        {O::tpConsulta, TMetodoHTTP::htGET, "/invoices?", &W::consulta, nullptr},
        {O::tpConsultaDetalhe, TMetodoHTTP::htGET, "/invoices/", &W::idFatura, nullptr},
    };
    if (!FBoleto)
        return;
    const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
    const OperacaoREST<W>* o = AcharOperacao(kCora, op);
    if (!o)
        operacaoNaoImplementada(op);
    FMetodoHTTP = o->metodo;
    MontarOperacao(*this, *o, FCaminho, FPDadosMsg);
    if (op == TOperacao::tpInclui && FTitulo)
        FPIdentificador = QStringLiteral("Idempotency-Key: ") +
                          ChaveIdempotenciaCora(onlyDigits(FBoleto->Cedente()->CNPJCPF()) + QLatin1Char('|') +
                                                    FBoleto->Cedente()->CedenteWS().ClientID(),
                                                FPDadosMsg);
}

QString TBoletoW_Cora::idFatura() const {
    const QString id = FTitulo ? FTitulo->NossoNumeroCorrespondente.trimmed() : QString();
    if (id.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": o título não tem o identificador que a Cora deu na emissão "
                                         "(NossoNumeroCorrespondente); consulte a fatura no banco e grave o "
                                         "identificador antes de repetir a operação."));
    return codificadoCora(id);
}

QString TBoletoW_Cora::consulta() const {
    const TRUVeBoletoWSFiltroConsulta& f = FBoleto->Configuracoes().WebService.Filtro;
    const PeriodoCora* p = &kPeriodosCora[0];
    for (const PeriodoCora& x : kPeriodosCora)
        if (x.situacao == f.indicadorSituacao)
            p = &x;
    const TRUVeDataPeriodo* periodo = p->movimento ? f.dataMovimento() : f.dataVencimento();
    if (!periodo->DataInicio.isValid() || !periodo->DataFinal.isValid()) {
        const QString nome =
            p->movimento ? QStringLiteral("dataMovimento") : QStringLiteral("dataVencimento");
        throw ERUVeBoletoWSException(
            QStringLiteral("Para consulta %1, utilizar no filtro:\r\n%2.DataInicio e "
                           "%2.DataFinal")
                .arg(QLatin1String(p->nome), nome));
    }
    QStringList itens{QStringLiteral("start=") + DataISO(periodo->DataInicio),
                      QStringLiteral("end=") + DataISO(periodo->DataFinal)};
    if (p->extra)
        itens << QString::fromLatin1(p->extra);
    itens << QStringLiteral("perPage=100")
          << QStringLiteral("page=") +
                 QString::number(f.indiceContinuidade > 0 ? qint64(f.indiceContinuidade) : qint64(1));
    return itens.join(QLatin1Char('&'));
}

QString TBoletoW_Cora::corpoRegistro() const {
    if (!FTitulo)
        return QString();
    TRUVeTitulo* t = FTitulo;
    const QString nosso = t->NossoNumero();
    if (!nosso.isEmpty() && nosso != QLatin1String("0") &&
        nosso != QString(FBoleto->Banco()->TamanhoMaximoNossoNum(), QLatin1Char('0')))
        throw ERUVeBoletoWSException(
            QStringLiteral("Campo NossoNumero é inválido obrigatóriamente deve ser informado valor 0!"));
    TRUVeJSONObject json;
    if (!t->SeuNumero.trimmed().isEmpty())
        json.AddPair(QStringLiteral("code"), t->SeuNumero.trimmed());
    const TRUVeSacado& s = t->Sacado();
    TRUVeJSONObject& c = json.AddObject(QStringLiteral("customer"));
    c.AddPair(QStringLiteral("name"), s.NomeSacado);
    c.AddPair(QStringLiteral("email"), s.Email);
    const QString documento = onlyDigits(s.CNPJCPF);
    TRUVeJSONObject& d = c.AddObject(QStringLiteral("document"));
    d.AddPair(QStringLiteral("identity"), documento);
    d.AddPair(QStringLiteral("type"),
              documento.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    TRUVeJSONObject& e = c.AddObject(QStringLiteral("address"));
    e.AddPair(QStringLiteral("street"), s.Logradouro);
    e.AddPair(QStringLiteral("number"), s.Numero);
    e.AddPair(QStringLiteral("complement"), s.Complemento);
    e.AddPair(QStringLiteral("district"), s.Bairro);
    e.AddPair(QStringLiteral("zip_code"), onlyDigits(s.CEP));
    e.AddPair(QStringLiteral("city"), s.Cidade);
    e.AddPair(QStringLiteral("state"), s.UF);

    TRUVeJSONObject& p = json.AddObject(QStringLiteral("payment_terms"));
    p.AddPair(QStringLiteral("due_date"), DataISO(t->Vencimento()));
    if (t->ValorMoraJuros > 0) {
        TRUVeJSONObject& j = p.AddObject(QStringLiteral("interest"));
        const int codigo = CodigoMoraTitulo(t);
        if (codigo == 1 || codigo == 2)
            j.AddPair(QStringLiteral("rate"), t->ValorMoraJuros);
    }
    if (t->DataMulta.isValid()) {
        TRUVeJSONObject& m = p.AddObject(QStringLiteral("fine"));
        if (t->PercentualMulta > 0) {
            m.AddPair(QStringLiteral("date"), DataISO(t->DataMulta));
            if (t->MultaValorFixo)
                m.AddPair(QStringLiteral("amount"), currencyToCents(Currency(t->PercentualMulta)));
            else
                m.AddPair(QStringLiteral("rate"), t->PercentualMulta);
        }
    }
    if (t->DataDesconto.isValid()) {
        TRUVeJSONObject& x = p.AddObject(QStringLiteral("discount"));
        x.AddPair(QStringLiteral("data"), DataISO(t->DataDesconto));
        if (t->TipoDesconto == TRUVeTipoDesconto::tdValorFixoAteDataInformada) {
            x.AddPair(QStringLiteral("type"), QStringLiteral("FIXED"));
            x.AddPair(QStringLiteral("value"), currencyToCents(t->ValorDesconto));
        } else if (t->TipoDesconto == TRUVeTipoDesconto::tdPercentualAteDataInformada) {
            x.AddPair(QStringLiteral("type"), QStringLiteral("PERCENT"));
            x.AddPair(QStringLiteral("value"), t->ValorDesconto);
        }
    }
    TRUVeJSONObject& servico = json.AddArray(QStringLiteral("services")).AddObject();
    servico.AddPair(QStringLiteral("name"), t->NumeroDocumento);
    servico.AddPair(QStringLiteral("description"), t->Detalhamento.join(QStringLiteral("\r\n")));
    servico.AddPair(QStringLiteral("amount"), currencyToCents(t->ValorDocumento()));
    TRUVeJSONArray& formas = json.AddArray(QStringLiteral("payment_forms"));
    formas.Add(TRUVeJSONValue::string(QStringLiteral("BANK_SLIP")));
    if (FBoleto->Cedente()->CedenteWS().IndicadorPix)
        formas.Add(TRUVeJSONValue::string(QStringLiteral("PIX")));
    return json.ToJSON();
}
