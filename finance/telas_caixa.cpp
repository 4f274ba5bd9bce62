#include "finance/telas_caixa.h"

#include "data/tdm.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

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

void MostrarColunas(TDataSet& q, const QList<std::pair<const char*, QString>>& visiveis) {
    for (int i = 0; i < q.FieldCount(); ++i)
        q.Fields(i).Visible = false;
    for (const auto& [nome, rotulo] : visiveis)
        if (TField* f = q.FindField(QString::fromLatin1(nome))) {
            f->Visible = true;
            f->DisplayLabel = rotulo;
        }
}

} // namespace talvex::finance::tela
