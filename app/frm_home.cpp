/*
 * Drives the start page: a header, an update panel and an HTML page whose figures are filled in by
 * scripts. The first show queues the update check and then the page load, and the loaded page
 * sends itself DOM_READY_UPDATE_DATA, which starts the finance, exchange-rate and weather tasks.
 * Each task works on its own thread with copied inputs and posts a script back to the
 * user-interface thread, where ExecutarScript applies it to the page and redraws. Links in the
 * page return through LinkClicado, some of them as messages for ReceberMensagem. The destructor
 * waits for the threads, so a running task can delay closing.
 */
#include "app/frm_home.h"
#include "platform/ui/icones.h"

#include "app/atualizacao_sistema.h"
#include "app/conecta_bd_remoto.h"
#include "app/principal.h"
#include "app/startup.h"
#include "components/ruve_mail.h"
#include "data/atualizacao.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "platform/ui/segundo_plano.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

using talvex::app::TConfigHome;
using talvex::app::TContextoHome;
using talvex::app::TEmailSolicitacao;
namespace painel = talvex::app::painel;

namespace talvex::app {

// Takes a snapshot of what the page needs, so that tasks need not touch the module's queries.
// Every part is optional: a closed or empty query leaves its fields at their defaults.
TContextoHome TContextoHome::DoModulo(Tdm& modulo) {
    TContextoHome c;
    if (frmprincipal)
        c.Usuario = frmprincipal->Usuario;
    if (modulo.ZQEmpresa && modulo.ZQEmpresa->Active() && !modulo.ZQEmpresa->IsEmpty()) {
        c.RazaoSocial = modulo.ZQEmpresa->FieldByName(QStringLiteral("RAZAOSOC")).AsString();
        c.Cnpj = modulo.ZQEmpresa->FieldByName(QStringLiteral("CPF")).AsString();
    }
    if (modulo.ZQCadUser && modulo.ZQCadUser->Active() && !modulo.ZQCadUser->IsEmpty()) {
        // Read before the Locate below, which moves the query to another row.
        if (TField* f = modulo.ZQCadUser->FindField(QStringLiteral("DATA_ULTIMO_ACESSO")); f && !f->IsNull())
            c.UltimoAcesso = f->AsDateTime();
        // Without such a row PermissaoFinancas stays unset, which ReceberMensagem treats as
        // allowed; a row with anything but "S" hides the finances.
        if (modulo.ZQCadUser->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Início - Finanças")))
            c.PermissaoFinancas =
                modulo.ZQCadUser->FieldByName(QStringLiteral("INTERFACE")).AsString().trimmed();
        // Locate may have left the query on the permission row, so it goes back to the first one
        // for its other users.
        modulo.ZQCadUser->First();
    }
    // The integration switches are not essential to the page: if they cannot be read, this is
    // logged and the flags keep their defaults.
    try {
        TDBQuery& p = *modulo.ZQPermissaoInterface;
        if (!p.Active())
            p.Open();
        if (!p.IsEmpty()) {
            c.WhatsappAtivo =
                p.FieldByName(QStringLiteral("INTEGRACOES_WHATSAPP")).AsString() == QStringLiteral("S");
            c.TefAtivo = p.FieldByName(QStringLiteral("INTEGRACOES_TEF")).AsString() == QStringLiteral("S");
        }
    } catch (const ERUVeException& e) {
        qWarning().noquote() << "Início: chaves de integração não lidas:" << e.Message();
    }
    // The background picture is kept per company, under FUNDO_ plus the CNPJ digits:
    // 12.345.678/0001-00 reads FUNDO_12345678000100.
    QString digitos;
    for (const QChar ch : c.Cnpj)
        if (ch.isDigit())
            digitos += ch;
    c.Fundo = modulo.Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("FUNDO_") + digitos, QString());
    // Only the settings are copied, not the connection: IniciarFinancas opens one of its own from
    // them on another thread.
    if (const TDBConnection* w = modulo.ZConnectionDB.get()) {
        c.Host = w->HostName;
        c.Porta = w->Port;
        c.Banco = w->Database;
        c.Login = w->User;
        c.Senha = w->Password;
        c.Opcoes = w->Properties;
    }
    return c;
}

// Default for OnEnviarEmail. It reads nothing but its arguments and builds its own component, so
// it can run off the user-interface thread.
void EnviarSolicitacaoPeloComponente(const TConfigHome& c, const TEmailSolicitacao& e) {
    TRUVeMail mail;
    mail.Host = c.SmtpHost;
    mail.Port = c.SmtpPorta;
    mail.Username = c.SmtpRemetente;
    mail.Password = c.SmtpSenha;
    // The sender address is the account that logs in; the requesting company appears only as the
    // display name.
    mail.From = c.SmtpRemetente;
    mail.FromName = e.NomeRemetente;
    mail.SetSSL = true;
    mail.SetTLS = true;
    mail.ArquivoCA = c.SmtpCaFile;
    mail.TimeOut = c.TempoLimiteMs;
    // One attempt, because the operator is waiting under a busy cursor.
    mail.Attempts = 1;
    mail.AddAddress(c.SmtpDestinatario);
    mail.Subject = e.Assunto;
    mail.Body = e.Corpo;
    mail.Send();
}

} // namespace talvex::app

namespace {

// Blocks until the answer or the time limit, so it is called from task threads only. Each call has
// its own client, so concurrent tasks share none; callers check the transport and the status code
// themselves.
talvex::net::HttpResponse obterJson(const QString& url, int tempoLimiteMs) {
    talvex::net::HttpRequest req;
    req.url = url;
    req.timeoutMs = tempoLimiteMs;
    talvex::net::HttpClient cliente;
    return cliente.execute(req);
}

} // namespace

// Replaceable sending step. Whatever is put here runs off the user-interface thread, so it must
// not touch widgets, and it reports failure by throwing ERUVeException, which enviarSolicitacao
// turns into a message.
std::function<void(const TConfigHome&, const TEmailSolicitacao&)> TFrmHome::OnEnviarEmail =
    talvex::app::EnviarSolicitacaoPeloComponente;

TFrmHome::TFrmHome(Tdm& modulo, QWidget* parent)
    : TFrmHome(parent, TContextoHome::DoModulo(modulo), TConfigHome::Ler(*modulo.Ini), true) {
    // Set after the other constructor has finished, so montar and preencherCabecalho cannot use
    // it. Without a module, VerificarAtualizacao returns at once and the finances use the
    // computer's date.
    m_modulo = &modulo;
}

// With navegador false no text browser is made; the page can still be loaded and take scripts, but
// nothing is drawn and CarregarPagina does not start the data tasks.
TFrmHome::TFrmHome(QWidget* parent, TContextoHome contexto, TConfigHome config, bool navegador)
    : QWidget(parent), m_ctx(std::move(contexto)), m_config(std::move(config)) {
    setWindowTitle(QStringLiteral("Início"));
    montar(navegador);
    preencherCabecalho();
}

TFrmHome::~TFrmHome() {
    *m_vivo = false;
    // Destroying a std::thread that is still joinable ends the program, so each one is joined.
    // Results already posted find their QPointer null afterwards and are dropped.
    for (std::thread& t : m_threads)
        if (t.joinable())
            t.join();
}

void TFrmHome::montar(bool navegador) {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* cabecalho = new QWidget(this);
    cabecalho->setStyleSheet(QStringLiteral("background:#1D488B; color:white;"));
    auto* h = new QHBoxLayout(cabecalho);
    ImageSplit = new QPushButton(cabecalho);
    talvex::ui::PorIcone(ImageSplit, talvex::ui::Icone::Menu);
    ImageSplit->setFlat(true);
    ImageSplit->setToolTip(QStringLiteral("Menu"));
    h->addWidget(ImageSplit);
    LabelEmpresa = new QLabel(cabecalho);
    LabelAcesso = new QLabel(cabecalho);
    h->addWidget(LabelEmpresa, 1);
    h->addWidget(LabelAcesso);
    btnSair = new QPushButton(QStringLiteral("Sair"), cabecalho);
    btnSair->setToolTip(QStringLiteral("Sair do Sistema"));
    h->addWidget(btnSair);
    raiz->addWidget(cabecalho);

    pnlUpdateSystem = new QWidget(this);
    auto* u = new QHBoxLayout(pnlUpdateSystem);
    lblUpdate = new QLabel(pnlUpdateSystem);
    btnReiniciar = new QPushButton(QStringLiteral("Reiniciar"), pnlUpdateSystem);
    btnReiniciar->hide();
    u->addWidget(lblUpdate, 1);
    u->addWidget(btnReiniciar);
    raiz->addWidget(pnlUpdateSystem);
    pnlUpdateSystem->hide(); // until the update check has something to say

    // The picture is loaded once, here; a change of the setting shows when the screen is next
    // created.
    if (!m_ctx.Fundo.isEmpty()) {
        auto* fundo = new QLabel(this);
        fundo->setPixmap(QPixmap(m_ctx.Fundo));
        fundo->setScaledContents(true);
        fundo->setMaximumHeight(120);
        raiz->addWidget(fundo);
    }
    if (navegador) {
        edgbrwsr = new QTextBrowser(this);
        edgbrwsr->setObjectName(QStringLiteral("edgbrwsr"));
        // Links are the page's own: tabs and messages here, outside addresses in the desktop's browser.
        edgbrwsr->setOpenLinks(false);
        edgbrwsr->setFrameShape(QFrame::NoFrame);
        connect(edgbrwsr, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { LinkClicado(url); });
        raiz->addWidget(edgbrwsr, 1);
    } else {
        raiz->addStretch(1);
    }

    connect(ImageSplit, &QPushButton::clicked, this, [] {
        if (frmprincipal)
            frmprincipal->OcultarSplit();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        // Closes the window this widget sits in. When the widget is itself the top-level window,
        // the button does nothing.
        if (QWidget* w = window(); w && w != this)
            w->close();
    });
    connect(btnReiniciar, &QPushButton::clicked, this, [this] { ReiniciarClick(); });
}

// Rebuilds both labels from the context in full, so showEvent can call it again once the user is
// known.
void TFrmHome::preencherCabecalho() {
    LabelAcesso->setText(QStringLiteral("Usuário: ") + m_ctx.Usuario);
    QString empresa = QStringLiteral("Empresa: ") + m_ctx.RazaoSocial + QLatin1Char('\n') +
                      QStringLiteral("CNPJ: ") + m_ctx.Cnpj;
    if (m_ctx.UltimoAcesso.isValid())
        empresa += QLatin1Char('\n') + QStringLiteral("Último acesso: ") +
                   m_ctx.UltimoAcesso.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    LabelEmpresa->setText(empresa);
}

// The event comes again each time the tab is shown; m_mostrado keeps the update check and the page
// load to the first one.
void TFrmHome::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // The home tab is made with the main window, before the login hands the session over; the user is
    // known when the window first shows.
    if (m_ctx.Usuario.isEmpty() && frmprincipal && !frmprincipal->Usuario.isEmpty()) {
        m_ctx.Usuario = frmprincipal->Usuario;
        preencherCabecalho();
    }
    QPointer<TFrmHome> eu(this);
    // Queued so that showEvent returns before the long work begins.
    QMetaObject::invokeMethod(
        this,
        [eu] {
            if (!eu)
                return;
            eu->VerificarAtualizacao();
            // The update check serves the event loop while it waits, so the widget may have been
            // destroyed in the meantime.
            if (eu)
                eu->CarregarPagina();
        },
        Qt::QueuedConnection);
}

void TFrmHome::ExecutarScript(const QString& script) {
    // Recorded even when the script is not applied, so the list shows what was requested, not what
    // took effect. Scripts arriving before the page is loaded are not replayed later.
    ScriptsExecutados << script;
    if (!Pagina.Carregada())
        return;
    QString erro;
    // A script the page does not recognise is logged and nothing is redrawn, leaving the previous
    // view on screen.
    if (!Pagina.Executar(script, &erro)) {
        qWarning().noquote() << "Início: comando da página não reconhecido:" << erro;
        return;
    }
    mostrarPagina();
}

void TFrmHome::mostrarPagina() {
    if (!edgbrwsr)
        return;
    // A script arriving while the operator reads the page keeps the place.
    const int posicao = edgbrwsr->verticalScrollBar()->value();
    edgbrwsr->setHtml(Pagina.Html());
    edgbrwsr->verticalScrollBar()->setValue(posicao);
}

void TFrmHome::CarregarPagina() {
    try {
        // IniciarCotacoes and IniciarClima take a non-empty FContentHTML as the sign that the page
        // is loaded.
        FContentHTML = painel::CarregarPagina();
        Pagina.Carregar(FContentHTML);
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, TMsgDlgButtons{mbOK});
        return;
    }
    if (!edgbrwsr)
        return;
    mostrarPagina();
    // What the page does once its document is there.
    QPointer<TFrmHome> eu(this);
    // Queued, so the data tasks start after this method has returned. The load has to succeed
    // first: the error path above returns without sending the message.
    QMetaObject::invokeMethod(
        this,
        [eu] {
            if (eu)
                eu->ReceberMensagem(QStringLiteral("DOM_READY_UPDATE_DATA"));
        },
        Qt::QueuedConnection);
}

// Sorts links by scheme: "aba:" opens a tab of the page, "talvex:SOLICITAR_DEMO_TEF" passes
// SOLICITAR_DEMO_TEF to ReceberMensagem, and web addresses go to the desktop. Other schemes are
// ignored.
void TFrmHome::LinkClicado(const QUrl& url) {
    const QString esquema = url.scheme();
    if (esquema == QStringLiteral("aba")) {
        // Drawn directly and not through mostrarPagina, because the scroll position of the tab
        // being left means nothing in the new one.
        if (Pagina.AbrirAba(url.path()) && edgbrwsr)
            edgbrwsr->setHtml(Pagina.Html());
    } else if (esquema == QStringLiteral("talvex")) {
        ReceberMensagem(url.path());
    } else if (esquema == QStringLiteral("https") || esquema == QStringLiteral("http")) {
        if (!QDesktopServices::openUrl(url))
            MessageDlg(QStringLiteral("Não foi possível abrir o endereço %1. Abra-o no navegador.")
                           .arg(url.toString()),
                       mtWarning, TMsgDlgButtons{mbOK});
    }
}

// Runs a job on a new thread and counts it as pending. The job must not let an exception escape,
// since that would end the program, and it must hand its result back by a queued call, not by
// touching the widget.
void TFrmHome::tarefa(std::function<void()> trabalho) {
    // Counted before the thread exists, so AguardarTarefas cannot see zero between the request and
    // its start.
    ++*m_pendentes;
    auto pendentes = m_pendentes;
    m_threads.emplace_back([trabalho = std::move(trabalho), pendentes] {
        trabalho();
        // Counted down after the job has posted its result, so a count of zero means every result
        // is already in the event queue.
        --*pendentes;
    });
}

// Waits for the pending tasks while still serving events; false means the time ran out with some
// unfinished.
bool TFrmHome::AguardarTarefas(int milissegundos) {
    QElapsedTimer relogio;
    relogio.start();
    while (*m_pendentes > 0 && relogio.elapsed() < milissegundos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // The last task may have posted its script just before the count reached zero, after the
    // loop's latest pass; this delivers it before returning.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(this);
    return *m_pendentes == 0;
}

// Handles what the page asks for, by exact text; an unknown message does nothing. The support and
// integration scripts need no request, so they are applied at once, while the three tasks deliver
// theirs later.
void TFrmHome::ReceberMensagem(const QString& mensagem) {
    if (mensagem == QStringLiteral("DOM_READY_UPDATE_DATA")) {
        if (!m_ctx.PermissaoFinancas || *m_ctx.PermissaoFinancas == QStringLiteral("S"))
            IniciarFinancas();
        IniciarCotacoes();
        IniciarClima();
        ExecutarScript(painel::ScriptSuporte(m_config));
        ExecutarScript(painel::ScriptStatus(QStringLiteral("statusWhatsapp"), m_ctx.WhatsappAtivo));
        ExecutarScript(painel::ScriptStatus(QStringLiteral("statusTEF"), m_ctx.TefAtivo));
    } else if (mensagem == QStringLiteral("SOLICITAR_DEMO_WHATSAPP")) {
        enviarSolicitacao(
            QStringLiteral("Solicitação integração WhatsApp"),
            QStringLiteral("Obrigado por seu interesse! Um e-mail foi enviado para equipe da Dorvane que "
                           "entrará em contato o mais breve possível para realizar a liberação da "
                           "integração WhatsApp."),
            QStringLiteral("Integração WhatsApp"));
    } else if (mensagem == QStringLiteral("SOLICITAR_DEMO_TEF")) {
        enviarSolicitacao(
            QStringLiteral("Solicitação integração TEF"),
            QStringLiteral("Obrigado por seu interesse! Um e-mail foi enviado para equipe da Dorvane que "
                           "entrará em contato o mais breve possível para realizar a liberação da "
                           "integração TEF."),
            QStringLiteral("Integração TEF"));
    }
}

void TFrmHome::IniciarFinancas() {
    // Everything the thread needs is copied here, on the user-interface thread; the job uses the
    // widget only through the QPointer, in the posted call.
    const TContextoHome ctx = m_ctx;
    // The module's date is preferred, with the computer's clock as the substitute when it is
    // missing or invalid.
    const QDate hoje =
        m_modulo && m_modulo->DataHoje().isValid() ? m_modulo->DataHoje().date() : QDate::currentDate();
    QPointer<TFrmHome> eu(this);
    tarefa([eu, ctx, hoje] {
        QString script;
        {
            // A connection of this thread's own: the data module's work connection belongs to the screens.
            TDBConnection c(QStringLiteral("inicio-financas-") + QUuid::createUuid().toString(QUuid::Id128));
            // The random suffix in the connection name keeps two runs of this task from sharing a
            // name.
            c.HostName = ctx.Host;
            c.Port = ctx.Porta;
            c.Database = ctx.Banco;
            c.User = ctx.Login;
            c.Password = ctx.Senha;
            c.Properties = ctx.Opcoes;
            try {
                c.Connect();
                script = painel::ScriptFinancas(talvex::app::LerFinancasDia(c, hoje));
                c.Disconnect();
            } catch (const ERUVeException& e) {
                // A failure leaves the script empty, so nothing is posted and the page keeps the
                // figures it had.
                qWarning().noquote() << "Início: finanças do dia não lidas:" << e.Message();
            }
        }
        // Posted to qApp and not to the widget, and eu is tested inside the posted call: that runs
        // on the thread that destroys the widget, so it cannot vanish between the test and the
        // use.
        if (!script.isEmpty())
            QMetaObject::invokeMethod(
                qApp,
                [eu, script] {
                    if (eu)
                        eu->ExecutarScript(script);
                },
                Qt::QueuedConnection);
    });
}

void TFrmHome::IniciarCotacoes() {
    if (FContentHTML.isEmpty()) {
        MessageDlg(QStringLiteral("O EdgeBrowser não está pronto. Carregue o HTML primeiro."), mtWarning,
                   TMsgDlgButtons{mbOK});
        return;
    }
    // Text for both currencies when no rate can be had; the single arg call replaces both %1
    // marks.
    const QString indisponivel = QStringLiteral("document.getElementById(\"dolarCotacao\").textContent = %1; "
                                                "document.getElementById(\"euroCotacao\").textContent = %1;")
                                     .arg(painel::Json(QStringLiteral("Cotação indisponível")));
    const QString url = m_config.UrlCotacao.isEmpty() ? QString() : painel::UrlCotacao(m_config.UrlCotacao);
    const int limite = m_config.TempoLimiteMs;
    QPointer<TFrmHome> eu(this);
    tarefa([eu, url, limite, indisponivel] {
        // Starts as the fallback, so an unset address, a failed connection or a status such as 404
        // shows "Cotação indisponível" without a dialog. Only an error reported by ScriptCotacoes
        // on a 200 answer also brings up a message.
        QString script = indisponivel, erro;
        if (!url.isEmpty()) {
            const talvex::net::HttpResponse r = obterJson(url, limite);
            // ScriptCotacoes receives the script to fill in, so when it fails the fallback is put
            // back over whatever it may have left there.
            if (r.transportOk() && r.httpCode == 200 && !painel::ScriptCotacoes(r.body, &script, &erro))
                script = indisponivel;
        }
        QMetaObject::invokeMethod(
            qApp,
            [eu, script, erro] {
                if (!eu)
                    return;
                eu->ExecutarScript(script);
                if (!erro.isEmpty())
                    MessageDlg(QStringLiteral("Erro ao atualizar cotações: ") + erro, mtError,
                               TMsgDlgButtons{mbOK});
            },
            Qt::QueuedConnection);
    });
}

void TFrmHome::IniciarClima() {
    if (FContentHTML.isEmpty())
        return;
    // Only 0 and 0 together count as no position: latitude 0 with longitude -51 is still used, as
    // a place on the equator. Otherwise both coordinates come from the settings, never one from
    // each source.
    const bool temPosicao = FLatitude != 0 || FLongitude != 0;
    const double lat = temPosicao ? FLatitude : m_config.Latitude;
    const double lon = temPosicao ? FLongitude : m_config.Longitude;
    const QString url =
        m_config.UrlClima.isEmpty() ? QString() : painel::UrlClima(m_config.UrlClima, lat, lon);
    const int limite = m_config.TempoLimiteMs;
    QPointer<TFrmHome> eu(this);
    tarefa([eu, url, limite] {
        QString texto;
        if (!url.isEmpty()) {
            const talvex::net::HttpResponse r = obterJson(url, limite);
            if (r.transportOk() && r.httpCode == 200)
                texto = painel::TextoClima(r.body);
        }
        // Unlike the finances, a failure still posts a script: the text is then empty and
        // ScriptClima builds the page's update from that.
        const QString script = painel::ScriptClima(texto);
        QMetaObject::invokeMethod(
            qApp,
            [eu, script] {
                if (eu)
                    eu->ExecutarScript(script);
            },
            Qt::QueuedConnection);
    });
}

void TFrmHome::enviarSolicitacao(const QString& assunto, const QString& agradecimento,
                                 const QString& titulo) {
    // Checked before anything is sent, so the operator is pointed to another channel instead of
    // waiting for an attempt that has no mailbox to use.
    if (!m_config.EmailConfigurado()) {
        MessageDlg(QStringLiteral("A caixa de e-mail do suporte não está configurada: a solicitação não foi "
                                  "enviada. Entre em contato com o suporte pelo telefone ou WhatsApp."),
                   mtWarning, TMsgDlgButtons{mbOK});
        return;
    }
    TEmailSolicitacao e;
    e.Assunto = assunto;
    e.Corpo = QStringLiteral("Empresa: ") + m_ctx.RazaoSocial + QStringLiteral("  CNPJ: ") + m_ctx.Cnpj +
              QStringLiteral("  Usuário: ") + m_ctx.Usuario;
    e.NomeRemetente = m_ctx.RazaoSocial;
    // The mail goes out on a thread of its own; the thanks come only once the server took it.
    QString falha;
    const TConfigHome config = m_config;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The job uses config, e and falha by reference, so it relies on this call returning only
    // after the sending is over.
    talvex::ui::ExecutarEmSegundoPlano([&] {
        try {
            OnEnviarEmail(config, e);
        } catch (const ERUVeException& ex) {
            // Kept as text and shown after the wait, because a dialog must not be opened from the
            // working thread.
            falha = ex.Message();
        }
    });
    QApplication::restoreOverrideCursor();
    if (!falha.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi possível enviar a solicitação: ") + falha, mtError,
                   TMsgDlgButtons{mbOK});
        return;
    }
    ApplicationMessageBox(agradecimento, titulo, MB_OK | MB_ICONINFORMATION);
}

// Splits a result of the form "message|action". "Não foi possível verificar
// atualizações.|Continuar" shows the message in the normal style without a button; the action
// "Reiniciar" adds the restart button and the red text. Without a "|" the action is empty and
// there is no button.
void TFrmHome::MostrarResultadoAtualizacao(const QString& resultado) {
    const QString mensagem = resultado.section(QLatin1Char('|'), 0, 0);
    const QString acao = resultado.section(QLatin1Char('|'), 1);
    lblUpdate->setText(mensagem);
    pnlUpdateSystem->show();
    const bool reiniciar = acao == QStringLiteral("Reiniciar");
    btnReiniciar->setVisible(reiniciar);
    lblUpdate->setStyleSheet(reiniciar ? QStringLiteral("color:#B00020; font-weight:bold;") : QString());
}

void TFrmHome::VerificarAtualizacao() {
    using talvex::app::TAtualizacaoSistema;
    using talvex::app::TConfigAtualizacao;
    if (!m_modulo)
        return;
    Tdm& modulo = *m_modulo;
    try {
        // Waits up to 15 seconds for the connection attempt begun at login. The order matters: the
        // connection is not looked at until that attempt is over.
        const bool versoes =
            TConectaBDRemoto::Aguardar(15000) && modulo.FDConnectionKv && modulo.FDConnectionKv->Connected();
        const bool trabalho = modulo.ZConnectionDB && modulo.ZConnectionDB->Connected();
        if (versoes && trabalho) {
            // Progress form shown inside the update panel for the length of the check; its
            // returned text is then displayed in the panel's own label.
            auto* frm = new TfrmAtualizacao(pnlUpdateSystem);
            pnlUpdateSystem->layout()->addWidget(frm);
            lblUpdate->setText(QStringLiteral("Procurando atualizações..."));
            pnlUpdateSystem->show();
            const QString versao = TAtualizacaoSistema::ExtrairVersaoAplicacao();
            if (frmprincipal)
                frmprincipal->VersaoAplicacao = versao;
            TAtualizacaoSistema atualizacao(modulo.FDConnectionKv.get(), Startup::ApplicationTitle(), versao,
                                            QCoreApplication::applicationDirPath(),
                                            TConfigAtualizacao::Ler(*modulo.Ini));
            // Must be set before ExecutarAtualizacao below, which is handed this object.
            atualizacao.DataInternet = modulo.DataHoje();
            MostrarResultadoAtualizacao(frm->ExecutarAtualizacao(atualizacao));
            delete frm;
            // Database upkeep is run for the program's version, after the update step, so without
            // a known version it is skipped.
            if (!versao.isEmpty()) {
                TModeloDAOManutencaoBD upkeep;
                upkeep.Edicao = Startup::ApplicationTitle();
                upkeep.AtualizarKvTodos(versao);
                if (upkeep.Edicao == QStringLiteral("Felgra"))
                    upkeep.AtualizarFelgra(versao);
            }
            // Adds to the existing title, so each call would append the version again; showEvent
            // calls this method once.
            if (frmprincipal)
                frmprincipal->setWindowTitle(frmprincipal->windowTitle() + QStringLiteral("    Versão: ") +
                                             versao + QStringLiteral("  Empresa: ") + m_ctx.RazaoSocial);
        } else {
            MostrarResultadoAtualizacao(QStringLiteral("Não foi possível verificar atualizações.|Continuar"));
        }
    } catch (const ERUVeException& e) {
        qWarning().noquote() << "Início: verificação de atualizações:" << e.Message();
        // An error gives the operator the same notice as a missing connection, with the cause in
        // the log, and the start page goes on loading.
        MostrarResultadoAtualizacao(QStringLiteral("Não foi possível verificar atualizações.|Continuar"));
    }
    // Whatever happened above, the invoice parameters open and the installation switches apply.
    try {
        if (!modulo.ZQParamNF->Active())
            modulo.ZQParamNF->Open();
    } catch (const ERUVeException& e) {
        qWarning().noquote() << "Início: parâmetros da nota não abertos:" << e.Message();
    }
    if (frmprincipal)
        frmprincipal->AplicarPermissaoView();
}

// Starts the new process before ending this one, so if the start fails the operator still has a
// running program. A detached process survives the end of the one that launched it.
void TFrmHome::ReiniciarClick() {
    const QString programa =
        ProgramaReinicio.isEmpty() ? QCoreApplication::applicationFilePath() : ProgramaReinicio;
    if (!QProcess::startDetached(programa, {})) {
        MessageDlg(QStringLiteral("Não foi possível reiniciar o sistema. Feche e abra o programa novamente."),
                   mtError, TMsgDlgButtons{mbOK});
        return;
    }
    // OnEncerrar, when set, replaces the normal quit and is then responsible for ending the
    // program.
    if (OnEncerrar)
        OnEncerrar();
    else
        QCoreApplication::quit();
}
