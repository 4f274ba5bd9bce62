/*
 * Links the slip component to its print component, creates titles, maps bank numbers to collection
 * types and supplies the clock and the pause used while sending. The link is a pair of raw
 * pointers, one on each side, and SetRUVeBoletoFC and the two destructors keep both sides in
 * agreement. Bank-specific rules are not decided here: the mandatory-data checks go through the
 * selector to the current bank class.
 */
#include "bankslip/ruve_boleto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <ctime>

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "platform/base/convert_error.h"

namespace {

// Blanks around the number are accepted, but an empty or non-numeric wallet throws, so the caller
// never mistakes a bad wallet for wallet 0.
int carteiraAsInteger(const QString& carteira) {
    bool ok = false;
    const int value = carteira.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(carteira));
    return value;
}

// The occurrence values whose identifier starts with the prefix, in declaration order.
template <class List> List ocorrenciasWithPrefix(QLatin1String prefix) {
    List lista;
    for (int i = 0; i < talvex::bankslip::TipoOcorrenciaCount; ++i) {
        const auto tipo = static_cast<TRUVeTipoOcorrencia>(i);
        if (talvex::bankslip::tipoOcorrenciaName(tipo).startsWith(prefix))
            lista.push_back({tipo, talvex::bankslip::tipoOcorrenciaDescricao(tipo)});
    }
    return lista;
}

} // namespace

TRUVeBoletoFCClass::~TRUVeBoletoFCClass() {
    if (m_boleto)
        m_boleto->m_boletoFC = nullptr;
}

// Both branches end in the slip component's setter, so the two pointers change in one place. Null
// unlinks, and does nothing when there is no link.
void TRUVeBoletoFCClass::SetRUVeBoleto(TRUVeBoleto* value) {
    if (value)
        value->SetRUVeBoletoFC(this);
    else if (m_boleto)
        m_boleto->SetRUVeBoletoFC(nullptr);
}

TRUVeBoleto::TRUVeBoleto()
    : m_listadeBoletos(std::make_unique<TListadeBoletos>()), m_banco(std::make_unique<TRUVeBanco>(this)),
      m_cedente(std::make_unique<TRUVeCedente>(this)) {}

TRUVeBoleto::~TRUVeBoleto() {
    if (m_boletoFC)
        m_boletoFC->m_boleto = nullptr;
}

void TRUVeBoleto::SetRUVeBoletoFC(TRUVeBoletoFCClass* value) {
    if (value == m_boletoFC)
        return;
    // Both old partners are released before the new link is stored. With A linked to P and B
    // linked to Q, giving Q to A clears P's pointer to A and B's pointer to Q; otherwise P or B
    // would keep a pointer that its destructor later writes through.
    if (m_boletoFC)
        m_boletoFC->m_boleto = nullptr;
    if (value && value->m_boleto && value->m_boleto != this)
        value->m_boleto->m_boletoFC = nullptr;
    m_boletoFC = value;
    if (value)
        value->m_boleto = this;
}

TRUVeTitulo* TRUVeBoleto::CriarTituloNaLista() {
    // A title kept for reuse is preferred. Either step may yield nothing, and then a new one is
    // made; in both cases the list holds the title and the caller gets a plain pointer.
    if (TRUVeTitulosAReciclar* antigos = TRUVeTitulosAReciclar::DaLinha())
        if (std::unique_ptr<TRUVeTitulo> titulo = antigos->Reaproveitar(this))
            return m_listadeBoletos->Add(std::move(titulo));
    return m_listadeBoletos->New(this);
}

// The wallet is converted only for 637 and 643, so other banks accept any text, even the empty
// default. For 643, "09" converts to 9 and gives cobBancoPineBradesco, while 10 gives
// cobBancoPine.
TRUVeTipoCobranca TRUVeBoleto::GetTipoCobranca(int NumeroBanco, const QString& Carteira) {
    switch (NumeroBanco) {
    case 637:
        switch (carteiraAsInteger(Carteira)) {
        case 109:
            return TRUVeTipoCobranca::cobBancoSofisaItau;
        case 121:
            return TRUVeTipoCobranca::cobBancoSofisa;
        default:
            return TRUVeTipoCobranca::cobBancoSofisaSantander;
        }
    case 643:
        return carteiraAsInteger(Carteira) == 9 ? TRUVeTipoCobranca::cobBancoPineBradesco
                                                : TRUVeTipoCobranca::cobBancoPine;
    default:
        break;
    }
    if (TRUVeTipoCobranca tipo; talvex::bankslip::tipoCobrancaDoNumero(NumeroBanco, tipo))
        return tipo;
    throw ERUVeBoleto(QStringLiteral("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: %1")
                          .arg(NumeroBanco));
}

TRUVeOcorrenciasRemessa TRUVeBoleto::GetOcorrenciasRemessa() const {
    return ocorrenciasWithPrefix<TRUVeOcorrenciasRemessa>(QLatin1String("toRemessa"));
}

TRUVeOcorrenciasRetorno TRUVeBoleto::GetOcorrenciasRetorno() const {
    return ocorrenciasWithPrefix<TRUVeOcorrenciasRetorno>(QLatin1String("toRetorno"));
}

void TRUVeBoleto::ChecarDadosObrigatorios() {
    TRUVeBancoClass* banco = m_banco->BancoClass();
    banco->EhObrigatorioNomeBeneficiario();
    banco->EhObrigatorioConta();
    banco->EhObrigatorioContaDV();
    banco->EhObrigatorioAgencia();
    banco->EhObrigatorioAgenciaDV();
}

void TRUVeBoleto::NaoPermiteFiltroWSNenhum() {
    m_banco->BancoClass()->NaoPermiteFiltroWSNenhum();
}

// The time to the second without asking the time zone again for each title (the second itself from the
// system's cheapest clock).
QDateTime TRUVeBoleto::RelogioDoSistema() {
    // One cached value per thread, so no lock is needed. Calls within the same second return the
    // identical QDateTime, including the milliseconds of the first call.
    thread_local qint64 second = -1;
    thread_local QDateTime now;
    const qint64 s = qint64(std::time(nullptr));
    if (s != second) {
        second = s;
        now = QDateTime::currentDateTime();
    }
    return now;
}

void TRUVeBoleto::AguardarPintando(int AMilissegundos) {
    QElapsedTimer relogio;
    relogio.start();
    // The remainder is measured from the clock again on each pass, so time spent handling events
    // counts towards the pause. Zero or a negative value returns at once.
    for (qint64 resta = AMilissegundos; resta > 0; resta = AMilissegundos - relogio.elapsed()) {
        // Events are processed only on the application's own thread; a worker thread, or a program
        // without an application object, just sleeps.
        if (QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(qMin<qint64>(resta, 20)));
        QThread::msleep(ulong(qMin<qint64>(resta, 10)));
    }
}
