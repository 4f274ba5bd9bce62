#pragma once

class Tdm;

#include "app/home_pagina.h"
#include "app/home_painel.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;
class TCustomIniFile;

namespace talvex::app {

// What the home page shows of the session: read from the data module at start, given directly in tests.
struct TContextoHome {
    QString Usuario, RazaoSocial, Cnpj;
    QDateTime UltimoAcesso;
    // INTERFACE of the user's "Início - Finanças" row; none when the user has no such row.
    std::optional<QString> PermissaoFinancas;
    bool WhatsappAtivo = false, TefAtivo = false;
    QString Fundo; // background picture of the company, if any
    // The work database, for the finance thread's own connection.
    QString Host, Banco, Login, Senha;
    int Porta = 5432;
    QStringList Opcoes;

    // What the data module holds of the logged-in company and operator.
    static TContextoHome DoModulo(Tdm& modulo);
};

// The request mail of the integrations tab, handed to whoever sends it.
struct TEmailSolicitacao {
    QString Assunto, Corpo, NomeRemetente;
};

// Through the program's mail component and the settings' SMTP server; raises when it does not go out.
void EnviarSolicitacaoPeloComponente(const TConfigHome& c, const TEmailSolicitacao& e);
// The send the program installs: through OAuth2 when the home section holds a provider's authorisation
// (the authorised account's own server), otherwise through the mail component. Called from the request's
// worker thread, the OAuth2 send itself runs on the user-interface thread, which owns the settings file.
std::function<void(const TConfigHome&, const TEmailSolicitacao&)> EnvioSolicitacao(TCustomIniFile& ini);

} // namespace talvex::app

// "Início": the home tab. Header with company and user, the update panel, and the dashboard page in a
// rich-text view, which the program fills with scripts (finance of the day, quotes, weather, integration
// status) and whose links post back its requests. Everything the page shows is bundled or fetched by the
// program, so no web engine is needed (nor started, nor linked).
class TFrmHome : public QWidget {
    Q_OBJECT
public:
    // On the run's data module: its company, operator and settings, and the update check over its
    // connections.
    explicit TFrmHome(Tdm& modulo, QWidget* parent = nullptr);
    // Without a data module: the session given, the settings given; navegador false shows no view (the
    // scripts are still built, recorded and applied to the page).
    TFrmHome(QWidget* parent, talvex::app::TContextoHome contexto, talvex::app::TConfigHome config,
             bool navegador);
    ~TFrmHome() override;

    QLabel* LabelEmpresa = nullptr;
    QLabel* LabelAcesso = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* ImageSplit = nullptr;
    QWidget* pnlUpdateSystem = nullptr;
    QLabel* lblUpdate = nullptr;
    QPushButton* btnReiniciar = nullptr;
    QTextBrowser* edgbrwsr = nullptr;
    talvex::app::TPaginaInicio Pagina;
    QString FContentHTML;
    double FLatitude = 0, FLongitude = 0;

    // Every script sent to the page, in order (kept for the support log and the tests).
    QStringList ScriptsExecutados;
    // Messages of the page (its "talvex:" links, and its ready message once loaded).
    void ReceberMensagem(const QString& mensagem);
    // Loads the page into the view; the page then posts "DOM_READY_UPDATE_DATA".
    void CarregarPagina();
    // A link of the page: a tab, a message, or an outside address for the desktop's browser.
    void LinkClicado(const QUrl& url);
    // The threads of the page's data; each posts its script back to this screen.
    void IniciarFinancas();
    void IniciarCotacoes();
    void IniciarClima();
    // The start-up update check and the upkeep, then the invoice parameters and the installation switches.
    void VerificarAtualizacao();
    // Waits (serving events) until every thread of the page has delivered; for tests and for closing.
    bool AguardarTarefas(int milissegundos);

    // Sends the request mail; replaced by the e-mail screen later. Raises ERUVeException on failure.
    static std::function<void(const talvex::app::TConfigHome&, const talvex::app::TEmailSolicitacao&)>
        OnEnviarEmail;
    // "Reiniciar": the program started again (the running executable unless set) and this run ended.
    QString ProgramaReinicio;
    std::function<void()> OnEncerrar;
    void ReiniciarClick();
    // Shows the update panel's result ("<message>|<action>").
    void MostrarResultadoAtualizacao(const QString& resultado);

    void ExecutarScript(const QString& script);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montar(bool navegador);
    void preencherCabecalho();
    void enviarSolicitacao(const QString& assunto, const QString& agradecimento, const QString& titulo);
    void tarefa(std::function<void()> trabalho);
    void mostrarPagina();

    talvex::app::TContextoHome m_ctx;
    Tdm* m_modulo = nullptr; // none when made from a context alone
    talvex::app::TConfigHome m_config;
    std::vector<std::thread> m_threads;
    std::shared_ptr<std::atomic<int>> m_pendentes = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> m_vivo = std::make_shared<std::atomic<bool>>(true);
    bool m_mostrado = false;
};
