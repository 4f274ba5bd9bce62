/*
 * Shows a message with an OK button and, when TempoEspera is positive, accepts itself once that
 * many milliseconds have passed. Showing the dialog fixes the end time and starts a one-second
 * timer, whose ticks write the seconds left on the button. A mouse press on the message or the
 * bare dialog, or a key press on the button, cancels the countdown and leaves the dialog open.
 */
#include "app/mensagem.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFrmMensagem::TFrmMensagem(QWidget* owner) : QDialog(owner) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    auto* topo = new QWidget(this);
    auto* topoLayout = new QVBoxLayout(topo);
    lMensagem = new QLabel(topo);
    lMensagem->setObjectName(QStringLiteral("lMensagem"));
    lMensagem->setAlignment(Qt::AlignCenter);
    lMensagem->setWordWrap(true);
    lMensagem->installEventFilter(this);
    topoLayout->addWidget(lMensagem);
    layout->addWidget(topo, 1);

    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btOk->installEventFilter(this);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btOk, 0, Qt::AlignHCenter);

    tEspera = new QTimer(this);
    tEspera->setInterval(1000);
    connect(tEspera, &QTimer::timeout, this, &TFrmMensagem::tEsperaTimer);

    resize(420, 150);
    m_alturaBase = height();
}

QString TFrmMensagem::Mensagem() const {
    return lMensagem->text();
}

void TFrmMensagem::SetMensagem(const QString& value) {
    lMensagem->setText(value);
    // One more text line of height for every line break in the text.
    QString texto = value;
    // A CR LF pair counts as one break: "a\r\nb\nc" gives two, not three.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const int quebras = int(texto.count(u'\r') + texto.count(u'\n'));
    const int linha = QFontMetrics(lMensagem->font()).boundingRect(QStringLiteral("H")).height();
    resize(width(), height() + quebras * linha);
}

bool TFrmMensagem::Contando() const {
    return tEspera->isActive();
}

void TFrmMensagem::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (TempoEspera <= 0) {
        m_fim = QDateTime();
        tEspera->stop();
        return;
    }
    m_fim = QDateTime::currentDateTime().addMSecs(TempoEspera);
    tEspera->start();
}

void TFrmMensagem::tEsperaTimer() {
    // Without an end time msecsTo would give 0, and the tick would accept the dialog.
    if (m_fim.isNull())
        return;
    // Rounded, so that a tick that comes a few milliseconds late still shows the second it stands for.
    const qint64 restam = qRound64(double(QDateTime::currentDateTime().msecsTo(m_fim)) / 1000.0);
    // With TempoEspera at 5000, a tick after 1003 ms leaves 3997, shown as "OK (4)"; under half a
    // second left rounds to 0 and closes.
    if (restam > 0) {
        btOk->setText(QStringLiteral("OK (%1)").arg(restam));
        return;
    }
    tEspera->stop();
    // Same result as a click on OK, so the caller cannot tell the two apart.
    done(QDialog::Accepted);
}

void TFrmMensagem::pararContagem() {
    tEspera->stop();
    m_fim = QDateTime();
    btOk->setText(QStringLiteral("OK"));
}

void TFrmMensagem::mousePressEvent(QMouseEvent* e) {
    pararContagem();
    QDialog::mousePressEvent(e);
}

bool TFrmMensagem::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == lMensagem && e->type() == QEvent::MouseButtonPress) ||
        (watched == btOk && e->type() == QEvent::KeyPress))
        pararContagem();
    // The event still reaches its target, so Space on the button stops the count and then presses
    // it.
    return QDialog::eventFilter(watched, e);
}
