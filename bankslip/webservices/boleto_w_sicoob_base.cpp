#include "bankslip/webservices/boleto_w_sicoob_base.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_tipo_ocorrencia.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "components/ruve_json.h"
#include "platform/base/protect.h"

#include <QUrl>

using talvex::bankslip::integerOrZero;
using talvex::bankslip::onlyDigits;
using namespace talvex::bankslip::ws;

namespace {

const QString kServicoSicoob = QStringLiteral("TBoletoW_Sicoob");

bool ehInteiro(const QString& s, qint64& v) {
    bool ok = false;
    v = s.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

TBoletoW_SicoobBase::TBoletoW_SicoobBase(TBoletoWS* ABoletoWS) : TBoletoWSRESTJSON(ABoletoWS) {
    const ServicoBanco s = ServicoDoBanco(kServicoSicoob);
    const QString caminho = QStringLiteral("/auth/realms/cooperado/protocol/openid-connect/token");
    const QString hosts[3] = {s.token[0], s.token[0], QString()};
    definirEnderecos(FOAuth->URL(), hosts, caminho);
    FOAuth->ExigirClientSecret = false;
}

void TBoletoW_SicoobBase::GerarRemessa(QString& ADados) {
    CarregaCertificados();
    TBoletoWSRESTJSON::GerarRemessa(ADados);
}

bool TBoletoW_SicoobBase::Enviar() {
    CarregaCertificados();
    return TBoletoWSRESTJSON::Enviar();
}

void TBoletoW_SicoobBase::CarregaCertificados() {
    TBoletoWSRESTJSON::CarregaCertificados();
    const talvex::bankslip::ws::THTTPSend& h = *FHTTPSend;
    if (h.PFX.isEmpty() && h.PFXFile.isEmpty() && h.Certificate.isEmpty() && h.CertificateFile.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": o Sicoob exige o certificado digital da empresa em toda conexão; "
                           "informe o arquivo PFX (ou o certificado e a chave) nas configurações."));
}

void TBoletoW_SicoobBase::Authorization() {
    if (FBoleto->Configuracoes().WebService.Ambiente == TTipoAmbienteWS::tawsProducao) {
        TBoletoWSRESTJSON::Authorization();
        return;
    }
    const QString guardado = ServicoDoBanco(kServicoSicoob).Valor(QStringLiteral("TokenSandbox"));
    const QString token =
        UnprotectSetting(guardado, TProtectBinding::Ini(kServicoSicoob, QStringLiteral("TokenSandbox")))
            .trimmed();
    if (token.isEmpty())
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": informe o TokenSandbox do Sicoob (seção TBoletoW_Sicoob das "
                                         "configurações dos serviços) para usar o ambiente de homologação."));
    FBoletoWS->Log().AdicionarSegredo(token);
    FPAuthorization = QStringLiteral("Authorization: Bearer ") + token;
}

void TBoletoW_SicoobBase::GerarHeader() {
    TBoletoWSRESTJSON::GerarHeader();
    const QString id = FBoleto->Cedente()->CedenteWS().ClientID();
    if (!id.isEmpty())
        AddHeaderParam(QStringLiteral("client_id"), id);
}

void TBoletoW_SicoobBase::DefinirParamOAuth() {
    CarregaCertificados();
    auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    FParamsOAuth = QStringLiteral("client_id=%1&scope=%2&grant_type=client_credentials")
                       .arg(enc(c.ClientID()), enc(c.Scope()));
    FOAuth->ExigirClientSecret = false;
}

void TBoletoW_SicoobBase::definirServico(int versao, const QString& caminho) {
    const ServicoBanco s = ServicoDoBanco(kServicoSicoob);
    FPURL->URLProducao =
        s.api[0].isEmpty() ? QString() : s.api[0] + QStringLiteral("/cobranca-bancaria/v%1").arg(versao);
    FPURL->URLHomologacao =
        s.api[1].isEmpty() ? QString()
                           : s.api[1] + QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v%1").arg(versao);
    FPURL->URLSandBox.clear();
    FPURL->SetPathURI(caminho);
}

QString TBoletoW_SicoobBase::caminhoNossoNumero() const {
    if (!FTitulo)
        return QString();
    QString n = onlyDigits(FTitulo->NossoNumero()) + FBoleto->Banco()->CalcularDigitoVerificador(FTitulo);
    while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
        n.remove(0, 1);
    return n;
}

QString TBoletoW_SicoobBase::digitosNossoNumero() const {
    return FTitulo ? onlyDigits(FBoleto->Banco()->MontarCampoNossoNumero(FTitulo)) : QString();
}

qint64 TBoletoW_SicoobBase::corpoNossoNumero() const {
    return integerOrZero(digitosNossoNumero());
}

int TBoletoW_SicoobBase::contrato() const {
    return int(integerOrZero(FBoleto->Cedente()->CodigoCedente));
}

int TBoletoW_SicoobBase::modalidade() const {
    qint64 v = 0;
    return ehInteiro(FBoleto->Cedente()->Modalidade, v) ? int(v) : 1;
}

qint64 TBoletoW_SicoobBase::contaCorrente() const {
    const QString conta = FBoleto->Cedente()->Conta() + FBoleto->Cedente()->ContaDigito;
    qint64 v = 0;
    if (!ehInteiro(conta, v))
        throw ERUVeBoletoWSException(
            ClassName() +
            QStringLiteral(": a conta corrente \"%1\" com o dígito não é um número; confira a conta "
                           "e o dígito do beneficiário.")
                .arg(conta));
    return v;
}

void TBoletoW_SicoobBase::ocorrenciaNaoImplementada() const {
    throw ERUVeBoletoWSException(
        ClassName() + kOperacaoNaoImplementada.arg(
                          FTitulo ? talvex::bankslip::tipoOcorrenciaName(FTitulo->OcorrenciaOriginal.Tipo)
                                  : QStringLiteral("tpAltera")));
}

void TBoletoW_SicoobBase::corpoComum(TRUVeJSONObject& o, const FormatoData& data) {
    TRUVeTitulo* t = FTitulo;
    qint64 numero = 0;
    if (!t->NossoNumero().trimmed().isEmpty() && !ehInteiro(t->NossoNumero(), numero))
        throw ERUVeBoletoWSException(
            ClassName() + QStringLiteral(": o nosso número \"%1\" não é um número.").arg(t->NossoNumero()));
    const QString digitos = digitosNossoNumero();
    if (numero > 0)
        o.AddPair(QStringLiteral("nossoNumero"), corpoNossoNumero());
    o.AddPair(QStringLiteral("seuNumero"), !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento
                                           : !t->SeuNumero.isEmpty()     ? t->SeuNumero
                                                                         : digitos);
    o.AddPair(QStringLiteral("identificacaoBoletoEmpresa"), !t->SeuNumero.isEmpty() ? t->SeuNumero : digitos);
    const int emissao = FBoleto->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ? 1 : 2;
    o.AddPair(QStringLiteral("identificacaoEmissaoBoleto"), emissao)
        .AddPair(QStringLiteral("identificacaoDistribuicaoBoleto"), emissao)
        .AddPair(QStringLiteral("valor"), t->ValorDocumento())
        .AddPair(QStringLiteral("dataVencimento"), data(t->Vencimento()));
    if (t->DataLimitePagto.isValid())
        o.AddPair(QStringLiteral("dataLimitePagamento"), data(t->DataLimitePagto));
    o.AddPair(QStringLiteral("numeroParcela"), qMax(1, t->Parcela()))
        .AddPair(QStringLiteral("aceite"), t->Aceite == TRUVeAceiteTitulo::atSim);
    if (t->DataProtesto().isValid())
        o.AddPair(QStringLiteral("codigoProtesto"),
                  t->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diCorridos ? 1 : 2)
            .AddPair(QStringLiteral("numeroDiasProtesto"), int(t->Vencimento().daysTo(t->DataProtesto())));
    if (t->DiasDeNegativacao() > 0)
        o.AddPair(QStringLiteral("codigoNegativacao"), 2)
            .AddPair(QStringLiteral("numeroDiasNegativacao"), t->DiasDeNegativacao());
}

void TBoletoW_SicoobBase::blocoDesconto(TRUVeJSONObject& o, const FormatoData& data) {
    TRUVeTitulo* t = FTitulo;
    using TD = TRUVeTipoDesconto;
    if (t->TipoDesconto == TD::tdNaoConcederDesconto) {
        o.AddPair(QStringLiteral("tipoDesconto"), 0);
        return;
    }
    o.AddPair(QStringLiteral("tipoDesconto"), int(t->TipoDesconto));
    if (t->TipoDesconto != TD::tdCancelamentoDesconto)
        o.AddPair(QStringLiteral("dataPrimeiroDesconto"), data(t->DataDesconto))
            .AddPair(QStringLiteral("valorPrimeiroDesconto"), t->ValorDesconto);
    if (t->DataDesconto2.isValid())
        o.AddPair(QStringLiteral("dataSegundoDesconto"), data(t->DataDesconto2))
            .AddPair(QStringLiteral("valorSegundoDesconto"), t->ValorDesconto2);
    if (t->DataDesconto3.isValid())
        o.AddPair(QStringLiteral("dataTerceiroDesconto"), data(t->DataDesconto3))
            .AddPair(QStringLiteral("valorTerceiroDesconto"), t->ValorDesconto3);
}

void TBoletoW_SicoobBase::blocoJuros(TRUVeJSONObject& o, const FormatoData& data) {
    TRUVeTitulo* t = FTitulo;
    if (t->CodigoMora().isEmpty())
        t->SetCodigoMora(t->CodigoMoraJuros == TRUVeCodigoJuros::cjValorDia     ? QStringLiteral("1")
                         : t->CodigoMoraJuros == TRUVeCodigoJuros::cjTaxaMensal ? QStringLiteral("2")
                                                                                : QStringLiteral("3"));
    const int codigo = int(integerOrZero(t->CodigoMora()));
    if (codigo == 0 || codigo == 3)
        o.AddPair(QStringLiteral("tipoJurosMora"), 3).AddPair(QStringLiteral("valorJurosMora"), 0);
    else if (codigo == 1 || codigo == 2)
        o.AddPair(QStringLiteral("tipoJurosMora"), codigo)
            .AddPair(QStringLiteral("dataJurosMora"), data(t->DataMoraJuros))
            .AddPair(QStringLiteral("valorJurosMora"), t->ValorMoraJuros);
}

void TBoletoW_SicoobBase::blocoMulta(TRUVeJSONObject& o, const FormatoData& data) {
    TRUVeTitulo* t = FTitulo;
    if (t->PercentualMulta > 0)
        o.AddPair(QStringLiteral("tipoMulta"), t->MultaValorFixo ? 1 : 2)
            .AddPair(QStringLiteral("dataMulta"),
                     data(t->DataMulta.isValid() ? t->DataMulta : t->DataMoraJuros))
            .AddPair(QStringLiteral("valorMulta"), t->PercentualMulta);
    else
        o.AddPair(QStringLiteral("tipoMulta"), 0).AddPair(QStringLiteral("valorMulta"), 0);
}

void TBoletoW_SicoobBase::blocoPagador(TRUVeJSONObject& o, bool emailEmLista) {
    const TRUVeSacado& s = FTitulo->Sacado();
    TRUVeJSONObject& p = o.AddObject(QStringLiteral("pagador"));
    p.AddPair(QStringLiteral("numeroCpfCnpj"), onlyDigits(s.CNPJCPF))
        .AddPair(QStringLiteral("nome"), s.NomeSacado)
        .AddPair(QStringLiteral("endereco"), s.Logradouro + QLatin1Char(' ') + s.Numero)
        .AddPair(QStringLiteral("bairro"), s.Bairro)
        .AddPair(QStringLiteral("cidade"), s.Cidade)
        .AddPair(QStringLiteral("cep"), onlyDigits(s.CEP))
        .AddPair(QStringLiteral("uf"), s.UF);
    if (s.Email.isEmpty())
        return;
    if (emailEmLista)
        p.AddArray(QStringLiteral("email")).Add(TRUVeJSONValue::string(s.Email));
    else
        p.AddPair(QStringLiteral("email"), s.Email);
}

void TBoletoW_SicoobBase::blocoBeneficiarioFinal(TRUVeJSONObject& o) {
    const TRUVeSacadoAvalista& a = FTitulo->Sacado().SacadoAvalista;
    if (a.CNPJCPF.isEmpty())
        return;
    o.AddObject(QStringLiteral("beneficiarioFinal"))
        .AddPair(QStringLiteral("nome"), a.NomeAvalista)
        .AddPair(QStringLiteral("numeroCpfCnpj"), onlyDigits(a.CNPJCPF));
}

void TBoletoW_SicoobBase::linhasInstrucao(TRUVeJSONArray& lista) const {
    const TRUVeTitulo* t = FTitulo;
    for (const QString* i : {&t->Instrucao1, &t->Instrucao2, &t->Instrucao3, &t->Instrucao4, &t->Instrucao5})
        if (!i->isEmpty())
            lista.Add(TRUVeJSONValue::string(*i));
}

void TBoletoW_SicoobBase::fimInclusao(TRUVeJSONObject& o) const {
    o.AddPair(QStringLiteral("gerarPdf"), false)
        .AddPair(QStringLiteral("codigoCadastrarPIX"), FBoleto->Cedente()->CedenteWS().IndicadorPix ? 1 : 0);
}

namespace talvex::bankslip::ws {

double ValorHistoricoSicoob(const QString& descricao, bool& ok) {
    ok = false;
    const qsizetype p = descricao.indexOf(QStringLiteral("R$"));
    if (p < 0)
        return 0;
    QString t = descricao.mid(p + 2).trimmed();
    const qsizetype ultimo = qMax(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
    QString limpo;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))
            limpo += i == ultimo ? QStringLiteral(".") : QString();
        else
            limpo += t[i];
    }
    const double v = limpo.toDouble(&ok);
    return ok ? v : 0;
}

bool Sem204Sicoob(TRUVeBoletoRetornoWS* r, int http) {
    if (http != 204)
        return false;
    Rejeitar(r, QStringLiteral("400"), QString(),
             QStringLiteral("A requisição foi processada com êxito e não está retornando conteúdo."),
             QStringLiteral("204"));
    return true;
}

} // namespace talvex::bankslip::ws
