#pragma once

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
class QWebChannel;
class QWebEngineView;
class TFrmHome;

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

    static TContextoHome DoDataModule();
};

// The request mail of the integrations tab, handed to whoever sends it (the e-mail screen of the
// communication services once it exists; the program's mail component until then).
struct TEmailSolicitacao {
    QString Assunto, Corpo, NomeRemetente;
};

// The page's channel object: what the page posts arrives here.
class TCanalHome : public QObject {
    Q_OBJECT
public:
    explicit TCanalHome(TFrmHome* home);
    Q_INVOKABLE void receberMensagem(const QString& mensagem);

private:
    TFrmHome* m_home;
};

} // namespace talvex::app

// "Início": the home tab. Header with company and user, the update panel, and the dashboard page in an
// embedded browser, which the program fills with scripts (finance of the day, quotes, weather, integration
// status) and which posts back its requests.
class TFrmHome : public QWidget {
    Q_OBJECT
public:
    explicit TFrmHome(QWidget* parent = nullptr);
    // Without a data module: the session given, the settings given; navegador false runs no browser (the
    // scripts are still built and recorded).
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
    QWebEngineView* edgbrwsr = nullptr;
    QString FContentHTML;
    double FLatitude = 0, FLongitude = 0;

    // Every script sent to the page, in order (kept for the support log and the tests).
    QStringList ScriptsExecutados;
    // Messages of the page, also called by the channel.
    void ReceberMensagem(const QString& mensagem);
    // Loads the page into the browser.
    void CarregarPagina();
    // The threads of the page's data; each posts its script back to this screen.
    void IniciarFinancas();
    void IniciarCotacoes();
    void IniciarClima();
    // The start-up update check and the upkeep, then the invoice parameters and the installation switches.
    void VerificarAtualizacao();
    // Waits (serving events) until every thread of the page has delivered; for tests and for closing.
    bool AguardarTarefas(int milissegundos);

    // Sends the request mail; replaced by the e-mail screen later. Raises ERUVeException on failure.
    static std::function<void(const talvex::app::TConfigHome&, const talvex::app::TEmailSolicitacao&)> OnEnviarEmail;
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

    talvex::app::TContextoHome m_ctx;
    talvex::app::TConfigHome m_config;
    QWebChannel* m_canal = nullptr;
    QObject* m_perfil = nullptr; // the browser's profile, freed after the view
    talvex::app::TCanalHome* m_objetoCanal = nullptr;
    std::vector<std::thread> m_threads;
    std::shared_ptr<std::atomic<int>> m_pendentes = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> m_vivo = std::make_shared<std::atomic<bool>>(true);
    bool m_mostrado = false;
};
