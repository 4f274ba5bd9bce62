/*
 * Helpers for reading text files and escaping XML, with the two error messages they share.
 */
#include "fiscal/dfe/proc_arquivos.h"

#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QFileInfo>

namespace talvex::dfe::proc {

ComGerador::ComGerador() : FGerador(std::make_unique<TGerador>()) {}
// Defined here, where the generator's header is included, because unique_ptr needs the complete
// type to delete it.
ComGerador::~ComGerador() = default;

QString naoEncontrado() {
    return QStringLiteral("Arquivo não encontrado");
}

QString nenhumValor() {
    return QStringLiteral("Nenhum valor informado");
}

bool lerArquivo(const QString& caminho, QString& texto) {
    QFile f(caminho);
    // A blank path, a folder or a file that will not open returns false and leaves texto
    // untouched.
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    texto = decodeUtf8OrAnsi(f.readAll());
    return true;
}

QString escapar(const QString& s, bool aspas) {
    QString r = s;
    // The ampersand goes first; later it would escape the entities just written, turning "&lt;"
    // into "&amp;lt;".
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    if (aspas)
        r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

} // namespace talvex::dfe::proc
