#include "fiscal/dfe/distdfe_arquivos.h"

#include "fiscal/dfe/distdfe.h"

#include <QDir>
#include <QRegularExpression>

namespace talvex::dfe {

namespace {

// The folder, made absolute and without "." or ".." levels.
QString pastaLimpa(const QString& APasta) {
    return QDir::cleanPath(QDir(APasta).absolutePath());
}

bool dentroDe(const QString& APasta, const QString& ARaiz) {
    const QString pasta = pastaLimpa(APasta), raiz = pastaLimpa(ARaiz);
    return pasta == raiz ||
           pasta.startsWith(raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/'));
}

} // namespace

bool chaveDe44(const QString& AChave) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(AChave).hasMatch();
}

QString digitosDoIdEvento(const QString& AId, int ADigitos) {
    const QString id = AId.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^ID([0-9]+)$"));
    const auto m = digitos.match(id);
    return m.hasMatch() && m.capturedLength(1) == ADigitos ? m.captured(1) : QString();
}

QStringList guardarDistribuidos(TdocZipCollection& ADocs, const DistribuicaoArquivos& ARegras,
                                QString& nomeArq) {
    QStringList lista;
    for (int i = 0; i < ADocs.Count(); ++i) {
        TdocZipCollectionItem& item = ADocs[i];
        item.NomeArq.clear();
        nomeArq.clear();
        if (item.XML.isEmpty())
            continue;
        nomeArq = ARegras.nome(item);
        if (nomeArq.isEmpty()) {
            if (ARegras.esperaNome(item))
                ARegras.log(
                    QStringLiteral("Documento do NSU ") + item.NSU +
                    QStringLiteral(" não foi salvo: a resposta não traz uma chave de acesso válida."));
            continue;
        }
        const QString pasta = pastaLimpa(ARegras.pasta(item));
        if (!dentroDe(pasta, ARegras.raiz)) {
            ARegras.log(QStringLiteral("Documento do NSU ") + item.NSU +
                        QStringLiteral(" não foi salvo: sua pasta ficaria fora da pasta de download."));
            nomeArq.clear();
            continue;
        }
        const QString completo = pasta + QLatin1Char('/') + nomeArq;
        lista << (ARegras.listaComPasta ? completo : nomeArq);
        item.NomeArq = completo;
        if (ARegras.grava(item))
            ARegras.gravar(nomeArq, item.XML.toUtf8(), pasta);
    }
    return lista;
}

} // namespace talvex::dfe
