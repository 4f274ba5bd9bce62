#include "transport/transporte_util.h"

#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

#include <QFile>
#include <QFileInfo>

namespace talvex::transport {

void NovaConsulta(TDBConnection& c, std::unique_ptr<TDBQuery>& q, std::unique_ptr<TDataSource>& ds,
                  TDataSource*& publico, bool somenteLeitura) {
    q = std::make_unique<TDBQuery>(&c);
    q->ReadOnly = somenteLeitura;
    ds = std::make_unique<TDataSource>(q.get());
    publico = ds.get();
}

void AbrirSql(TDBQuery& q, const QString& sql) {
    q.Close();
    q.SQL.SetText(sql);
    q.Open();
}

QString NomeArquivo(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(QStringLiteral("o arquivo não pôde ser aberto (%1)").arg(f.errorString()));
    return f.readAll();
}

bool EmEdicao(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

} // namespace talvex::transport
