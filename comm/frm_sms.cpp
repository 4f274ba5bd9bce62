#include "comm/frm_sms.h"

#include "comm/sms_envio.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSecao = QStringLiteral("SMS_CONFIG");
const QStringList kModelos{QStringLiteral("modNenhum"), QStringLiteral("modDaruma"), QStringLiteral("modZTE"),
                           QStringLiteral("modGenerico")};

QString Contador(const QString& texto) {
    return QStringLiteral("%1 caracter(es)").arg(texto.size());
}

// The tray choice "Sincard 1" / "Sincard 2", usable only on a modem with two trays.
QGroupBox* Bandejas(QWidget* dono, TRUVeSMS& sms, QRadioButton*& um, QRadioButton*& dois) {
    auto* g = new QGroupBox(QStringLiteral("Bandeja"), dono);
    auto* l = new QHBoxLayout(g);
    um = new QRadioButton(QStringLiteral("Sincard 1"), g);
    dois = new QRadioButton(QStringLiteral("Sincard 2"), g);
    l->addWidget(um);
    l->addWidget(dois);
    const bool duas = sms.Ativo() && sms.BandejasSimCard() > 1;
    g->setEnabled(duas);
    int atual = 1;
    if (duas) {
        try {
            atual = sms.SimCard();
        } catch (const ERUVeException&) {
        }
    }
    (atual == 2 ? dois : um)->setChecked(true);
    return g;
}

// Switches to the chosen tray on a modem with two.
void EscolherBandeja(TRUVeSMS& sms, const QRadioButton* dois) {
    if (sms.BandejasSimCard() > 1)
        sms.TrocarBandeja(dois->isChecked() ? 2 : 1);
}

QString Enviada(TRUVeSMS& sms, const QString& indice) {
    return QStringLiteral("Mensagem envida com sucesso. Indice: %1\n\nUltima resposta: \n%2")
        .arg(indice, sms.UltimaResposta());
}

} // namespace

// --- console ---------------------------------------------------------------------------------------------

TfrmSMS::TfrmSMS(QWidget* parent, TCustomIniFile& ini, TDBConnection& conexao, const QList<int>& parcelas)
    : QDialog(parent), Parcelas(parcelas), m_ini(ini), m_conexao(conexao) {
    setWindowTitle(QStringLiteral("SMS"));
    auto* raiz = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    mnInformacoes = menu->addMenu(QStringLiteral("Informações"));
    mnMetodos = menu->addMenu(QStringLiteral("Métodos"));
    raiz->setMenuBar(menu);
    informacao(QStringLiteral("Em linha?"), [this] {
        return SMS.EmLinha() ? QStringLiteral("SMS em linha") : QStringLiteral("SMS não está em linha.");
    });
    informacao(QStringLiteral("Sincronismo"), [this] {
        static const QStringList estados{QStringLiteral("Erro."), QStringLiteral("Sincronizado."),
                                         QStringLiteral("Não sincronizado."),
                                         QStringLiteral("Buscando rede...")};
        return QStringLiteral("Sincronismo Atual: ") + estados.at(int(SMS.EstadoSincronismo()));
    });
    informacao(QStringLiteral("IMEI"), [this] { return QStringLiteral("IMEI: \n\n") + SMS.IMEI(); });
    informacao(QStringLiteral("IMSI"), [this] { return QStringLiteral("IMSI: \n\n") + SMS.IMSI(); });
    informacao(QStringLiteral("Operadora"),
               [this] { return QStringLiteral("Operadora: \n\n") + SMS.Operadora(); });
    informacao(QStringLiteral("Nível de Sinal"),
               [this] { return QStringLiteral("Nível de Sinal: \n\n") + QString::number(SMS.NivelSinal()); });
    informacao(QStringLiteral("Fabricante"),
               [this] { return QStringLiteral("Fabricante: \n\n") + SMS.Fabricante(); });
    informacao(QStringLiteral("Modelo"),
               [this] { return QStringLiteral("Modelo modem: \n\n") + SMS.ModeloModem(); });
    informacao(QStringLiteral("Firmware"),
               [this] { return QStringLiteral("Firmware: \n\n") + SMS.Firmware(); });
    acTrocarBandeja = mnMetodos->addAction(QStringLiteral("Trocar bandeja"), this, [this] {
        TfrmTrocarBandeja d(this, SMS);
        d.exec();
    });
    mnMetodos->addAction(QStringLiteral("Enviar mensagem"), this, [this] {
        TfrmEnviarMensagem d(this, SMS);
        d.exec();
    });
    mnMetodos->addAction(QStringLiteral("Listar mensagens"), this, [this] {
        TfrmListaMensagem d(this, SMS, m_conexao);
        d.exec();
    });

    auto* form = new QFormLayout;
    cbxModelo = new QComboBox(this);
    cbxModelo->addItems(kModelos);
    cbxPorta = new QComboBox(this);
    cbxPorta->setEditable(true);
    cbxPorta->addItems(TRUVeDevice::AcharPortasSeriais().mid(0, 64));
    cbxVelocidade = new QComboBox(this);
    cbxVelocidade->setEditable(true);
    cbxVelocidade->addItems({QStringLiteral("9600"), QStringLiteral("115200")});
    form->addRow(QStringLiteral("Modelo:"), cbxModelo);
    form->addRow(QStringLiteral("Porta:"), cbxPorta);
    form->addRow(QStringLiteral("Velocidade:"), cbxVelocidade);
    raiz->addLayout(form);
    btnAtivar = new QPushButton(QStringLiteral("Ativar"), this);
    raiz->addWidget(btnAtivar);
    raiz->addWidget(Bandejas(this, SMS, rbSim1, rbSim2));
    raiz->addWidget(new QLabel(QStringLiteral("Mensagem:"), this));
    mmMensagem = new QPlainTextEdit(this);
    mmMensagem->installEventFilter(this);
    raiz->addWidget(mmMensagem, 1);
    lblContador = new QLabel(this);
    raiz->addWidget(lblContador);
    ckQuebrar = new QCheckBox(QStringLiteral("Quebrar mensagem grande e enviar em lote."), this);
    raiz->addWidget(ckQuebrar);
    btnEnviar = new QPushButton(QStringLiteral("Enviar SMS"), this);
    raiz->addWidget(btnEnviar);
    auto* barra = new QHBoxLayout;
    lblProgresso = new QLabel(this);
    pbProgresso = new QProgressBar(this);
    barra->addWidget(lblProgresso);
    barra->addWidget(pbProgresso, 1);
    raiz->addLayout(barra);

    // The settings of the last use.
    const QString modelo = m_ini.ReadString(kSecao, QStringLiteral("Modelo"), QStringLiteral("modNenhum"));
    cbxModelo->setCurrentIndex(std::max(0, int(kModelos.indexOf(modelo))));
    cbxPorta->setCurrentText(m_ini.ReadString(kSecao, QStringLiteral("Porta"), QStringLiteral("COM1")));
    cbxVelocidade->setCurrentText(
        m_ini.ReadString(kSecao, QStringLiteral("Velocidade"), QStringLiteral("115200")));
    mmMensagem->setPlainText(m_ini.ReadString(kSecao, QStringLiteral("Mensagem"), QString()));

    SMS.OnProgresso = [this](int atual, int total) {
        lblProgresso->setText(QStringLiteral("%1 de %2").arg(atual).arg(total));
        pbProgresso->setMaximum(total);
        pbProgresso->setValue(atual);
        QCoreApplication::processEvents();
    };
    connect(btnAtivar, &QPushButton::clicked, this, [this] { AtivarClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { EnviarClick(); });
    m_contador = new QTimer(this);
    m_contador->setInterval(1000);
    connect(m_contador, &QTimer::timeout, this, [this] {
        lblContador->setText(Contador(mmMensagem->toPlainText()) +
                             QStringLiteral("    ATENÇÃO: NÃO utilize acentos e quebra de linha"));
    });
    m_contador->start();
    estado();
    resize(520, 600);
}

TfrmSMS::~TfrmSMS() = default;

void TfrmSMS::informacao(const QString& titulo, const std::function<QString()>& valor) {
    mnInformacoes->addAction(titulo, this, [valor] {
        try {
            ShowMessage(valor());
        } catch (const ERUVeException& e) {
            MessageDlg(e.Message(), mtError, {mbOK});
        }
    });
}

void TfrmSMS::estado() {
    const bool ativo = SMS.Ativo();
    btnAtivar->setText(ativo ? QStringLiteral("Desativar") : QStringLiteral("Ativar"));
    mnInformacoes->setEnabled(ativo);
    mnMetodos->setEnabled(ativo);
    btnEnviar->setEnabled(ativo);
    const bool duas = ativo && SMS.BandejasSimCard() > 1;
    acTrocarBandeja->setVisible(duas);
    rbSim1->parentWidget()->setEnabled(duas);
    for (QWidget* w : {static_cast<QWidget*>(cbxModelo), static_cast<QWidget*>(cbxPorta),
                       static_cast<QWidget*>(cbxVelocidade)})
        w->setEnabled(!ativo);
}

int TfrmSMS::BandejaEscolhida() const {
    return rbSim2->isChecked() ? 2 : 1;
}

void TfrmSMS::GravarConfiguracoes() {
    m_ini.WriteString(kSecao, QStringLiteral("Modelo"), cbxModelo->currentText());
    m_ini.WriteString(kSecao, QStringLiteral("Porta"), cbxPorta->currentText());
    m_ini.WriteString(kSecao, QStringLiteral("Velocidade"), cbxVelocidade->currentText());
    m_ini.WriteString(kSecao, QStringLiteral("Mensagem"), mmMensagem->toPlainText());
}

void TfrmSMS::AtivarClick() {
    try {
        if (SMS.Ativo()) {
            SMS.Desativar();
        } else {
            SMS.Modelo = TRUVeSMSModelo(cbxModelo->currentIndex());
            SMS.Device.Porta = cbxPorta->currentText().trimmed();
            SMS.Device.Baud = cbxVelocidade->currentText().toInt();
            SMS.Ativar();
            GravarConfiguracoes();
            if (SMS.BandejasSimCard() > 1)
                (SMS.SimCard() == 2 ? rbSim2 : rbSim1)->setChecked(true);
        }
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    estado();
}

void TfrmSMS::EnviarClick() {
    const QString texto = mmMensagem->toPlainText();
    if (texto.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe a mensagem a ser enviada!"), mtError, {mbOK});
        return;
    }
    try {
        EscolherBandeja(SMS, rbSim2);
        SMS.QuebrarMensagens = ckQuebrar->isChecked();
        const QList<talvex::comm::DestinoSMS> destinos =
            talvex::comm::DestinosDasParcelas(m_conexao, Parcelas);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const talvex::comm::ResultadoSMS r =
            talvex::comm::EnviarLembretes(SMS, m_conexao, destinos, texto, [](const QString& erro) {
                QGuiApplication::restoreOverrideCursor();
                MessageDlg(erro, mtError, {mbOK});
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            });
        QGuiApplication::restoreOverrideCursor();
        if (!Parcelas.isEmpty())
            ShowMessage(talvex::comm::MensagemFinal(r, SMS.UltimaResposta()));
    } catch (const ERUVeException& e) {
        QGuiApplication::restoreOverrideCursor();
        if (m_conexao.InTransaction())
            m_conexao.Rollback();
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

bool TfrmSMS::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == mmMensagem && evento->type() == QEvent::FocusOut)
        GravarConfiguracoes();
    return QDialog::eventFilter(objeto, evento);
}

void TfrmSMS::closeEvent(QCloseEvent* e) {
    if (SMS.Ativo())
        SMS.Desativar();
    QDialog::closeEvent(e);
}

// --- one message -----------------------------------------------------------------------------------------

TfrmEnviarMensagem::TfrmEnviarMensagem(QWidget* parent, TRUVeSMS& sms) : QDialog(parent), m_sms(sms) {
    setWindowTitle(QStringLiteral("Enviar Mensagem"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtTelefone = new QLineEdit(this);
    form->addRow(QStringLiteral("Telefone:"), edtTelefone);
    raiz->addLayout(form);
    raiz->addWidget(Bandejas(this, sms, rbSim1, rbSim2));
    mmMensagem = new QPlainTextEdit(this);
    raiz->addWidget(mmMensagem, 1);
    lblContador = new QLabel(Contador(QString()), this);
    raiz->addWidget(lblContador);
    ckQuebrar = new QCheckBox(QStringLiteral("Quebrar mensagem grande e enviar em lote."), this);
    raiz->addWidget(ckQuebrar);
    auto* botoes = new QHBoxLayout;
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(mmMensagem, &QPlainTextEdit::textChanged, this,
            [this] { lblContador->setText(Contador(mmMensagem->toPlainText())); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { EnviarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 380);
}

void TfrmEnviarMensagem::EnviarClick() {
    if (edtTelefone->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o número do telefone."), mtError, {mbOK});
        return;
    }
    if (mmMensagem->toPlainText().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe a mensagem a ser enviada."), mtError, {mbOK});
        return;
    }
    try {
        EscolherBandeja(m_sms, rbSim2);
        m_sms.QuebrarMensagens = ckQuebrar->isChecked();
        const QString indice = m_sms.EnviarSMS(edtTelefone->text().trimmed(), mmMensagem->toPlainText());
        if (indice == QStringLiteral("-1"))
            MessageDlg(QStringLiteral("O modem recusou a mensagem.\n\nUltima resposta: \n") +
                           m_sms.UltimaResposta(),
                       mtError, {mbOK});
        else
            ShowMessage(Enviada(m_sms, indice));
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

// --- tray ------------------------------------------------------------------------------------------------

TfrmTrocarBandeja::TfrmTrocarBandeja(QWidget* parent, TRUVeSMS& sms) : QDialog(parent), m_sms(sms) {
    setWindowTitle(QStringLiteral("Trocar a bandeja"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Bandejas(this, sms, rbSim1, rbSim2));
    btnTrocar = new QPushButton(QStringLiteral("Trocar chip"), this);
    raiz->addWidget(btnTrocar);
    connect(btnTrocar, &QPushButton::clicked, this, [this] { TrocarClick(); });
}

void TfrmTrocarBandeja::TrocarClick() {
    try {
        if (m_sms.BandejasSimCard() < 2) {
            MessageDlg(QStringLiteral("Este modelo possui somente uma bandeja de SimCard."), mtError, {mbOK});
            return;
        }
        m_sms.TrocarBandeja(rbSim2->isChecked() ? 2 : 1);
        ShowMessage(QStringLiteral("Pronto.\n\nÚltima resposta:\n") + m_sms.UltimaResposta());
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

// --- log -------------------------------------------------------------------------------------------------

TfrmListaMensagem::TfrmListaMensagem(QWidget* parent, TRUVeSMS& sms, TDBConnection& conexao)
    : QDialog(parent), m_sms(sms), m_conexao(conexao), m_dao(std::make_unique<TModeloDAOSMS>(conexao)) {
    setWindowTitle(QStringLiteral("Lista de mensagens"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QFormLayout;
    cbxStatus = new QComboBox(this);
    cbxStatus->addItems(
        {QStringLiteral("Todas"), QStringLiteral("Somente Enviadas"), QStringLiteral("Somente Recebidas")});
    edtDataIni = new QDateEdit(QDate::currentDate().addDays(-30), this);
    edtDataFim = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {edtDataIni, edtDataFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    edtMensagem = new QLineEdit(this);
    edtTelefone = new QLineEdit(this);
    filtros->addRow(QStringLiteral("Status:"), cbxStatus);
    auto* datas = new QHBoxLayout;
    datas->addWidget(edtDataIni);
    datas->addWidget(new QLabel(QStringLiteral("até"), this));
    datas->addWidget(edtDataFim);
    filtros->addRow(QStringLiteral("Período:"), datas);
    filtros->addRow(QStringLiteral("Mensagem:"), edtMensagem);
    filtros->addRow(QStringLiteral("Telefone:"), edtTelefone);
    raiz->addLayout(filtros);
    grdMensagens = new TDBGrid(this);
    grdMensagens->SetReadOnly(true);
    m_fonte = std::make_unique<TDataSource>(&m_dao->ZQSMS());
    grdMensagens->SetDataSource(m_fonte.get());
    grdMensagens->Model()->SetColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 140},
                                       {QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 120},
                                       {QStringLiteral("MENSAGEM"), QStringLiteral("Mensagem"), 360},
                                       {QStringLiteral("STATUS"), QStringLiteral("Status"), 90}});
    raiz->addWidget(grdMensagens, 1);
    auto* modem = new QHBoxLayout;
    cbxFiltroModem = new QComboBox(this);
    cbxFiltroModem->addItems(
        {QStringLiteral("Todas"), QStringLiteral("Somente lidas"), QStringLiteral("Somente não lidas")});
    cbxFiltroModem->setCurrentIndex(2);
    modem->addWidget(Bandejas(this, sms, rbSim1, rbSim2));
    modem->addWidget(cbxFiltroModem);
    btnListar = new QPushButton(QStringLiteral("Listar mensagens"), this);
    modem->addWidget(btnListar);
    raiz->addLayout(modem);
    connect(cbxStatus, &QComboBox::currentIndexChanged, this, [this] { Filtrar(); });
    connect(edtDataIni, &QDateEdit::editingFinished, this, [this] { Filtrar(); });
    connect(edtDataFim, &QDateEdit::editingFinished, this, [this] { Filtrar(); });
    connect(edtMensagem, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    connect(edtTelefone, &QLineEdit::textChanged, this, [this] { Filtrar(); });
    connect(btnListar, &QPushButton::clicked, this, [this] { ListarClick(); });
    resize(900, 560);
    Filtrar();
}

TfrmListaMensagem::~TfrmListaMensagem() {
    m_dao->ZQSMS().Close();
}

void TfrmListaMensagem::Filtrar() {
    const stSMS status = cbxStatus->currentIndex() == 1   ? stSMS::stEnviado
                         : cbxStatus->currentIndex() == 2 ? stSMS::stRecebido
                                                          : stSMS::stTodos;
    try {
        m_dao->Consultar(
            status, edtTelefone->text(), QString(), edtMensagem->text(),
            edtDataIni->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00"),
            edtDataFim->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 23:59:59"));
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

void TfrmListaMensagem::ListarClick() {
    try {
        EscolherBandeja(m_sms, rbSim2);
        const TRUVeSMSFiltro filtro = cbxFiltroModem->currentIndex() == 0   ? TRUVeSMSFiltro::fltTudo
                                      : cbxFiltroModem->currentIndex() == 1 ? TRUVeSMSFiltro::fltLidas
                                                                            : TRUVeSMSFiltro::fltNaoLidas;
        const int n = talvex::comm::ImportarRecebidas(m_sms, m_conexao, filtro);
        Filtrar();
        ShowMessage(QStringLiteral("%1 mensage(ns) encontrada(s).").arg(n, 2, 10, QLatin1Char('0')));
    } catch (const ERUVeException& e) {
        if (m_conexao.InTransaction())
            m_conexao.Rollback();
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}
