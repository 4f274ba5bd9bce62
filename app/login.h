#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBConnection;
class Tdm;

// The first window of the run: it reaches the server under the service login, brings the user tables up to
// date, lists the companies and logs an operator (a PostgreSQL role) into one of them. The window is on
// screen before the server is reached: it connects right after its first paint.
class Tfrmlogin : public QWidget {
    Q_OBJECT
public:
    // On the run's data module: its settings, service login and connections, which the login opens.
    explicit Tfrmlogin(Tdm& modulo, QWidget* parent = nullptr);
    ~Tfrmlogin() override;

    QComboBox* cbEstilo = nullptr;
    QLineEdit* edUsuario = nullptr;
    QLineEdit* edSenha = nullptr;
    QLabel* lbEmpresa = nullptr;
    QComboBox* cbEmpresa = nullptr;
    QLineEdit* edCpfCnpj = nullptr; // hidden: the company is identified by it
    QPushButton* btEntrar = nullptr;
    QLabel* imgLogin = nullptr;

    QString Host, Caminho;
    int Port = 5432;

    // Reaches the server, brings the user tables up to date and lists the companies, once: the window does
    // it right after its first paint, Entrar first when it comes earlier.
    void Conectar();
    // The server could not be reached; the run ends.
    bool FalhaConexao() const { return m_falhaConexao; }

    // Logs in; true when the main window took over.
    bool Entrar();

    // Wrong passwords in a row after which the next try waits, and how long.
    static constexpr int kTentativasAntesDaEspera = 5;
    static inline int EsperaMs = 5000;

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Empresa {
        int Codigo;
        QString RazaoSocial;
        QString CpfCnpj;
    };
    void conectar();
    void listarEmpresas();
    void copiarCpfCnpj();
    // Whether the typed role is a superuser of the server, as the server says once the role has
    // authenticated; false when it cannot authenticate.
    bool papelSuperusuario(const QString& usuario, const QString& senha) const;
    QString suporte() const;

    Tdm& m_modulo;
    QList<Empresa> m_empresas;
    QWidget* m_painelDireito = nullptr;
    QList<QWidget*> m_controles; // the right panel's controls and labels, shown with the window
    bool m_falhaConexao = false;
    bool m_conectou = false; // Conectar ran
    bool m_pintada = false;  // the first paint came
    int m_senhasErradas = 0;
    qint64 m_esperarAte = 0; // ms since the epoch
};

// The login window of the run.
extern Tfrmlogin* frmlogin;
