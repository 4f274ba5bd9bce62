/*
 * Builds the "Porta Serial" dialog and keeps its fields and the dialog's own Device in step. Data
 * runs both ways: MostrarDevice copies the device into the fields, and the change handlers
 * connected in the constructor write each field back as soon as it changes. The m_mostrando flag
 * separates the two directions, so that filling the fields is not taken for an operator's edit.
 * The port, speed, framing and send settings are independent of each other, while the three flow
 * settings are read back from the device through mostrarFluxo after each change.
 */
#include "registers/fr_configura_serial.h"

#include "platform/base/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TfrConfiguraSerial::TfrConfiguraSerial(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frConfiguraSerial"));
    setWindowTitle(QStringLiteral("Porta Serial"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    v->addLayout(f);
    // Filling a list already selects its first item and emits change signals. The handlers are
    // connected further down, after all lists are filled, so this leaves Device untouched.
    auto combo = [&](const char* nome, const QString& rotulo, const QStringList& itens, bool editavel) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(editavel);
        c->addItems(itens);
        f->addRow(rotulo, c);
        return c;
    };
    // The machine's serial ports; another name can be typed.
    cmbPortaSerial =
        combo("cmbPortaSerial", QStringLiteral("&Porta Serial"), TRUVeDevice::AcharPortasSeriais(), true);
    cmbBaudRate =
        combo("cmbBaudRate", QStringLiteral("&Baud rate (Bits por Segundo)"),
              {QStringLiteral("110"), QStringLiteral("300"), QStringLiteral("600"), QStringLiteral("1200"),
               QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
               QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("38400"),
               QStringLiteral("56000"), QStringLiteral("57600"), QStringLiteral("115200")},
              true);
    cmbDataBits =
        combo("cmbDataBits", QStringLiteral("&Data Bits (Bits de Dados)"),
              {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, false);
    // The position in this list is cast to TRUVeSerialParity and back, so the items must stay in
    // the order of that enum: choosing "Even" stores value 2. The stop-bit and handshaking lists
    // work the same way.
    cmbParity = combo("cmbParity", QStringLiteral("&Parity (Paridade)"),
                      {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even"),
                       QStringLiteral("Mark"), QStringLiteral("Space")},
                      false);
    cmbStopBits = combo("cmbStopBits", QStringLiteral("&Stop Bits (Bits de Parada)"),
                        {QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2")}, false);
    cmbHandShaking = combo("cmbHandShaking", QStringLiteral("&Handshaking (Controle de Fluxo)"),
                           {QStringLiteral("Nenhum"), QStringLiteral("XON/XOFF"), QStringLiteral("RTS/CTS"),
                            QStringLiteral("DTR/DSR")},
                           false);
    chkHardFlow = new QCheckBox(QStringLiteral("HardFlow"));
    chkHardFlow->setObjectName(QStringLiteral("chkHardFlow"));
    chkSoftFlow = new QCheckBox(QStringLiteral("SoftFlow"));
    chkSoftFlow->setObjectName(QStringLiteral("chkSoftFlow"));
    f->addRow(QString(), chkHardFlow);
    f->addRow(QString(), chkSoftFlow);
    auto* envio = new QGroupBox(QStringLiteral("Envio de Dados"));
    auto* fe = new QFormLayout(envio);
    edBuffer = new QSpinBox;
    edBuffer->setObjectName(QStringLiteral("edBuffer"));
    // A spin box clamps what it is given. A device value above 999999 would show as 999999, yet
    // Device keeps its own number, because nothing is written back while the fields are being
    // filled.
    edBuffer->setRange(0, 999999);
    edEspera = new QSpinBox;
    edEspera->setObjectName(QStringLiteral("edEspera"));
    edEspera->setRange(0, 9999);
    fe->addRow(QStringLiteral("Buffer de Envio:"), edBuffer);
    fe->addRow(QStringLiteral("Espera Buffer:"), edEspera);
    v->addWidget(envio);
    auto* botoes = new QDialogButtonBox;
    auto* ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btnCancelar"));
    // OK and Cancelar only set the dialog's result. Device already holds the changes in both
    // cases, so the caller must look at the result before it uses them.
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(botoes);

    // Each change goes to the device at once.
    connect(cmbPortaSerial, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_mostrando)
            Device.Porta = t.trimmed();
    });
    connect(cmbBaudRate, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_mostrando)
            return;
        // The list is editable, so free text arrives here: "abc", "0" and "-300" are all refused,
        // while " 9600 " is trimmed and accepted.
        bool ok = false;
        const int baud = t.trimmed().toInt(&ok);
        if (!ok || baud <= 0) {
            // The device keeps its speed; the field shows it again.
            ShowMessage(QStringLiteral("'%1' não é uma velocidade válida. Use um número de bits por segundo.")
                            .arg(t));
            // Keeps the restored text from entering this handler again, which would repeat the
            // message if the device's own speed were not positive.
            QSignalBlocker b(cmbBaudRate);
            cmbBaudRate->setCurrentText(QString::number(Device.Baud));
            return;
        }
        Device.Baud = baud;
    });
    connect(cmbDataBits, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_mostrando)
            Device.Data = t.toInt();
    });
    // Index -1 means that nothing is selected and has no enum value, hence the test for i >= 0.
    connect(cmbParity, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_mostrando && i >= 0)
            Device.Parity = TRUVeSerialParity(i);
    });
    connect(cmbStopBits, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_mostrando && i >= 0)
            Device.Stop = TRUVeSerialStop(i);
    });
    // The three flow settings depend on each other: after a change they show what the device holds.
    connect(cmbHandShaking, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (m_mostrando || i < 0)
            return;
        Device.SetHandShake(TRUVeHandShake(i));
        mostrarFluxo();
    });
    connect(chkHardFlow, &QCheckBox::toggled, this, [this](bool on) {
        if (m_mostrando)
            return;
        Device.SetHardFlow(on);
        mostrarFluxo();
    });
    connect(chkSoftFlow, &QCheckBox::toggled, this, [this](bool on) {
        if (m_mostrando)
            return;
        Device.SetSoftFlow(on);
        mostrarFluxo();
    });
    connect(edBuffer, &QSpinBox::valueChanged, this, [this](int n) {
        if (!m_mostrando)
            Device.SendBytesCount = n;
    });
    connect(edEspera, &QSpinBox::valueChanged, this, [this](int n) {
        if (!m_mostrando)
            Device.SendBytesInterval = n;
    });
}

// Refills the fields at every show, so settings put into Device after construction appear. The
// move centres the dialog on its parent: with the parent's centre at (500, 400) and a dialog of
// 300 x 200, the top left corner goes to (351, 301).
void TfrConfiguraSerial::showEvent(QShowEvent* e) {
    MostrarDevice();
    if (parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

// The flag stays up while the fields are set one by one; otherwise each setter would write back
// into the device being read. The flow fields come last, through mostrarFluxo, which raises the
// flag by itself.
void TfrConfiguraSerial::MostrarDevice() {
    m_mostrando = true;
    cmbPortaSerial->setCurrentText(Device.Porta);
    cmbBaudRate->setCurrentText(QString::number(Device.Baud));
    cmbDataBits->setCurrentText(QString::number(Device.Data));
    cmbParity->setCurrentIndex(int(Device.Parity));
    cmbStopBits->setCurrentIndex(int(Device.Stop));
    edBuffer->setValue(Device.SendBytesCount);
    edEspera->setValue(Device.SendBytesInterval);
    m_mostrando = false;
    mostrarFluxo();
}

// Shows the device's three flow settings without triggering their handlers. Unguarded, setting the
// list would call SetHandShake and could alter the device before the two check boxes had been read
// from it.
void TfrConfiguraSerial::mostrarFluxo() {
    // The earlier value is put back instead of a plain false, so a call made while the flag is
    // already up does not lower it too soon.
    const bool antes = m_mostrando;
    m_mostrando = true;
    cmbHandShaking->setCurrentIndex(int(Device.HandShake()));
    chkHardFlow->setChecked(Device.HardFlow());
    chkSoftFlow->setChecked(Device.SoftFlow());
    m_mostrando = antes;
}
