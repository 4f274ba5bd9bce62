/*
 * Paints a simple image for each distinct positive bank number and stores it as a PNG in the given
 * folder. A temporary component steps through the collection types, its selector supplies number
 * and name, and the painter runs only when that bank's file does not exist yet.
 */
#include "bankslip/print/slip_logos.h"

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <set>

namespace talvex::bankslip::print {

namespace {

QImage marca(int numero, const QString& nome) {
    // Twice the size of the largest logo box, so it scales down sharply.
    QImage img(360, 80, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must come before any drawing; the white
    // also stays visible behind the name.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(0x1f, 0x3a, 0x5f);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(2, 4, 116, 72), 10, 10);
    QFont numeroFont(QStringLiteral("Liberation Sans"));
    numeroFont.setPixelSize(44);
    numeroFont.setBold(true);
    p.setFont(numeroFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 4, 116, 72), Qt::AlignCenter, fitLeft(QString::number(numero), 3));
    QFont nomeFont(QStringLiteral("Liberation Sans"));
    nomeFont.setPixelSize(22);
    nomeFont.setBold(true);
    p.setFont(nomeFont);
    p.setPen(ink);
    p.drawText(QRectF(128, 4, 228, 72), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, nome.toUpper());
    return img;
}

} // namespace

void instalarLogosPadrao(const QString& dir) {
    QDir().mkpath(dir);
    TRUVeBoleto boleto;
    // Several collection types can share one bank number. The first one in enum order supplies the
    // name that is drawn, and later ones are skipped by the failed insert.
    std::set<int> feitos;
    for (int i = 1; i < TipoCobrancaCount; ++i) {
        boleto.Banco()->SetTipoCobranca(static_cast<TRUVeTipoCobranca>(i));
        const int numero = boleto.Banco()->Numero();
        if (numero <= 0 || !feitos.insert(numero).second)
            continue;
        const QString file =
            dir + QLatin1Char('/') + fitLeft(QString::number(numero), 3) + QStringLiteral(".png");
        if (!QFile::exists(file))
            marca(numero, boleto.Banco()->Nome()).save(file, "PNG");
    }
}

} // namespace talvex::bankslip::print
