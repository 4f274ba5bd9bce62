#pragma once

#include "app/tdi.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolButton;
class QVBoxLayout;
class TUtils;
class TWhatsAppEnvio;
class TControllerGoogleAnalytics;
class TAuthentication;

// One entry of the side menu: its button, the permission row that gates it, the screen it opens and the
// page it records.
struct TAcaoMenu {
    QString Nome;           // ActionCadCli ...
    QString Categoria;      // "Cadastros" ...
    QString Botao;          // button caption
    QString Permissao;      // CADPERMISSAO.DESCRICAO; empty: not gated
    QString Pagina, Titulo; // page view; empty: none recorded
    QString Coluna;         // PERMISSAO_INTERFACE column that can switch it off
    QAction* Action = nullptr;
};

// A menu entry whose screen is not in this build yet is shown greyed out with the tooltip "Disponível em
// breve"; an available one is enabled with no tooltip. Every menu entry goes through this, also those added
// outside the menu table.
void MarcarDisponibilidade(QAction* acao, bool disponivel);

// The main window after login: side menu of categories, the tab host with the home tab, the session's login
// data, the permission gate of every menu action and the refusal to close while screens are open.
namespace talvex::report {
class ReportDraftFilter;
}

class Tdm;

class Tfrmprincipal : public QMainWindow {
    Q_OBJECT
public:
    // The main window of a login: the company row, the operator's rights and the connections of the run's
    // data module, which it closes with the run.
    explicit Tfrmprincipal(Tdm& modulo, QWidget* parent = nullptr);
    // Without a data module (no rights to check, nothing to close): the edition's texts only.
    explicit Tfrmprincipal(QWidget* parent = nullptr, const QString& edicao = QString());
    ~Tfrmprincipal() override;

    // Session, as the login hands it over.
    QString Usuario, Senha, Grupo, CpfCnpjEmpresa, NameDB, HostDB, VersaoAplicacao;
    int CodEmpresa = 0;
    int CodVend = 0;
    int PortDB = 5432;

    TTDI* TDI = nullptr;
    std::unique_ptr<TUtils> Utils;
    // The company's WhatsApp gateway, made at login from the company row (null before).
    std::unique_ptr<TWhatsAppEnvio> FWhatsAppEnvio;
    // The login window, freed when this window closes.
    QPointer<QWidget> frmlogin;
    // The dot-matrix filter every printout takes as its default filter; null once released.
    std::shared_ptr<talvex::report::ReportDraftFilter> RLDraftFilter1;
    // Releases the filter when the logged-in company turned draft printing off
    // (DESATIVAR_IMPRESSAO_RASCUNHO), so that printouts no longer offer it; the login calls it once the
    // company row is open.
    void AplicarImpressaoRascunho();

    // Screens are wired to the menu by class name as their modules arrive; an action whose screen is not
    // registered is still gated and recorded but opens nothing.
    static void RegistrarTela(const QString& classe, const TFormClass& tela);
    static TFormClass Tela(const QString& classe);
    // Class names of the registered screens.
    static QStringList TelasRegistradas();
    // Opens a registered screen from the menu; false, with the reason shown, when it cannot be made.
    bool AbrirTela(const TFormClass& tela, const QString& rotulo);

    // Usage analytics: a page view of the user (document host name), page and title.
    std::function<void(const QString& usuario, const QString& pagina, const QString& titulo)> OnPageView;
    // The run's usage reports (null when the installation sends none); the session's end goes as the window
    // closes, and the run waits for it at most half a second.
    std::shared_ptr<TControllerGoogleAnalytics> Analytics;
    // The ordering app's login of the session (null when the company does not use the app).
    std::unique_ptr<TAuthentication> Autenticar_API;
    // The calculator program (Calculadora); found on the search path.
    QStringList ProgramasCalculadora{QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                     QStringLiteral("galculator"), QStringLiteral("xcalc")};

    // The permission gate: false (after the refusal message) when the user's row for this text has
    // INTERFACE "N".
    bool PermitirAcesso(const QString& permissao);
    // Installation switches of PERMISSAO_INTERFACE.
    void AplicarPermissaoView();
    void OcultarSplit();
    bool MenuAberto() const;

    const QList<TAcaoMenu>& Acoes() const { return m_acoes; }
    QAction* Acao(const QString& nome) const;
    // Button captions of one category, in menu order.
    QStringList BotoesCategoria(const QString& categoria) const;
    // The screen class an action opens under the company's settings; empty when it opens none.
    QString ClasseDaAcao(const QString& nome) const;
    // Whether the entry has something to open in this build (a registered screen, or a calculator program).
    bool Disponivel(const QString& nome) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Tfrmprincipal(QWidget* parent, const QString& edicao, Tdm* modulo);
    Tdm* m_modulo = nullptr;
    void criarMenu(const QString& edicao);
    void marcarDisponiveis();
    void executar(const QString& nome);
    void paginaVista(const QString& pagina, const QString& titulo);
    int configuracaoEmpresa(const QString& coluna, int padrao) const;

    QList<TAcaoMenu> m_acoes;
    QHash<QString, QList<QToolButton*>> m_botoes;
    QWidget* m_menu = nullptr;
    QWidget* m_painelReabrir = nullptr;
    QAction* m_whatsApp = nullptr;
    bool m_fechado = false;
};

// The main window of the run (null before login).
extern Tfrmprincipal* frmprincipal;
