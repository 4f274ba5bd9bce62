#include "finance/telas_caixa.h"

#include "data/tdm.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace talvex::finance::tela {

QString UsuarioLogado() { return dm && dm->ZConnectionDB ? dm->ZConnectionDB->User : QString(); }

QString GrupoDoUsuario() {
    if (!dm || !dm->ZConnectionDB)
        return QString();
    const QString grupo =
        dm->ZConnectionDB
            ->ExecSQLScalar(QStringLiteral(R"(select "GRUPO" from "CADUSER" where "NOME_USUARIO" = :u limit 1)"),
                            {{QStringLiteral("u"), UsuarioLogado()}})
            .toString()
            .trimmed();
    dm->ZConnectionDB->Rollback();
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
    t.remove(u'.');
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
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

} // namespace talvex::finance::tela
