#include "app/login.h"

#include "data/atualizacao.h"

#include "app/analytics_principal.h"
#include "app/app_pedidos_principal.h"
#include "app/conecta_bd_remoto.h"
#include "app/principal.h"
#include "app/startup.h"
#include "app/whatsapp_boleto.h"
#include "comm/whatsapp_envio.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

Tfrmlogin* frmlogin = nullptr;

namespace {

const QString kSecaoLogin = QStringLiteral("SECAO");

void configurar(Tdm& modulo, TDBConnection& c, const QString& host, int porta, const QString& banco) {
    c.Disconnect();
    c.HostName = host;
    c.Port = porta;
    c.Database = banco;
    c.User = modulo.LoginServico.Usuario;
    c.Password = modulo.LoginServico.Senha;
    c.Properties = modulo.OpcoesConexao();
}

const QString kSqlEmpresa = QStringLiteral(R"(select * from "CADEMP" where "CODEMP" = :codigo)");

} // namespace

Tfrmlogin::Tfrmlogin(Tdm& modulo, QWidget* parent) : QWidget(parent), m_modulo(modulo) {
    if (!frmlogin)
        frmlogin = this;
    setWindowTitle(QStringLiteral("Login - ") + Startup::ApplicationTitle());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    imgLogin = new QLabel(this);
    imgLogin->setObjectName(QStringLiteral("imgLogin"));
    imgLogin->setMinimumSize(360, 360);
    imgLogin->setAlignment(Qt::AlignCenter);
    imgLogin->setAutoFillBackground(true);
    imgLogin->setStyleSheet(QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                           "stop:0 #1D488B, stop:1 #0B1F3F); color: white; font-size: 32px; "
                                           "font-weight: bold; }"));
    imgLogin->setText(Startup::ApplicationTitle());
    imgLogin->setCursor(Qt::PointingHandCursor);
    imgLogin->installEventFilter(this);
    layout->addWidget(imgLogin, 1);

    m_painelDireito = new QWidget(this);
    m_painelDireito->setMinimumWidth(440);
    auto* direita = new QVBoxLayout(m_painelDireito);
    direita->setContentsMargins(24, 24, 24, 24);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    cbEstilo = new QComboBox(m_painelDireito);
    cbEstilo->setObjectName(QStringLiteral("cbEstilo"));
    form->addRow(QStringLiteral("Estilo Visual"), cbEstilo);
    edUsuario = new QLineEdit(m_painelDireito);
    edUsuario->setObjectName(QStringLiteral("edUsuario"));
    form->addRow(QStringLiteral("Usuário"), edUsuario);
    edSenha = new QLineEdit(m_painelDireito);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    form->addRow(QStringLiteral("Senha"), edSenha);
    lbEmpresa = new QLabel(QStringLiteral("CPF ou CNPJ"), m_painelDireito);
    cbEmpresa = new QComboBox(m_painelDireito);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbEmpresa->view()->setMinimumWidth(400);
    cbEmpresa->installEventFilter(this);
    form->addRow(lbEmpresa, cbEmpresa);
    edCpfCnpj = new QLineEdit(m_painelDireito);
    edCpfCnpj->setObjectName(QStringLiteral("edCpfCnpj"));
    direita->addLayout(form);
    direita->addWidget(edCpfCnpj);
    btEntrar = new QPushButton(QStringLiteral("Entrar"), m_painelDireito);
    btEntrar->setObjectName(QStringLiteral("btEntrar"));
    direita->addWidget(btEntrar);
    direita->addStretch();
    layout->addWidget(m_painelDireito);
    // Everything on the right stays hidden until the window is shown: the controls and their labels, never
    // the drop-down lists' own pop-ups, which only their lists open.
    for (QWidget* w : m_painelDireito->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) {
            m_controles.append(w);
            w->hide();
        }

    connect(btEntrar, &QPushButton::clicked, this, [this] { Entrar(); });
    connect(edSenha, &QLineEdit::returnPressed, this, [this] { Entrar(); });
    connect(edUsuario, &QLineEdit::returnPressed, this, [this] { edSenha->setFocus(Qt::TabFocusReason); });
    connect(cbEmpresa, &QComboBox::activated, this, [this] { copiarCpfCnpj(); });
    connect(cbEmpresa, &QComboBox::currentIndexChanged, this, [this] { copiarCpfCnpj(); });
    connect(cbEstilo, &QComboBox::activated, this, [this](int i) {
        const QString estilo = cbEstilo->itemText(i);
        Startup::ApplyVisualStyle(estilo);
        m_modulo.Ini->WriteString(kSecaoLogin, QStringLiteral("VCLSTYLE"), estilo);
    });

    // The styles known to the platform, sorted, with the active one selected.
    QStringList estilos = QStyleFactory::keys();
    estilos.sort(Qt::CaseInsensitive);
    cbEstilo->addItems(estilos);
    const QString ativo = QApplication::style() ? QApplication::style()->name() : QString();
    for (int i = 0; i < cbEstilo->count(); ++i)
        if (cbEstilo->itemText(i).compare(ativo, Qt::CaseInsensitive) == 0)
            cbEstilo->setCurrentIndex(i);

    // An installation may brand the window with its own picture.
    const QString imagem = m_modulo.Ini->ReadString(kSecaoLogin, QStringLiteral("imgLogin"), QString());
    if (!imagem.isEmpty()) {
        const QPixmap p(imagem);
        if (!p.isNull()) {
            imgLogin->setText(QString());
            imgLogin->setPixmap(p.scaled(360, 360, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    // The version database is slow to reach; it must not hold up the window.
    TConectaBDRemoto::Iniciar(m_modulo);
}

Tfrmlogin::~Tfrmlogin() {
    if (frmlogin == this)
        frmlogin = nullptr;
}

void Tfrmlogin::Conectar() {
    if (m_conectou)
        return;
    m_conectou = true;
    conectar();
}

void Tfrmlogin::conectar() {
    const Startup::ServerSettings servidor = Startup::ReadServerSettings(*m_modulo.Ini);
    Host = servidor.Host;
    Caminho = servidor.WorkDatabase;
    Port = servidor.Port;
    QString banco = Caminho;
    try {
        // The service login: no user is known yet.
        configurar(m_modulo, *m_modulo.ZConnectionDB, Host, Port, Caminho);
        m_modulo.ZConnectionDB->Connect();
        configurar(m_modulo, *m_modulo.ZConnectionAUT, Host, Port, Caminho);
        m_modulo.ZConnectionAUT->Connect();
        // The user tables this window reads must exist before the first login.
        TModeloDAOManutencaoBD upkeep;
        upkeep.Edicao = Startup::ApplicationTitle();
        upkeep.AtualizarLogin();
        m_modulo.ZConnectionDB->Commit();
    } catch (const ERUVeException& e) {
        m_falhaConexao = true;
        Tdm::LogFalhaConexao(QStringLiteral("início"), e.Message());
        ApplicationMessageBox(
            QStringLiteral("Erro de conexão ao banco de dados.\n") +
                Tdm::MensagemFalhaConexao(e.Message(), Host, Port, banco, m_modulo.TempoLimiteConexao()) +
                QStringLiteral("\nSe o problema persistir, entre em contato com nosso "
                               "suporte."),
            QString(), MB_OK | MB_ICONERROR);
        QCoreApplication::exit(1);
        return;
    }
    // A missing company-list database leaves the window with an empty list.
    const QString lista = servidor.CompanyListDatabase();
    configurar(m_modulo, *m_modulo.ZConnectionEMPRESA, Host, Port, lista);
    try {
        m_modulo.ZConnectionEMPRESA->Connect();
    } catch (const EDatabaseError& e) {
        m_modulo.ZConnectionEMPRESA->Disconnect();
        Tdm::LogFalhaConexao(QStringLiteral("lista de empresas"), e.Message());
        ShowMessage(QStringLiteral("Erro ao conectar na base de dados %1!\n").arg(lista) +
                    Tdm::MensagemFalhaConexao(e.Message(), Host, Port, lista, m_modulo.TempoLimiteConexao()));
        return;
    }
    listarEmpresas();
}

void Tfrmlogin::listarEmpresas() {
    // A failure here leaves the list as far as it got.
    try {
        TModeloDAOManutencaoBD upkeep;
        upkeep.Edicao = Startup::ApplicationTitle();
        upkeep.AtualizarKvEmpresa(QString());
        TDBQuery& q = *m_modulo.ZQEmpresa;
        q.Close();
        // Only what the service login may read of the company list.
        q.SQL.SetText(
            QStringLiteral(R"(select "CODEMP", "RAZAOSOC", "CPF" from "CADEMP" order by "RAZAOSOC")"));
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const Empresa e{int(q.FieldByName(QStringLiteral("CODEMP")).AsInteger()),
                            q.FieldByName(QStringLiteral("RAZAOSOC")).AsString(),
                            q.FieldByName(QStringLiteral("CPF")).AsString()};
            m_empresas.append(e);
            cbEmpresa->addItem(e.RazaoSocial, e.Codigo);
        }
        const int ultima = m_modulo.Ini->ReadInteger(kSecaoLogin, QStringLiteral("CODEMPRESA"), 0);
        cbEmpresa->setCurrentIndex(ultima > 0 ? cbEmpresa->findData(ultima)
                                              : (cbEmpresa->count() > 0 ? 0 : -1));
        q.Close();
        q.SQL.SetText(kSqlEmpresa);
    } catch (const ERUVeException&) {
    }
}

void Tfrmlogin::copiarCpfCnpj() {
    const int i = cbEmpresa->currentIndex();
    edCpfCnpj->setText(i >= 0 && i < m_empresas.size() ? m_empresas.at(i).CpfCnpj : QString());
}

void Tfrmlogin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    for (QWidget* w : m_controles)
        if (w != edCpfCnpj)
            w->show();
    lbEmpresa->setText(QStringLiteral("Empresa"));
    copiarCpfCnpj();
    activateWindow();
    edUsuario->setFocus(Qt::ActiveWindowFocusReason);
}

void Tfrmlogin::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (m_pintada)
        return;
    m_pintada = true;
    // Once this paint is on screen: the operator sees the window while the server is reached.
    QTimer::singleShot(0, this, [this] { Conectar(); });
}

bool Tfrmlogin::eventFilter(QObject* watched, QEvent* e) {
    if (watched == cbEmpresa && e->type() == QEvent::FocusOut)
        copiarCpfCnpj();
    if (watched == imgLogin && e->type() == QEvent::MouseButtonRelease) {
        const QString site =
            m_modulo.Ini->ReadString(kSecaoLogin, QStringLiteral("SITE"), QString()).trimmed();
        if (!site.isEmpty())
            QDesktopServices::openUrl(QUrl(site));
    }
    return QWidget::eventFilter(watched, e);
}

QString Tfrmlogin::suporte() const {
    return m_modulo.Ini->ReadString(kSecaoLogin, QStringLiteral("SUPORTE"), QString());
}

bool Tfrmlogin::papelSuperusuario(const QString& usuario, const QString& senha) const {
    if (usuario.isEmpty())
        return false;
    try {
        TDBConnection probe(QStringLiteral("login-papel-") +
                            QUuid::createUuid().toString(QUuid::WithoutBraces));
        probe.HostName = Host;
        probe.Port = Port;
        probe.Database = QStringLiteral("EMPRESA") +
                         m_modulo.Ini->ReadString(kSecaoLogin, QStringLiteral("EMPRESA"), QString());
        probe.User = usuario;
        probe.Password = senha;
        probe.AutoCommit = true;
        probe.Properties = m_modulo.OpcoesConexao();
        probe.Connect();
        const bool super =
            probe.ExecSQLScalar(QStringLiteral("select rolsuper from pg_roles where rolname = current_user"))
                .toBool();
        probe.Disconnect();
        return super;
    } catch (const ERUVeException&) {
        return false;
    }
}

bool Tfrmlogin::Entrar() {
    // Typed before the connection was made: it is made now.
    Conectar();
    if (m_falhaConexao)
        return false;
    const QString usuario = edUsuario->text();
    const QString senha = edSenha->text();
    const QString cpfCnpj = edCpfCnpj->text();
    // After several wrong passwords in a row the next try waits a few seconds: guessing gets slow.
    if (QDateTime::currentMSecsSinceEpoch() < m_esperarAte) {
        ApplicationMessageBox(
            QStringLiteral("Senha errada %1 vezes seguidas. Aguarde alguns segundos e tente "
                           "de novo.")
                .arg(m_senhasErradas),
            QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        edSenha->setFocus(Qt::OtherFocusReason);
        edSenha->selectAll();
        return false;
    }
    if (usuario.trimmed().isEmpty()) {
        ApplicationMessageBox(QStringLiteral("Informe o usuário e a senha."), QStringLiteral("Atenção"),
                              MB_OK | MB_ICONWARNING);
        edUsuario->setFocus();
        return false;
    }

    // Only a role the server itself knows as superuser may enter a company other than the one whose
    // CPF/CNPJ is shown; everyone else enters the first company with that CPF/CNPJ.
    int codigo = cbEmpresa->currentData().isValid() ? cbEmpresa->currentData().toInt() : 0;
    if (!papelSuperusuario(usuario, senha)) {
        const auto it = std::find_if(m_empresas.cbegin(), m_empresas.cend(),
                                     [&](const Empresa& e) { return e.CpfCnpj == cpfCnpj; });
        if (cpfCnpj.isEmpty() || it == m_empresas.cend()) {
            QString texto = QStringLiteral("Acesso não autorizado!");
            if (!suporte().isEmpty())
                texto += QStringLiteral("\n") + suporte();
            ApplicationMessageBox(texto, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
            return false;
        }
        codigo = it->Codigo;
    }
    cbEmpresa->setCurrentIndex(cbEmpresa->findData(codigo));
    m_modulo.IdEmpresa = codigo;
    // Back from the company list to the one-company text before the connections are remade.
    m_modulo.ZQEmpresa->Close();
    m_modulo.ZQEmpresa->SQL.SetText(kSqlEmpresa);
    if (!m_modulo.ConectaBD(usuario, senha)) {
        // Back in the password, its text selected, for the next try.
        edSenha->setFocus(Qt::OtherFocusReason);
        edSenha->selectAll();
        if (++m_senhasErradas >= kTentativasAntesDaEspera) {
            m_esperarAte = QDateTime::currentMSecsSinceEpoch() + EsperaMs;
            qWarning().noquote() << QStringLiteral(
                                        "Login: %1 tentativas seguidas sem sucesso do usuário \"%2\"; "
                                        "a próxima espera %3 s.")
                                        .arg(m_senhasErradas)
                                        .arg(usuario)
                                        .arg(EsperaMs / 1000.0);
        }
        return false;
    }
    m_senhasErradas = 0;
    Startup::RecordLastLogin(*m_modulo.Ini, m_modulo.IdEmpresa, cpfCnpj);
    auto* principal = new Tfrmprincipal(m_modulo);
    principal->setAttribute(Qt::WA_DeleteOnClose);
    frmprincipal = principal;
    principal->frmlogin = this;
    // The chosen company's row for the rest of the run.
    TDBQuery& empresa = *m_modulo.ZQEmpresa;
    QString nomeDB = Caminho, hostDB = Host;
    try {
        empresa.Close();
        empresa.ParamByName(QStringLiteral("codigo")).SetAsInteger(m_modulo.IdEmpresa);
        empresa.Open();
        if (!empresa.IsEmpty()) {
            const QString proprio = empresa.FieldByName(QStringLiteral("DATABASE_NAME")).AsString().trimmed();
            if (!proprio.isEmpty()) {
                nomeDB = proprio;
                hostDB = empresa.FieldByName(QStringLiteral("DATABASE_HOST")).AsString().trimmed();
            }
        }
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
    // The window was made before the company row was open: its settings apply now.
    principal->AplicarImpressaoRascunho();
    principal->FWhatsAppEnvio = TWhatsAppEnvio::DaEmpresa(m_modulo.ZQEmpresa.get(), m_modulo.Ini.get());
    talvex::app::LigarWhatsAppBoleto(principal->FWhatsAppEnvio.get());
    talvex::app::LigarAnalytics(*principal, *m_modulo.Ini);
    talvex::app::LigarAppPedidos(*principal, *m_modulo.ZConnectionDB,
                                 QFileInfo(m_modulo.Ini->FileName()).absolutePath());
    principal->setWindowTitle(Startup::MainWindowTitle(suporte()));
    // The main window works on from what this window knew.
    principal->CodEmpresa = m_modulo.IdEmpresa;
    principal->CpfCnpjEmpresa = empresa.Active() && !empresa.IsEmpty()
                                    ? empresa.FieldByName(QStringLiteral("CPF")).AsString()
                                    : cpfCnpj;
    principal->Usuario = usuario;
    principal->Senha = senha;
    TDBQuery& user = *m_modulo.ZQCadUser;
    const bool temUsuario = user.Active() && !user.IsEmpty();
    if (temUsuario) {
        user.First();
        principal->Grupo = user.FieldByName(QStringLiteral("GRUPO")).AsString();
        const TField& vend = user.FieldByName(QStringLiteral("CODVEND"));
        principal->CodVend = vend.IsNull() ? 0 : int(vend.AsInteger());
    }
    principal->NameDB = nomeDB;
    principal->HostDB = hostDB;
    principal->PortDB = Port;
    principal->show();
    hide();
    // Hidden until the main window closes: its window on the display and the picture of it kept for
    // painting (a megabyte of shared memory) go now, and come back should it be shown again.
    destroy();
    // The last access shows on the user list.
    if (temUsuario) {
        try {
            // Through the function that lets every user stamp only the row of its own role, also a user who
            // may not change the user rows.
            m_modulo.ZConnectionDB->ExecSQLScalar(
                QStringLiteral("select talvex_registrar_acesso(:codUser)"),
                {{QStringLiteral("codUser"), user.FieldByName(QStringLiteral("CODUSER")).AsInteger()}});
            m_modulo.ZConnectionDB->Commit();
        } catch (const ERUVeException& e) {
            try {
                m_modulo.ZConnectionDB->Rollback();
            } catch (const ERUVeException&) {
            }
            ShowMessage(e.Message());
        }
    }
    // Secrets an older version kept in clear in the shared tables: protected by the first login that may
    // change them (an administrator); the others find nothing to do.
    try {
        TModeloDAOManutencaoBD::ProtegerSegredosAntigos(*m_modulo.ZConnectionDB);
    } catch (const ERUVeException& e) {
        Tdm::LogFalhaConexao(QStringLiteral("segredos"), e.Message());
    }
    // Only a logged-in session has a login to reconnect with.
    m_modulo.TimerBD->start();
    return true;
}
