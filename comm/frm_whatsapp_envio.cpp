#include "comm/frm_whatsapp_envio.h"

#include "comm/whatsapp_envio.h"
#include "data/utils.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmWhatsAppEnvio::TFrmWhatsAppEnvio(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FUtils(std::make_unique<TUtils>()) {
    setWindowTitle(QStringLiteral("WhatsApp Envio"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    lblOrigem = new QLabel(this);
    lblOrigem->setAlignment(Qt::AlignCenter);
    QFont negrito = lblOrigem->font();
    negrito.setBold(true);
    lblOrigem->setFont(negrito);
    layout->addWidget(lblOrigem);
    layout->addWidget(new QLabel(QStringLiteral("Número do Celular"), this));
    edtNumeroCelular = new QLineEdit(this);
    edtNumeroCelular->setObjectName(QStringLiteral("edtNumeroCelular"));
    edtNumeroCelular->installEventFilter(this);
    layout->addWidget(edtNumeroCelular);
    layout->addWidget(new QLabel(QStringLiteral("Mensagem"), this));
    mmMsg = new QPlainTextEdit(this);
    mmMsg->setObjectName(QStringLiteral("mmMsg"));
    layout->addWidget(mmMsg, 1);
    lvAnexos = new QListWidget(this);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setAlternatingRowColors(true);
    QPalette p = lvAnexos->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, palette().color(QPalette::Button));
    lvAnexos->setPalette(p);
    layout->addWidget(new QLabel(QStringLiteral("Anexos"), this));
    layout->addWidget(lvAnexos, 1);
    lblAviso = new QLabel(this);
    lblAviso->setWordWrap(true);
    lblAviso->hide();
    layout->addWidget(lblAviso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    spbEnviar = new QPushButton(QStringLiteral("    &Enviar"), this);
    spbCancelar = new QPushButton(QStringLiteral("   &Cancelar"), this);
    botoes->addWidget(spbEnviar);
    botoes->addWidget(spbCancelar);
    layout->addLayout(botoes);
    connect(spbEnviar, &QPushButton::clicked, this, [this] { spbEnviarClick(); });
    connect(spbCancelar, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    resize(560, 520);
}

TFrmWhatsAppEnvio::~TFrmWhatsAppEnvio() = default;

void TFrmWhatsAppEnvio::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_carregado)
        return;
    m_carregado = true;
    edtNumeroCelular->setText(NumeroCelular);
    mmMsg->appendPlainText(Mensagem);
    CarregarAnexos();
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}

void TFrmWhatsAppEnvio::CarregarAnexos() {
    lvAnexos->clear();
    const TWhatsAppEnvio pasta(QString(), QString(), PastaArquivos);
    QStringList fora;
    for (const QString& caminho : Anexos) {
        if (!pasta.ArquivoPermitido(caminho)) {
            fora << QFileInfo(caminho).fileName();
            continue;
        }
        auto* item = new QListWidgetItem(caminho, lvAnexos);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    lblAviso->setVisible(!fora.isEmpty());
    if (!fora.isEmpty())
        lblAviso->setText(QStringLiteral("Fora da pasta de arquivos da empresa, não enviado(s): %1. Gere o "
                                         "documento na pasta do cadastro da empresa para anexá-lo.")
                              .arg(fora.join(QStringLiteral(", "))));
}

bool TFrmWhatsAppEnvio::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edtNumeroCelular && evento->type() == QEvent::KeyPress) {
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        if (!tecla.isEmpty() && tecla.at(0).isPrint() && tecla != QStringLiteral(".")) {
            // The mask is written before the typed character goes in at the end.
            edtNumeroCelular->setText(FUtils->MascaraTelefone(edtNumeroCelular->text()));
            edtNumeroCelular->setCursorPosition(int(edtNumeroCelular->text().size()));
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmWhatsAppEnvio::spbEnviarClick() {
    NumeroCelular = FUtils->RemoveChar(edtNumeroCelular->text(), QString()).trimmed();
    Mensagem = mmMsg->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QStringList marcados;
    for (int i = 0; i < lvAnexos->count(); ++i)
        if (lvAnexos->item(i)->checkState() == Qt::Checked)
            marcados << lvAnexos->item(i)->text();
    AnexosPipe = marcados.join(QLatin1Char('|'));
    done(QDialog::Accepted);
}
