// Reader of the tax-estimate table file that IBPT publishes.

#include "components/ruve_ibptax.h"

#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Splits one line at ";", honouring double quotes (a doubled quote inside quotes is one quote).
QStringList ibptCampos(QStringView linha) {
    // The result has one field more than there are separators outside quotes, so an empty line
    // gives one empty field. For example, a;"b;c";"d""e" gives a, then b;c, then d"e. A quote left
    // open takes in the rest of the line.
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                    atual += c;
                    // Steps over the second quote of the pair, which would otherwise be seen as
                    // the closing one.
                    ++i;
                } else
                    aspas = false;
            } else
                atual += c;
        } else if (c == QLatin1Char('"'))
            aspas = true;
        else if (c == QLatin1Char(';')) {
            campos.append(atual);
            atual.clear();
        } else
            atual += c;
    }
    // The last field has no separator after it; a line ending in ";" therefore gets an empty last
    // field.
    campos.append(atual);
    return campos;
}

// Reads a rate with a decimal comma or dot. A blank counts as zero, not as an error, while
// "1.234,5" fails because it ends up with two dots.
bool ibptTaxa(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

QString ibptTexto(const QByteArray& bytes) {
    QByteArray dados = bytes;
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(dados);
    // The whole file is judged at once: a single invalid sequence sends all of it to the other
    // code page. Accented Windows-1252 text rarely passes as UTF-8, because a byte such as E7
    // there needs continuation bytes after it.
    if (!utf8.hasError())
        return texto;
    // The table is also distributed in the Windows code page.
    QStringDecoder cp1252("windows-1252");
    if (cp1252.isValid())
        return cp1252.decode(dados);
    // Used when Qt has no converter for that code page. Latin-1 agrees with it on the accented
    // letters and differs only in bytes 80 to 9F.
    return QString::fromLatin1(dados);
}

} // namespace

bool TRUVeIBPTax::AbrirTabela(const QString& aArquivo) {
    // Everything from an earlier file is dropped before the path is checked, so after an exception
    // the object is empty rather than holding the old table.
    Itens.clear();
    Erros.clear();
    VigenciaInicio = VigenciaFim = QDate();
    ChaveArquivo.clear();
    VersaoArquivo.clear();
    FonteArquivo.clear();
    if (aArquivo.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Arquivo da tabela IBPT não informado."));
    QFile f(aArquivo);
    if (!f.exists())
        throw ERUVeException(QStringLiteral("Arquivo \"%1\" não encontrado.").arg(aArquivo));
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(aArquivo, f.errorString()));
    const QString texto = ibptTexto(f.readAll());

    bool primeira = true;
    int numero = 0;
    for (QStringView linha : QStringView(texto).split(QLatin1Char('\n'))) {
        // Counts header and blank lines too, so the numbers in Erros match those of a text editor.
        ++numero;
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (numero == 1 || linha.trimmed().isEmpty())
            continue; // the header, and blank lines at the end
        const QStringList c = ibptCampos(linha);
        if (c.size() != 13) {
            Erros.append(QStringLiteral("Linha %1: %2 campos em vez de 13.").arg(numero).arg(c.size()));
            continue;
        }
        TRUVeIBPTaxTabelaItem item;
        item.NCM = c[0].trimmed();
        item.Excecao = c[1].trimmed();
        item.Descricao = c[3].trimmed();
        bool ok = false;
        item.Tabela = c[2].trimmed().toInt(&ok);
        bool codigoOk = false;
        // Only the success flag is wanted. The code itself stays text, which preserves its leading
        // zeros.
        item.NCM.toLongLong(&codigoOk);
        // The rates are read into item while the condition is evaluated. A failure halfway does no
        // harm, because the item is then discarded.
        if (c[2].trimmed().isEmpty() || !ok || !codigoOk || item.NCM.size() > 9 ||
            !ibptTaxa(c[4], item.FederalNacional) || !ibptTaxa(c[5], item.FederalImportado) ||
            !ibptTaxa(c[6], item.Estadual) || !ibptTaxa(c[7], item.Municipal)) {
            Erros.append(QStringLiteral("Linha %1: valores inválidos.").arg(numero));
            continue;
        }
        // The first accepted line counts, so a rejected line before it does not supply these
        // values. A date that cannot be read leaves an invalid QDate and no entry in Erros.
        if (primeira) {
            VigenciaInicio = QDate::fromString(c[8].trimmed(), QStringLiteral("dd/MM/yyyy"));
            VigenciaFim = QDate::fromString(c[9].trimmed(), QStringLiteral("dd/MM/yyyy"));
            ChaveArquivo = c[10].trimmed();
            VersaoArquivo = c[11].trimmed();
            FonteArquivo = c[12].trimmed();
            primeira = false;
        }
        Itens.push_back(std::move(item));
    }
    // True as soon as one line was accepted, even if others were rejected; callers who need a
    // complete table must look at Erros as well.
    return !Itens.empty();
}
