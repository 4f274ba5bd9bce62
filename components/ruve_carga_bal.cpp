/*
 * Builds a retail scale's item file from a list of products and writes it to a folder.
 * GerarArquivos first asks NomesArquivos for the file name, which also rejects models without a
 * layout, then turns each product into one fixed-width record and saves them all in one go. The
 * field helpers pad text with blanks and numbers with zeros, and throw when a number does not fit.
 * All records are built in memory before the file is opened, so a bad product leaves an earlier
 * file as it was.
 */
#include "components/ruve_carga_bal.h"

#include "components/components_exceptions.h"

#include <QDir>
#include <QSaveFile>

namespace {

// Indexed by the enum's integer value in NomeModelo, so entries must keep the order of
// TRUVeCargaBalModelo and grow along with it.
const char* const kCargaBalNomes[] = {
    "modFilizola",   "modToledo",     "modUrano",  "modUranoS",         "modToledoMGV5",   "modToledoMGV6",
    "modToledoMGV7", "modUranoURF32", "modRamuza", "modToledoMGV5Ver1", "modTriunfoRdc429"};

// Fixed-width text fields: upper case without accents, cut or padded with blanks.
QString cargaBalTexto(const QString& text, int width) {
    QString out;
    // Decomposition splits an accented letter into its base and a combining mark, and the mark is
    // then skipped: "Pão" becomes "PAO".
    for (QChar c : text.normalized(QString::NormalizationForm_KD).toUpper()) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // Control characters turn into blanks too, so a line break in a description cannot split
        // the record. The result is plain ASCII, one byte per column.
        out += (c.unicode() >= 0x20 && c.unicode() < 0x7F) ? c : QLatin1Char(' ');
    }
    return out.left(width).leftJustified(width, QLatin1Char(' '));
}

QString cargaBalNumero(qint64 value, int width, const QString& campo,
                       const TRUVeCargaBalItemCollectionItem& item) {
    const QString s = QString::number(value);
    // Refuses instead of cutting, because a number with lost digits would still look valid to the
    // scale. With width 6, 1050 gives "001050" while 1234567 throws.
    if (value < 0 || s.size() > width)
        throw ERUVeDeviceConfig(QStringLiteral("O item %1 (%2) tem %3 fora do limite do arquivo da balança "
                                               "(%4 dígitos). Corrija o cadastro do produto.")
                                    .arg(item.Codigo)
                                    .arg(item.Descricao.trimmed(), campo)
                                    .arg(width));
    return s.rightJustified(width, QLatin1Char('0'));
}

qint64 cargaBalCentavos(double valor) {
    // Rounding matters: 19.99 * 100 comes out just below 1999 in a double, and truncation would
    // give 1998.
    return qRound64(valor * 100.0);
}

// Filizola item file: code 6, kind "P"/"U", description 22, price in cents 7, shelf life in days 3.
QString cargaBalFilizola(const TRUVeCargaBalItemCollectionItem& i) {
    // Adds up to 39 characters. Code 123, "Pão" by weight at 10.50 with 3 days gives "000123P",
    // "PAO" and 19 blanks, "0001050", "003". A negative shelf life counts as 0.
    return cargaBalNumero(i.Codigo, 6, QStringLiteral("código"), i) +
           (i.Tipo == TRUVeCargaBalTipoVenda::tpvPeso ? QLatin1Char('P') : QLatin1Char('U')) +
           cargaBalTexto(i.Descricao, 22) +
           cargaBalNumero(cargaBalCentavos(i.ValorVenda), 7, QStringLiteral("preço"), i) +
           cargaBalNumero(qMax(0, i.Validade), 3, QStringLiteral("validade"), i);
}

// Toledo item file: department 2, kind (0 weight, 1 unit) 1, code 6, price in cents 6, shelf life 3, two
// description lines of 25, extra-information, image and nutrition codes (none), print shelf-life and
// packing-date flags.
QString cargaBalToledo(const TRUVeCargaBalItemCollectionItem& i) {
    // Padded to 50 before the split, so both halves are full 25-character lines even for a short
    // description. The split is by position and may fall inside a word.
    const QString desc = cargaBalTexto(i.Descricao, 50);
    return cargaBalNumero(i.Setor.Codigo, 2, QStringLiteral("departamento"), i) +
           (i.Tipo == TRUVeCargaBalTipoVenda::tpvPeso ? QLatin1Char('0') : QLatin1Char('1')) +
           cargaBalNumero(i.Codigo, 6, QStringLiteral("código"), i) +
           cargaBalNumero(cargaBalCentavos(i.ValorVenda), 6, QStringLiteral("preço"), i) +
           cargaBalNumero(qMax(0, i.Validade), 3, QStringLiteral("validade"), i) + desc.left(25) +
           desc.mid(25, 25) + QStringLiteral("000000") + QStringLiteral("0000") + QStringLiteral("000000") +
           (i.Validade > 0 ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('1');
}

bool cargaBalToledoFamily(TRUVeCargaBalModelo m) {
    return m == TRUVeCargaBalModelo::modToledo || m == TRUVeCargaBalModelo::modToledoMGV5;
}

} // namespace

// The reference stays valid while the list grows, since the vector moves only the pointers; Clear
// ends it.
TRUVeCargaBalItemCollectionItem& TRUVeCargaBalItemCollection::New() {
    m_items.push_back(std::make_unique<TRUVeCargaBalItemCollectionItem>());
    return *m_items.back();
}

void TRUVeCargaBalItemCollection::Add(std::unique_ptr<TRUVeCargaBalItemCollectionItem> item) {
    m_items.push_back(std::move(item));
}

TRUVeCargaBalItemCollectionItem& TRUVeCargaBalItemCollection::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw ERUVeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
    return *m_items[size_t(index)];
}

QString TRUVeCargaBal::NomeModelo(TRUVeCargaBalModelo modelo) {
    return QString::fromLatin1(kCargaBalNomes[int(modelo)]);
}

QStringList TRUVeCargaBal::NomesArquivos() const {
    if (Modelo == TRUVeCargaBalModelo::modFilizola)
        return {QStringLiteral("CADTXT.TXT")};
    if (cargaBalToledoFamily(Modelo))
        return {QStringLiteral("ITENSMGV.TXT")};
    throw ERUVeDeviceConfig(QStringLiteral("O modelo de balança %1 não está disponível nesta versão. Escolha "
                                           "modFilizola, modToledo ou modToledoMGV5.")
                                .arg(NomeModelo(Modelo)));
}

void TRUVeCargaBal::GerarArquivos(const QString& aDiretorio) {
    // Runs before anything else because it throws for unsupported models. The record choice below
    // relies on that: whatever is not Filizola is written in the Toledo layout.
    const QStringList nomes = NomesArquivos();
    if (aDiretorio.trimmed().isEmpty() || !QDir(aDiretorio).exists())
        throw ERUVeDeviceConfig(
            QStringLiteral("A pasta \"%1\" não existe. Escolha a pasta onde os arquivos da balança "
                           "serão gerados.")
                .arg(aDiretorio));
    const int total = Produtos.Count();
    // Two items report positions 0, 1, 2 and then 2 again with the closing message.
    if (OnProgresso)
        OnProgresso(QStringLiteral("Gerando %1").arg(nomes.first()), 0, total);
    QByteArray content;
    for (int k = 0; k < total; ++k) {
        const auto& item = Produtos[k];
        content +=
            (Modelo == TRUVeCargaBalModelo::modFilizola ? cargaBalFilizola(item) : cargaBalToledo(item))
                .toLatin1();
        // Ends the last record as well. An empty product list gives an empty file.
        content += "\r\n";
        if (OnProgresso)
            OnProgresso(QStringLiteral("Item %1 de %2").arg(k + 1).arg(total), k + 1, total);
    }
    // Written whole or not at all, so the scale never loads half a list.
    QSaveFile f(QDir(aDiretorio).filePath(nomes.first()));
    // Nothing reaches the final name until commit succeeds; if an earlier step fails, the
    // temporary file is discarded.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size() || !f.commit())
        throw ERUVeDeviceError(
            QStringLiteral("Não foi possível gravar %1 em \"%2\": %3. Verifique se a pasta permite "
                           "gravação.")
                .arg(nomes.first(), aDiretorio, f.errorString()));
    if (OnProgresso)
        OnProgresso(QStringLiteral("Arquivo gerado"), total, total);
}
