#include "app/libera_admin.h"

#include "app/cad_user_permissoes.h"
#include "data/dao_su.h"
#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmLiberaAdmin::TFrmLiberaAdmin(QWidget* parent, TDBConnection* sonda, TDBQuery* consulta,
                                 TCustomIniFile* ini)
    : QDialog(parent), m_sonda(sonda), m_consulta(consulta) {
    if (ini) {
        const QString secao = QStringLiteral("SECAO");
        Banco = ini->ReadString(secao, QStringLiteral("caminho"), QString());
        Servidor = ini->ReadString(secao, QStringLiteral("host"), QString());
        Porta = ini->ReadInteger(secao, QStringLiteral("PORT"), 5432);
    }
    setWindowTitle(QStringLiteral("Liberação"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Usuário"), this), 0, Qt::AlignHCenter);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setAlignment(Qt::AlignCenter);
    l->addWidget(edtUsuario);
    l->addWidget(new QLabel(QStringLiteral("Informe a Senha"), this), 0, Qt::AlignHCenter);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setAlignment(Qt::AlignCenter);
    l->addWidget(edtSenha);
    btnLiberar = new QPushButton(QStringLiteral("Liberar"), this);
    l->addWidget(btnLiberar);
    connect(edtUsuario, &QLineEdit::textChanged, this, [this](const QString& t) { FUsuario = t; });
    connect(edtSenha, &QLineEdit::textChanged, this, [this](const QString& t) { FSenha = t; });
    connect(btnLiberar, &QPushButton::clicked, this, &TFrmLiberaAdmin::Liberar);
    edtSenha->setFocus();
}

void TFrmLiberaAdmin::Liberar() {
    FLiberado = false;
    QString papel;
    try {
        papel = NomePapel(FUsuario);
    } catch (const ERUVeException&) {
        accept();
        return;
    }
    // Only the typed administrator is tried, never every administrator with the one password.
    bool administrador = false;
    try {
        TModeloDAOSU dao(m_consulta);
        dao.ConsultarUsuarios();
        for (m_consulta->First(); !m_consulta->Eof() && !administrador; m_consulta->Next())
            administrador = m_consulta->FieldByName(QStringLiteral("rolname")).AsString() == papel;
        m_consulta->Close();
    } catch (const ERUVeException&) {
        administrador = false;
    }
    if (administrador && !FSenha.isEmpty()) {
        m_sonda->Disconnect();
        m_sonda->HostName = Servidor;
        m_sonda->Port = Porta;
        m_sonda->Database = Banco;
        m_sonda->User = papel;
        m_sonda->Password = FSenha;
        try {
            m_sonda->Connect();
        } catch (const ERUVeException&) {
            // A refused login is a refused password.
        }
        FLiberado = m_sonda->Connected();
        // The session served only as proof of the password.
        m_sonda->Disconnect();
        m_sonda->Password.clear();
    }
    accept();
}
