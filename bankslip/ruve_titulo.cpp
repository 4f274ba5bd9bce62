#include "bankslip/ruve_titulo.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"

namespace {

bool isWeekendDay(const QDate& date) {
    return date.dayOfWeek() >= Qt::Saturday;
}

// Monday-to-Friday days after `from` up to and including `to`; no holiday calendar.
int businessDaysAfter(const QDate& from, const QDate& to) {
    int count = 0;
    for (QDate d = from.addDays(1); d <= to; d = d.addDays(1))
        if (!isWeekendDay(d))
            ++count;
    return count;
}

QDate addBusinessDays(const QDate& from, int days) {
    QDate d = from;
    for (int counted = 0; counted < days;) {
        d = d.addDays(1);
        if (!isWeekendDay(d))
            ++counted;
    }
    return d;
}

} // namespace

QString TRUVeOcorrencia::CodigoBanco() const {
    if (!m_codeFromReturn.isEmpty())
        return m_codeFromReturn;
    return m_titulo->RUVeBoleto()->Banco()->TipoOcorrenciaToCod(Tipo);
}

QString TRUVeOcorrencia::Descricao() const {
    TRUVeBanco* banco = m_titulo->RUVeBoleto()->Banco();
    if (m_codeFromReturn.isEmpty())
        return banco->TipoOcorrenciaToDescricao(Tipo);
    bool numero = false;
    const int codigo = m_codeFromReturn.toInt(&numero);
    if (numero) {
        const QString propria = banco->BancoClass()->CodOcorrenciaToDescricao(codigo);
        if (!propria.isEmpty())
            return propria;
    }
    const QString descricao = banco->TipoOcorrenciaToDescricao(Tipo);
    if (banco->TipoOcorrenciaToCod(Tipo) != m_codeFromReturn || descricao.isEmpty())
        return QStringLiteral("Outras Ocorrências");
    return descricao;
}

QString TRUVeOcorrencia::TextoOcorrencia() const {
    return CodigoBanco() + QLatin1Char('-') + Descricao();
}

TRUVeTitulo::TRUVeTitulo(TRUVeBoleto* ARUVeBoleto)
    : DataProcessamento(QDateTime::currentDateTime()), m_boleto(ARUVeBoleto),
      m_qrCode(std::make_unique<TRUVeBoletoPIXQRCode>()) {
    LocalPagamento = m_boleto->Banco()->LocalPagamento();
    const TRUVeCedente* cedente = m_boleto->Cedente();
    CarteiraEnvio = cedente->ResponEmissao == TRUVeResponEmissao::tbCliEmite ? TRUVeCarteiraEnvio::tceCedente
                                                                             : TRUVeCarteiraEnvio::tceBanco;
    CaracTitulo = cedente->CaracTitulo;
}

void TRUVeTitulo::SetVencimento(const QDate& value) {
    if (value == m_vencimento)
        return;
    m_vencimento = value;
    rederive(protesto());
    rederive(negativacao());
}

QString TRUVeTitulo::NossoNumero() {
    if (m_nossoNumero.isEmpty())
        return m_nossoNumero;
    const int maximo = m_boleto->Banco()->CalcularTamMaximoNossoNumero(m_carteira, m_nossoNumero,
                                                                       m_boleto->Cedente()->Convenio);
    const QString& daApi = m_retornoWeb.DadosRet.TituloRet.NossoNumero;
    if ((m_nossoNumero == QLatin1String("0") || m_nossoNumero == QString(maximo, QLatin1Char('0'))) &&
        !daApi.isEmpty())
        m_nossoNumero = daApi;
    return m_nossoNumero;
}

void TRUVeTitulo::SetNossoNumero(const QString& value) {
    const QString digits = talvex::bankslip::onlyDigits(value);
    const int maximo =
        m_boleto->Banco()->CalcularTamMaximoNossoNumero(m_carteira, digits, m_boleto->Cedente()->Convenio);
    if (digits.size() > maximo)
        throw ERUVeBoleto(QStringLiteral("Tamanho Máximo do Nosso Número é: %1").arg(maximo));
    m_nossoNumero = talvex::bankslip::padLeft(digits, maximo);
}

void TRUVeTitulo::SetCarteira(const QString& value) {
    if (value == m_carteira)
        return;
    m_carteira = talvex::bankslip::fitNumberToBankSize(value, m_boleto->Banco()->TamanhoCarteira());
}

bool TRUVeTitulo::carneLimitsApply() const {
    const TRUVeBoletoFCClass* fc = m_boleto->RUVeBoletoFC();
    return fc && fc->LayOut == TRUVeBolLayOut::lCarne;
}

void TRUVeTitulo::SetParcela(int value) {
    if (carneLimitsApply() && value > m_totalParcelas)
        throw ERUVeBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
    m_parcela = value;
}

void TRUVeTitulo::SetTotalParcelas(int value) {
    if (carneLimitsApply() && value < m_parcela)
        throw ERUVeBoleto(
            QStringLiteral("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
    m_totalParcelas = value;
}

void TRUVeTitulo::SetCodigoGeracao(const QString& value) {
    if (value == m_codigoGeracao)
        return;
    const bool bancoEmite = m_boleto->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite;
    if (!(value.size() == 3 && bancoEmite) && !m_boleto->Banco()->CodigosGeracaoAceitos().contains(value))
        throw ERUVeBoleto(QStringLiteral("Código de Geração Inválido!"));
    m_codigoGeracao = value;
}

void TRUVeTitulo::SetCodigoMora(const QString& value) {
    if (value == m_codigoMora)
        return;
    if (!m_boleto->Banco()->CodigosMoraAceitos().contains(value))
        throw ERUVeBoleto(QStringLiteral("Código de Mora/Juros informado não é permitido para este banco!"));
    m_codigoMora = value;
}

void TRUVeTitulo::SetValorDocumento(const Currency& value) {
    m_valorDocumento = talvex::bankslip::roundABNTCurrency(value);
}

void TRUVeTitulo::rederive(InstrucaoDatas pair) {
    if (!m_vencimento.isValid())
        return;
    if (pair.data->isValid()) {
        *pair.dias = *pair.tipo == TRUVeTipoDiasIntrucao::diUteis
                         ? businessDaysAfter(m_vencimento, *pair.data)
                         : int(std::abs(m_vencimento.daysTo(*pair.data)));
    } else if (*pair.dias > 0) {
        *pair.data = *pair.tipo == TRUVeTipoDiasIntrucao::diUteis ? addBusinessDays(m_vencimento, *pair.dias)
                                                                  : m_vencimento.addDays(*pair.dias);
    }
}

void TRUVeTitulo::setInstrucaoData(InstrucaoDatas pair, const QDate& value) {
    if (value == *pair.data)
        return;
    QDate date = value;
    if (*pair.tipo == TRUVeTipoDiasIntrucao::diUteis && date.isValid() && isWeekendDay(date))
        date = date.addDays(8 - date.dayOfWeek());
    *pair.data = date;
    *pair.dias = 0;
    rederive(pair);
}

void TRUVeTitulo::setInstrucaoDias(InstrucaoDatas pair, int value) {
    if (value == *pair.dias)
        return;
    *pair.dias = value;
    *pair.data = QDate();
    rederive(pair);
}

void TRUVeTitulo::setInstrucaoTipo(InstrucaoDatas pair, TRUVeTipoDiasIntrucao value) {
    if (value == *pair.tipo)
        return;
    *pair.tipo = value;
    if (*pair.dias > 0)
        *pair.data = QDate();
    rederive(pair);
}

void TRUVeTitulo::SetDataProtesto(const QDate& value) {
    setInstrucaoData(protesto(), value);
}
void TRUVeTitulo::SetDiasDeProtesto(int value) {
    setInstrucaoDias(protesto(), value);
}
void TRUVeTitulo::SetTipoDiasProtesto(TRUVeTipoDiasIntrucao value) {
    setInstrucaoTipo(protesto(), value);
}
void TRUVeTitulo::SetDataNegativacao(const QDate& value) {
    setInstrucaoData(negativacao(), value);
}
void TRUVeTitulo::SetDiasDeNegativacao(int value) {
    setInstrucaoDias(negativacao(), value);
}
void TRUVeTitulo::SetTipoDiasNegativacao(TRUVeTipoDiasIntrucao value) {
    setInstrucaoTipo(negativacao(), value);
}

TRUVeBoletoPIXQRCode* TRUVeTitulo::QrCode() {
    if (m_qrCode->emv.isEmpty()) {
        const TRUVeBoletoTituloRet& ret = m_retornoWeb.DadosRet.TituloRet;
        m_qrCode->emv = ret.EMV;
        m_qrCode->url = ret.URL;
        m_qrCode->txId = ret.TxId;
    }
    return m_qrCode.get();
}

void TRUVeTitulo::SetQrCode(std::unique_ptr<TRUVeBoletoPIXQRCode> value) {
    m_qrCode = value ? std::move(value) : std::make_unique<TRUVeBoletoPIXQRCode>();
}
