/*
 * Keeps one bank object for the chosen collection type and passes calls on to it. Changing the
 * type destroys that object and creates another, so whatever was set on the old bank goes with it.
 * The place of payment lives in the selector instead and outlasts the change unless it equals the
 * old bank's default. Barcodes are checked once more on their way out.
 */
#include "bankslip/ruve_banco.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/selecao_bancos.h"

// The owner is tested before the bank object exists. The plain base class stands in until a type
// is chosen, so the forwarding methods have a target from the start.
TRUVeBanco::TRUVeBanco(TRUVeBoleto* AOwner) : m_boleto(AOwner) {
    if (!AOwner)
        throw ERUVeBoleto(QStringLiteral("Aowner deve ser do tipo TRUVeBoleto"));
    m_bancoClass = std::make_unique<TRUVeBancoClass>(this);
}

TRUVeBanco::~TRUVeBanco() = default;

// Setting the current type again does nothing and fires no event. After a real change, pointers
// taken earlier from BancoClass() are dangling.
void TRUVeBanco::SetTipoCobranca(TRUVeTipoCobranca value) {
    if (value == m_tipoCobranca)
        return;
    // A place of payment the user wrote survives; the old bank's default gives way to the new one's.
    if (m_localPagamento == m_bancoClass->GetLocalPagamento())
        m_localPagamento.clear();
    m_bancoClass.reset();
    m_bancoClass = talvex::bankslip::createBancoClass(value, this);
    m_tipoCobranca = value;
    // Fired last, so a handler that reads the selector already sees the new bank and the new type.
    if (m_boleto->OnQuandoAlterarBanco)
        m_boleto->OnQuandoAlterarBanco(this);
}

// Reading has a side effect: the default is stored on first use. SetTipoCobranca later recognises
// it by comparing the text with the old bank's default, which is why that comparison comes before
// the old bank is destroyed.
QString TRUVeBanco::LocalPagamento() {
    if (m_localPagamento.isEmpty())
        m_localPagamento = m_bancoClass->GetLocalPagamento();
    return m_localPagamento;
}

// Only trailing white space is cut; leading blanks stay. A text of blanks alone becomes empty, so
// the next read returns the bank's default.
void TRUVeBanco::SetLocalPagamento(const QString& value) {
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1).isSpace())
        --end;
    m_localPagamento = value.left(end);
}

QString TRUVeBanco::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    return m_bancoClass->TipoOcorrenciaToDescricao(TipoOcorrencia);
}
TRUVeTipoOcorrencia TRUVeBanco::CodOcorrenciaToTipo(int CodOcorrencia) {
    return m_bancoClass->CodOcorrenciaToTipo(CodOcorrencia);
}
QString TRUVeBanco::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    return m_bancoClass->TipoOcorrenciaToCod(TipoOcorrencia);
}
QString TRUVeBanco::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return m_bancoClass->CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}
QString
TRUVeBanco::CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) {
    return m_bancoClass->CompOcorrenciaOutrosDadosToDescricao(CompOcorrencia);
}
QString TRUVeBanco::CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) {
    return m_bancoClass->CompOcorrenciaOutrosDadosToCodigo(CompOcorrencia);
}
TRUVeTipoOcorrencia TRUVeBanco::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return m_bancoClass->CodOcorrenciaToTipoRemessa(CodOcorrencia);
}
QString TRUVeBanco::TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia) {
    return m_bancoClass->TipoOcorrenciaToCodRemessa(TipoOcorrencia);
}
QString TRUVeBanco::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    return m_bancoClass->CalcularDigitoVerificador(RUVeTitulo);
}
int TRUVeBanco::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero,
                                             const QString& Convenio) {
    return m_bancoClass->CalcularTamMaximoNossoNumero(Carteira, NossoNumero, Convenio);
}
QString TRUVeBanco::MontarCampoCarteira(TRUVeTitulo* RUVeTitulo) {
    return m_bancoClass->MontarCampoCarteira(RUVeTitulo);
}
QString TRUVeBanco::MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) {
    return m_bancoClass->MontarCampoCodigoCedente(RUVeTitulo);
}
QString TRUVeBanco::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    return m_bancoClass->MontarCampoNossoNumero(RUVeTitulo);
}
QString TRUVeBanco::MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    // Whatever the bank builds, only 44 digits with a check digit that agrees leave the selector.
    return m_bancoClass->ConferirCodigoBarras(m_bancoClass->MontarCodigoBarras(RUVeTitulo));
}
QString TRUVeBanco::MontarLinhaDigitavel(const QString& CodigoBarras, TRUVeTitulo* RUVeTitulo) {
    return m_bancoClass->MontarLinhaDigitavel(CodigoBarras, RUVeTitulo);
}

// The base class ignores the title, so null is enough there. Its printed form has 54 characters;
// dropping the three dots and four blanks leaves 47 digits.
QString TRUVeBanco::ConverterCodigoBarrasITF25ParaLinhaDigitavel(const QString& ACodigoBarras) {
    return talvex::bankslip::onlyDigits(m_bancoClass->MontarLinhaDigitavel(ACodigoBarras, nullptr));
}
