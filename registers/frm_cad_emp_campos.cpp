/*
 * Builds the small widget groups that the company register's pages share, so they look and behave
 * alike. Each function creates its widgets without a parent; the form or layout that receives them
 * takes ownership.
 */
#include "registers/frm_cad_emp_campos.h"

#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/ui/db_controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace talvex::registers {

TDBEdit* CampoEmpresa(QFormLayout* form, const QString& rotulo, TDataSource* fonte, const QString& campo,
                      const char* nome) {
    auto* e = new TDBEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(fonte);
    e->SetDataField(campo);
    form->addRow(rotulo, e);
    return e;
}

QWidget* NavegadorEmpresa(TDataSource* fonte) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, void (TDataSet::*)()> passos[] = {
        {"|<", &TDataSet::First}, {"<", &TDataSet::Prior}, {">", &TDataSet::Next}, {">|", &TDataSet::Last}};
    for (const auto& [texto, passo] : passos) {
        auto* b = new QToolButton;
        b->setText(QString::fromLatin1(texto));
        h->addWidget(b);
        // The connection ends with w, the navigator, but fonte is kept as a bare pointer and must
        // outlive it.
        QObject::connect(b, &QToolButton::clicked, w, [fonte, passo = passo] {
            TDataSet* d = fonte->DataSet();
            // Moving is allowed only while browsing, so a click during an edit or insert does
            // nothing and the record being typed stays current.
            if (d && d->Active() && d->State() == TDataSetState::dsBrowse)
                (d->*passo)();
        });
    }
    h->addStretch();
    return w;
}

QWidget* CampoComReticencias(QLineEdit* campo, const char* nomeBotao, QToolButton*& botao) {
    auto* linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(campo);
    // An out parameter: the caller connects the click itself.
    botao = new QToolButton;
    botao->setText(QStringLiteral("..."));
    botao->setObjectName(QString::fromLatin1(nomeBotao));
    h->addWidget(botao);
    return linha;
}

} // namespace talvex::registers
