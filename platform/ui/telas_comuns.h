#pragma once

// Small helpers the business screens share.

#include "platform/base/dialogs.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/icones.h"

#include <QBoxLayout>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <exception>

namespace talvex::ui::tela {

// Runs the work; a failure is shown to the operator and answered false.
template <class F> bool protegido(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
    return false;
}

// A typed date: empty is no bound; anything else that is not a day is said and stops the search.
inline bool lerData(const QLineEdit* e, QDate& data) {
    const QString t = e->text().trimmed();
    if (t.isEmpty() || t == QLatin1String("//")) {
        data = QDate();
        return true;
    }
    data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        return true;
    MessageDlg(QStringLiteral("'%1' não é uma data válida!").arg(t), mtWarning, {mbOK});
    return false;
}

// Letters typed in lower case become upper case, the cursor where it was.
inline void emMaiusculas(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

// A bound box of the column, optionally read-only.
inline TDBEdit* campo(QWidget* pai, TDataSource* fonte, const char* coluna, const char* nome,
                      bool leitura = false) {
    auto* e = new TDBEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(fonte);
    e->SetDataField(QString::fromLatin1(coluna));
    if (leitura)
        e->Binding().SetReadOnly(true);
    return e;
}

// A bound list: the column takes the key of the row chosen among `itens`, which shows `mostrado`.
inline TDBLookupComboBox* lista(QWidget* pai, TDataSource* fonte, const char* coluna, TDataSource* itens,
                                const char* chave, const char* mostrado, const char* nome) {
    auto* c = new TDBLookupComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->SetListSource(itens);
    c->SetKeyField(QString::fromLatin1(chave));
    c->SetListField(QString::fromLatin1(mostrado));
    c->SetDataSource(fonte);
    c->SetDataField(QString::fromLatin1(coluna));
    return c;
}

inline QPushButton* botao(QWidget* pai, const QString& texto, const char* nome,
                          const QString& dica = QString()) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// The record navigator: first, prior, next and last by their pictures, added to the row in that order.
inline void navegador(QWidget* pai, QBoxLayout* linha, QToolButton*& primeiro, QToolButton*& anterior,
                      QToolButton*& proximo, QToolButton*& ultimo) {
    const std::pair<QToolButton**, Icone> botoes[] = {{&primeiro, Icone::Primeiro},
                                                      {&anterior, Icone::Anterior},
                                                      {&proximo, Icone::Proximo},
                                                      {&ultimo, Icone::Ultimo}};
    for (const auto& [b, icone] : botoes) {
        *b = new QToolButton(pai);
        PorIcone(*b, icone);
        linha->addWidget(*b);
    }
}

} // namespace talvex::ui::tela
