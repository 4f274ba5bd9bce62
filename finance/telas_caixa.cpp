/*
 * Gives the finance screens common helpers: who is logged in and in which group, how amounts are
 * read and shown, and how instalment grids and date filters are set up. The user comes from the
 * shared dm connection, and without one the answer is empty. Columns and row colours sit on the
 * grid's model, while display formats go to the fields of a query that is already open.
 */
#include "finance/telas_caixa.h"

#include "data/tdm.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace talvex::finance::tela {

QString UsuarioLogado() {
    return dm && dm->ZConnectionDB ? dm->ZConnectionDB->User : QString();
}

QString GrupoDoUsuario() {
    if (!dm || !dm->ZConnectionDB)
        return QString();
    return GrupoDoUsuario(*dm->ZConnectionDB);
}

QString GrupoDoUsuario(TDBConnection& conexao) {
    const QString grupo =
        conexao
            .ExecSQLScalar(
                QStringLiteral(R"(select "GRUPO" from "CADUSER" where "NOME_USUARIO" = :u limit 1)"),
                {{QStringLiteral("u"), conexao.User}})
            .toString()
            .trimmed();
    // Ends the transaction the select ran in. It also undoes whatever the caller has left
    // uncommitted on conexao, so ask for the group before writing, not between two writes.
    conexao.Rollback();
    return grupo;
}

QString Moeda(const Currency& valor) {
    return FormatCurr(QStringLiteral("\"R$ \"#,##0.00"), valor, TFormatSettings::Brazil());
}

QToolButton* BotaoNavegador(QHBoxLayout* linha, const QString& texto, const QString& nome) {
    auto* b = new QToolButton;
    b->setText(texto);
    b->setToolTip(texto);
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    linha->addWidget(b);
    return b;
}

bool LerValor(const QString& texto, Currency& valor) {
    QString t = texto.trimmed();
    // Dots go first as thousands separators, then the comma becomes the decimal point: "1.234,50"
    // turns into "1234,50" and then "1234.50". In the other order the decimal point would be
    // removed too.
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // When the text is no number, valor keeps what the caller had in it.
    if (ok)
        valor = Currency(v);
    return ok;
}

void Colunas(TDBGrid* grade, const QList<std::pair<const char*, QString>>& colunas) {
    QList<TDBGridColumn> c;
    for (const auto& [nome, titulo] : colunas)
        c.append({QString::fromLatin1(nome), titulo, 0, true});
    grade->Model()->SetColumns(c);
}

void Formatos(TDataSet& q, const QStringList& dinheiro, const QStringList& datas) {
    if (!q.Active())
        return;
    for (const QString& n : dinheiro)
        if (TField* f = q.FindField(n))
            f->DisplayFormat = QStringLiteral("#,##0.00");
    for (const QString& n : datas)
        if (TField* f = q.FindField(n))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
}

void CamposDePeriodo(QWidget* dono, QGridLayout* grade, int linha, int coluna, QLineEdit*& inicial,
                     QLineEdit*& final, QDateEdit*& calendario1, QDateEdit*& calendario2, const QDate& hoje,
                     const std::function<void()>& pesquisar) {
    inicial = new QLineEdit(dono);
    final = new QLineEdit(dono);
    inicial->setObjectName(QStringLiteral("MaskEdit1"));
    final->setObjectName(QStringLiteral("MaskEdit2"));
    calendario1 = new QDateEdit(hoje, dono);
    calendario2 = new QDateEdit(hoje, dono);
    const std::pair<QLineEdit*, QDateEdit*> datas[] = {{inicial, calendario1}, {final, calendario2}};
    for (const auto& [edit, calendario] : datas) {
        edit->setInputMask(QStringLiteral("99/99/9999;_"));
        edit->setMinimumWidth(90);
        calendario->setCalendarPopup(true);
        calendario->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        QLineEdit* e = edit;
        // Connected after the calendars took hoje, so that first day is not written and the boxes
        // start blank. The slot holds a copy of the pointer, since datas is gone when it runs.
        QObject::connect(calendario, &QDateEdit::dateChanged, dono, [e, pesquisar](const QDate& d) {
            e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
            e->setFocus();
            // setText does not raise editingFinished, so the search is asked for here.
            pesquisar();
        });
        QObject::connect(edit, &QLineEdit::editingFinished, dono, pesquisar);
        auto* par = new QHBoxLayout;
        par->addWidget(edit);
        par->addWidget(calendario);
        grade->addWidget(
            new QLabel(edit == inicial ? QStringLiteral("Data inicial:") : QStringLiteral("Data final:"),
                       dono),
            linha, coluna);
        grade->addLayout(par, linha, coluna + 1);
        // With coluna 0 the labels land in columns 0 and 2, the boxes in 1 and 3.
        coluna += 2;
    }
}

void CoresDeParcelas(TDBGrid* grade, TDBQuery& lista, const std::function<QDate()>& hoje) {
    // The model keeps this function and lista is held by reference, so the query must live as long
    // as the grid can paint.
    grade->Model()->OnRowColors = [grade, &lista, hoje](int row, QColor& fundo, QColor& texto) {
        if (row % 2 == 1 && !grade->Model()->IsRowSelected(row))
            fundo = QColor(0xE8, 0xEE, 0xF7);
        // Paid is tested first, so a paid row stays green however old its due date.
        if (lista.ValueAt(row, QStringLiteral("NP")).toInt() == 1)
            texto = QColor(0x00, 0x80, 0x00);
        else if (lista.ValueAt(row, QStringLiteral("VCTO")).toDateTime().date() <= hoje())
            texto = QColor(0xC0, 0x00, 0x00);
    };
}

} // namespace talvex::finance::tela
