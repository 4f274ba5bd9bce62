#include "comm/frm_whatsapp_status.h"

#include "comm/whatsapp_envio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace {

// The two state pictures: a phone badge in WhatsApp green, or greyed out.
QPixmap Emblema(bool conectado) {
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(conectado ? QColor(0x25, 0xD3, 0x66) : QColor(0x9E, 0x9E, 0x9E));
    g.setPen(Qt::NoPen);
    g.drawEllipse(4, 4, 56, 56);
    g.setPen(QPen(Qt::white, 4));
    g.drawText(p.rect(), Qt::AlignCenter, conectado ? QStringLiteral("ON") : QStringLiteral("OFF"));
    return p;
}

} // namespace

TFrmWhatsAppStatus::TFrmWhatsAppStatus(QWidget* parent, TWhatsAppEnvio* cliente)
    : QDialog(parent), m_cliente(cliente) {
    setWindowTitle(QStringLiteral("WhatsApp Status"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    whatsOff = new QLabel(this);
    whatsOff->setPixmap(Emblema(false));
    whatsOn = new QLabel(this);
    whatsOn->setPixmap(Emblema(true));
    whatsOn->hide();
    topo->addWidget(whatsOff);
    topo->addWidget(whatsOn);
    lblStatus = new QLabel(QStringLiteral("Atualizando status..."), this);
    QFont f = lblStatus->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblStatus->setFont(f);
    topo->addWidget(lblStatus, 1);
    layout->addLayout(topo);
    imgQrCode = new QLabel(this);
    imgQrCode->setAlignment(Qt::AlignCenter);
    imgQrCode->setMinimumSize(320, 320);
    layout->addWidget(imgQrCode, 1);
    lblNumero = new QLabel(this);
    lblNome = new QLabel(this);
    layout->addWidget(lblNumero);
    layout->addWidget(lblNome);
    TimerStatus = new QTimer(this);
    TimerStatus->setInterval(3000);
    connect(TimerStatus, &QTimer::timeout, this, [this] { TimerStatusTimer(); });
    TimerStatus->start();
    resize(420, 480);
}

void TFrmWhatsAppStatus::TimerStatusTimer() {
    TimerStatus->stop();
    if (!m_cliente || !m_cliente->GetServerOnline()) {
        lblStatus->setText(QStringLiteral("Status: Servidor Off-line"));
        return;
    }
    try {
        TStatusWhatsApp s;
        if (!m_cliente->LerStatus(s))
            return;
        lblStatus->setText(QStringLiteral("Status: ") + s.status);
        if (s.status == QStringLiteral("AGUARDANDO_QRCODE") && !s.qrcode.isEmpty())
            ExibirQrCode(s.qrcode);
        else
            imgQrCode->clear();
        if (s.status != QStringLiteral("CONECTADO")) {
            whatsOff->show();
            whatsOn->hide();
            lblNumero->clear();
            lblNome->clear();
            TimerStatus->start();
            return;
        }
        whatsOn->show();
        whatsOff->hide();
        lblNumero->setText(s.numero);
        lblNome->setText(s.nome);
        if (s.numero.isEmpty())
            TimerStatus->start();
    } catch (const std::exception&) {
        lblStatus->setText(QStringLiteral("Status: ERRO DE COMUNICAÇÃO COM O SERVIDOR"));
        imgQrCode->clear();
    }
}

void TFrmWhatsAppStatus::ExibirQrCode(const QString& qrcode) {
    const QImage imagem = ImagemQrCode(qrcode);
    if (imagem.isNull())
        return;
    imgQrCode->setPixmap(QPixmap::fromImage(imagem).scaled(imgQrCode->minimumSize(), Qt::KeepAspectRatio,
                                                           Qt::FastTransformation));
}
