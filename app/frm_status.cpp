/*
 * Lets one small window follow the state of the NF-e, NFS-e, MDF-e, CT-e and SAT components. A
 * Status function reads its component's state, and the outcome is one of three: the window hides,
 * shows a line, or just gets its events served. The components share a single window, so the
 * latest change decides what it shows. These functions touch widgets and therefore belong on the
 * user-interface thread. Hiding, showing and serving all end in processEvents, so other handlers
 * of the program can run before a Status function returns.
 */
#include "app/frm_status.h"

#include "fiscal/cte/cte_component.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/sat/sat.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>

using RUVeNFeConversao::TStatusRUVeNFe;
using RUVeNFSeXConversao::TStatusRUVeNFSe;

namespace {

// The QPointer turns null by itself when the window is deleted, so Mostrar then builds a new one
// instead of using a dangling pointer. It is returned by reference because Mostrar assigns to it.
QPointer<TFrmStatus>& statusJanela() {
    static QPointer<TFrmStatus> janela;
    return janela;
}

// The first visible main window wins. Null when there is none, for instance while the main window
// is still hidden; Mostrar then leaves the status window where it is.
QWidget* statusJanelaPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

TFrmStatus::TFrmStatus(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool) {
    setObjectName(QStringLiteral("FrmStatus"));
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Status do componente"));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    // Keeps the window from shrinking to the width of a short line, since Mostrar fits the size to
    // the text each time.
    lblStatus->setMinimumWidth(320);
    v->addWidget(lblStatus);
    // Borderless: a thin frame keeps it apart from the window behind.
    setStyleSheet(QStringLiteral("TFrmStatus { border: 1px solid palette(mid); }"));
}

TFrmStatus* TFrmStatus::Instancia() {
    return statusJanela();
}

void TFrmStatus::Mostrar(const QString& linha) {
    QPointer<TFrmStatus>& j = statusJanela();
    if (!j) {
        // Owned by the application: no screen's closing takes it along.
        j = new TFrmStatus;
        // The window has no parent to delete it, so it is released as the application quits, while
        // the application object that widgets depend on still exists.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, j, &QObject::deleteLater);
    }
    // The order matters: the new text sets the size, and the centring below uses that size.
    j->lblStatus->setText(linha);
    j->adjustSize();
    // The window's own centre is subtracted because move takes the top left corner. With the main
    // window centred at (800, 450) and a status window of 340 by 60, whose centre is (169, 29),
    // the corner goes to (631, 421).
    if (QWidget* principal = statusJanelaPrincipal())
        j->move(principal->frameGeometry().center() - j->rect().center());
    j->show();
    j->raise();
    Processar();
}

// Hides without deleting, so the next Mostrar reuses the same window. Before the first Mostrar
// there is nothing to hide, but the events are served all the same.
void TFrmStatus::Ocultar() {
    if (TFrmStatus* j = statusJanela())
        j->hide();
    Processar();
}

// Without this, work that keeps the user-interface thread busy would leave the window unpainted.
// It also delivers clicks and timers, so whatever leads here must cope with being re-entered.
void TFrmStatus::Processar() {
    QCoreApplication::processEvents();
}

namespace talvex::app {

std::optional<QString> LinhaStatusNFe(TStatusRUVeNFe status) {
    switch (status) {
    case TStatusRUVeNFe::stNFeStatusServico:
        return QStringLiteral("Verificando Status do servico...");
    case TStatusRUVeNFe::stNFeRecepcao:
        return QStringLiteral("Enviando dados da NFe...");
    case TStatusRUVeNFe::stNFeRetRecepcao:
        return QStringLiteral("Recebendo dados da NFe...");
    case TStatusRUVeNFe::stNFeConsulta:
        return QStringLiteral("Consultando NFe...");
    case TStatusRUVeNFe::stNFeCancelamento:
        return QStringLiteral("Enviando cancelamento de NFe...");
    case TStatusRUVeNFe::stNFeInutilizacao:
        return QStringLiteral("Enviando pedido de Inutilização...");
    case TStatusRUVeNFe::stNFeRecibo:
        return QStringLiteral("Consultando Recibo de Lote...");
    case TStatusRUVeNFe::stNFeCadastro:
        return QStringLiteral("Consultando Cadastro...");
    case TStatusRUVeNFe::stNFeEmail:
        return QStringLiteral("Enviando Email...");
    case TStatusRUVeNFe::stNFeCCe:
        return QStringLiteral("Enviando Carta de Correção...");
    case TStatusRUVeNFe::stNFeEvento:
        return QStringLiteral("Enviando Evento...");
    // Idle and the unlisted states both end here, so a caller cannot tell them apart from the
    // result and has to test for idle itself.
    default:
        return std::nullopt;
    }
}

namespace {
// The window follows a component's state: hidden when idle, the state's line when it has one.
void seguir(bool ocioso, const std::optional<QString>& linha) {
    // Idle is tested first because it has no line either and would otherwise fall into the last
    // branch, leaving the old text on screen.
    if (ocioso)
        TFrmStatus::Ocultar();
    else if (linha)
        TFrmStatus::Mostrar(*linha);
    else
        TFrmStatus::Processar();
}
} // namespace

void StatusNFe(const TRUVeNFe& nfe) {
    // Read once, so that the idle test and the line speak of the same state.
    const TStatusRUVeNFe s = nfe.Status();
    seguir(s == TStatusRUVeNFe::stIdle, LinhaStatusNFe(s));
}

std::optional<QString> LinhaStatusNFSe(TStatusRUVeNFSe status) {
    switch (status) {
    case TStatusRUVeNFSe::stNFSeRecepcao:
        return QStringLiteral("Enviando RPS...");
    case TStatusRUVeNFSe::stNFSeConsultaSituacao:
        return QStringLiteral("Consultando a Situação...");
    case TStatusRUVeNFSe::stNFSeConsulta:
        return QStringLiteral("Consultando...");
    case TStatusRUVeNFSe::stNFSeCancelamento:
        return QStringLiteral("Cancelando NFSe...");
    case TStatusRUVeNFSe::stNFSeSubstituicao:
        return QStringLiteral("Substituindo NFSe...");
    case TStatusRUVeNFSe::stNFSeEmail:
        return QStringLiteral("Enviando Email...");
    case TStatusRUVeNFSe::stNFSeAguardaProcesso:
        return QStringLiteral("Aguardando o Processo...");
    case TStatusRUVeNFSe::stNFSeEnvioWebService:
        return QStringLiteral("Enviando para o WebService...");
    default:
        return std::nullopt;
    }
}

// Other models return before touching the window, so they neither hide a line that another
// component is showing nor serve events.
void StatusSAT(const TRUVeSAT& sat) {
    if (sat.Modelo() != TRUVeSATModelo::mfe_Integrador_XML)
        return;
    // Only two outcomes are possible here: waiting always brings a line and shows it, not waiting
    // counts as idle and hides the window. The branch of seguir that only serves events is not
    // reached.
    const bool aguardando = sat.AguardandoResposta();
    seguir(!aguardando, aguardando
                            ? std::optional<QString>(QStringLiteral("Aguardando resposta do Integrador..."))
                            : std::nullopt);
}

void StatusNFSe(const TRUVeNFSeX& nfse) {
    const TStatusRUVeNFSe s = nfse.Status();
    seguir(s == TStatusRUVeNFSe::stNFSeIdle, LinhaStatusNFSe(s));
}

std::optional<QString> LinhaStatusMDFe(RUVeMDFeConversao::TStatusRUVeMDFe status) {
    using S = RUVeMDFeConversao::TStatusRUVeMDFe;
    switch (status) {
    case S::stMDFeStatusServico:
        return QStringLiteral("Verificando Status do servico...");
    case S::stMDFeRecepcao:
        return QStringLiteral("Enviando dados do MDFe...");
    case S::stMDFeRetRecepcao:
        return QStringLiteral("Recebendo dados do MDFe...");
    case S::stMDFeConsulta:
        return QStringLiteral("Consultando MDFe...");
    case S::stMDFeRecibo:
        return QStringLiteral("Consultando Recibo de Lote...");
    case S::stMDFeEvento:
        return QStringLiteral("Enviando Evento de MDFe...");
    default:
        return std::nullopt;
    }
}

// Spells out the same three outcomes as seguir instead of calling it, so a change to the rule
// there has to be repeated here.
void StatusMDFe(const TRUVeMDFe& mdfe) {
    const RUVeMDFeConversao::TStatusRUVeMDFe s = mdfe.Status();
    if (s == RUVeMDFeConversao::TStatusRUVeMDFe::stMDFeIdle) {
        TFrmStatus::Ocultar();
        return;
    }
    if (const std::optional<QString> linha = LinhaStatusMDFe(s))
        TFrmStatus::Mostrar(*linha);
    else
        TFrmStatus::Processar();
}

// Some lines, such as the one for the batch receipt, are worded exactly as for the NF-e, so the
// text alone does not tell which component is at work.
std::optional<QString> LinhaStatusCTe(RUVeCTeConversao::TStatusRUVeCTe status) {
    using S = RUVeCTeConversao::TStatusRUVeCTe;
    switch (status) {
    case S::stCTeStatusServico:
        return QStringLiteral("Verificando Status do servico...");
    case S::stCTeRecepcao:
        return QStringLiteral("Enviando dados da CTe...");
    case S::stCTeRetRecepcao:
        return QStringLiteral("Recebendo dados da CTe...");
    case S::stCTeConsulta:
        return QStringLiteral("Consultando CTe...");
    case S::stCTeCancelamento:
        return QStringLiteral("Enviando cancelamento de CTe...");
    case S::stCTeInutilizacao:
        return QStringLiteral("Enviando pedido de Inutilização...");
    case S::stCTeRecibo:
        return QStringLiteral("Consultando Recibo de Lote...");
    case S::stCTeCadastro:
        return QStringLiteral("Consultando Cadastro...");
    case S::stCTeEmail:
        return QStringLiteral("Enviando Email...");
    case S::stCTeCCe:
        return QStringLiteral("Enviando Carta de Correção...");
    case S::stCTeEvento:
        return QStringLiteral("Enviando Evento de CTe...");
    default:
        return std::nullopt;
    }
}

// For a sending, stCTeRecepcao shows "Enviando dados da CTe..."; a state without a line leaves
// that text standing, and stCTeIdle finally hides the window.
void StatusCTe(const TRUVeCTe& cte) {
    const RUVeCTeConversao::TStatusRUVeCTe s = cte.Status();
    seguir(s == RUVeCTeConversao::TStatusRUVeCTe::stCTeIdle, LinhaStatusCTe(s));
}

} // namespace talvex::app
