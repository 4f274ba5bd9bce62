// The engine-neutral part of the slip print component: settings, names, logos, checks and exports.
#include "bankslip/ruve_boleto_fc_class.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace {

// The path with its extension replaced (or added); only the file part is looked at.
QString changeExt(const QString& path, const QString& ext) {
    // A dot counts only after the last slash: "/tmp/boleto.prn" with ".pdf" becomes
    // "/tmp/boleto.pdf", while "/a.b/boleto" keeps its folder and gains the extension. With
    // neither dot nor slash both positions are -1 and the extension is added. An empty ext strips
    // the old one.
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    return (dot > slash ? path.left(dot) : path) + ext;
}

// Puts the settings an export changes back when it ends, also on failure.
struct SettingsGuard {
    // Must stay the first member: members are initialized in declaration order, and those below
    // take their saved values through this reference before the constructor body changes the
    // settings.
    TRUVeBoletoFCClass& fc;
    TRUVeBoletoFCFiltro filtro = fc.Filtro;
    bool preview = fc.MostrarPreview;
    bool setup = fc.MostrarSetup;
    QString printer = fc.PrinterName;
    bool withPrinter;
    SettingsGuard(TRUVeBoletoFCClass& f, TRUVeBoletoFCFiltro to, bool printerToo)
        : fc(f), withPrinter(printerToo) {
        fc.Filtro = to;
        fc.MostrarPreview = false;
        fc.MostrarSetup = false;
        if (withPrinter)
            fc.PrinterName.clear();
    }
    ~SettingsGuard() {
        fc.Filtro = filtro;
        fc.MostrarPreview = preview;
        fc.MostrarSetup = setup;
        if (withPrinter)
            fc.PrinterName = printer;
    }
};

// Prints one title by setting the index for the guard's lifetime. The old value is saved before
// the constructor body overwrites it, and the destructor restores it when an exception passes
// through too.
struct IndexGuard {
    int& index;
    int before = index;
    IndexGuard(int& i, int to) : index(i) { index = to; }
    ~IndexGuard() { index = before; }
};

} // namespace

// Falls back to the home folder when the system names no data location. The result ends in a
// slash, so callers append a name directly.
QString TRUVeBoletoFCClass::PastaDados() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString TRUVeBoletoFCClass::NomeArquivo() const {
    // The full name is worked out on first use and kept until SetNomeArquivo clears it. An empty
    // name gives "boleto" in the data folder, "saida/" gives "saida/boleto", and "x.pdf" gives
    // x.pdf in the data folder.
    if (m_nomeArquivoResolvido.isEmpty()) {
        const int slash = int(m_nomeArquivo.lastIndexOf(QLatin1Char('/')));
        QString folder = slash >= 0 ? m_nomeArquivo.left(slash + 1) : QString();
        QString file = m_nomeArquivo.mid(slash + 1);
        if (folder.isEmpty())
            folder = PastaDados();
        if (file.isEmpty())
            file = QStringLiteral("boleto");
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        m_nomeArquivoResolvido = (folder + file).trimmed();
    }
    return m_nomeArquivoResolvido;
}

void TRUVeBoletoFCClass::SetNomeArquivo(const QString& value) {
    m_nomeArquivo = value.trimmed();
    // Without this, NomeArquivo would go on returning the path resolved from the previous name.
    m_nomeArquivoResolvido.clear();
}

QString TRUVeBoletoFCClass::DirLogo() const {
    if (m_dirLogo.isEmpty())
        m_dirLogo = PastaDados() + QStringLiteral("Logos");
    return m_dirLogo;
}

void TRUVeBoletoFCClass::SetDirLogo(const QString& value) {
    QString v = value.trimmed();
    // Trailing separators of both kinds are cut because ArquivoLogo adds its own slash. An empty
    // result brings back the default folder at the next DirLogo call.
    while (v.endsWith(QLatin1Char('/')) || v.endsWith(QLatin1Char('\\')))
        v.chop(1);
    m_dirLogo = v;
}

// Uses bank 0 when no slip component is linked. The .bmp name is returned without checking that it
// exists, so the caller has to test it, as CarregaLogo does.
QString TRUVeBoletoFCClass::ArquivoLogo() const {
    const int numero = m_boleto ? m_boleto->Banco()->Numero() : 0;
    const QString base = DirLogo() + QLatin1Char('/') + talvex::bankslip::fitLeft(QString::number(numero), 3);
    const QString png = base + QStringLiteral(".png");
    return QFile::exists(png) ? png : base + QStringLiteral(".bmp");
}

void TRUVeBoletoFCClass::CarregaLogo(QImage& PictureLogo, int NumeroBanco) const {
    // An assigned event takes over completely: the logo folder is not consulted, even if the event
    // leaves the image untouched.
    if (OnObterLogo) {
        OnObterLogo(PictureLogo, NumeroBanco);
        return;
    }
    const QString file = ArquivoLogo();
    QImage loaded;
    // A logo that cannot be read leaves the box empty, as a missing one does.
    if (QFile::exists(file) && loaded.load(file))
        PictureLogo = loaded;
}

// Only checks the preconditions, a linked slip component and at least one title; nothing is drawn
// here.
void TRUVeBoletoFCClass::Imprimir() {
    if (!m_boleto)
        throw ERUVeBoleto(QStringLiteral("Componente não está associado a RUVeBoleto"));
    if (m_boleto->ListadeBoletos().IsEmpty())
        throw ERUVeBoleto(QStringLiteral("Lista de Boletos está vazia"));
}

void TRUVeBoletoFCClass::Imprimir(QIODevice* AStream) {
    if (!m_boleto)
        throw ERUVeBoleto(QStringLiteral("Componente não está associado a RUVeBoleto"));
    if (!AStream)
        throw ERUVeBoleto(QStringLiteral("Stream não pode ser nulo"));
    if (m_boleto->ListadeBoletos().IsEmpty())
        throw ERUVeBoleto(QStringLiteral("Lista de Boletos está vazia"));
}

QString TRUVeBoletoFCClass::GerarPDF() {
    if (NomeArquivo().isEmpty())
        throw ERUVeBoleto(QStringLiteral("NomeArquivo não especificado"));
    if (!m_boleto)
        throw ERUVeBoleto(QStringLiteral("Componente não está associado a RUVeBoleto"));
    // Keeps the name as it was set, not the resolved path, so restoring it later also brings back
    // an empty or folderless name.
    const QString lembrado = m_nomeArquivo;
    const QString resolvido = NomeArquivo();
    const bool individual = IndiceImprimirIndividual >= 0 && CalcularNomeArquivoPDFIndividual;
    QString resultado;
    {
        // The inner block ends the guard before the file is checked, so filter, preview, setup and
        // printer are already restored if that check throws.
        SettingsGuard guard(*this, TRUVeBoletoFCFiltro::fiPDF, true);
        if (m_boleto->ListadeBoletos().IsEmpty())
            throw ERUVeBoleto(QStringLiteral("Lista de Boletos está vazia"));
        // Set after the empty-list check, so an empty list leaves the name alone. A single title
        // gets a name of its own that is undone afterwards; a run over the whole list keeps its
        // .pdf name in the component.
        SetNomeArquivo(individual ? NomeArquivoTitulo(resolvido, IndiceImprimirIndividual)
                                  : changeExt(resolvido, QStringLiteral(".pdf")));
        try {
            Imprimir();
        } catch (...) {
            if (individual)
                SetNomeArquivo(lembrado);
            throw;
        }
        // Read before the remembered name is put back, which would make NomeArquivo resolve to the
        // old path.
        resultado = NomeArquivo();
    }
    if (individual)
        SetNomeArquivo(lembrado);
    // A run that wrote nothing must not hand back a name as if it had.
    if (!QFileInfo(resultado).isFile())
        throw ERUVeBoleto(QStringLiteral("O arquivo PDF \"%1\" não foi gerado").arg(resultado));
    return resultado;
}

// The index reaches GerarPDF through the shared field, and the guard puts the old one back on
// return or failure.
QString TRUVeBoletoFCClass::GerarPDF(int AIndex) {
    IndexGuard guard(IndiceImprimirIndividual, AIndex);
    return GerarPDF();
}

void TRUVeBoletoFCClass::GerarPDF(QIODevice& AStream) {
    if (!m_boleto)
        throw ERUVeBoleto(QStringLiteral("Componente não está associado a RUVeBoleto"));
    // Passing false keeps PrinterName as it is, unlike the export to a file, which clears it for
    // the run.
    SettingsGuard guard(*this, TRUVeBoletoFCFiltro::fiPDF, false);
    Imprimir(&AStream);
}

void TRUVeBoletoFCClass::GerarPDF(int AIndex, QIODevice& AStream) {
    IndexGuard guard(IndiceImprimirIndividual, AIndex);
    GerarPDF(AStream);
}

QString TRUVeBoletoFCClass::exportar(TRUVeBoletoFCFiltro filtro, const QString& extensao) {
    if (NomeArquivo().isEmpty())
        throw ERUVeBoleto(QStringLiteral("NomeArquivo não especificado"));
    // Done outside the guard, so the new extension stays after the export: following GerarHTML the
    // name ends in .html, and a later GerarJPG replaces that with .jpg.
    SetNomeArquivo(changeExt(NomeArquivo(), extensao));
    SettingsGuard guard(*this, filtro, true);
    Imprimir();
    return NomeArquivo();
}

void TRUVeBoletoFCClass::GerarHTML() {
    exportar(TRUVeBoletoFCFiltro::fiHTML, QStringLiteral(".html"));
}

void TRUVeBoletoFCClass::GerarJPG() {
    exportar(TRUVeBoletoFCFiltro::fiJPG, QStringLiteral(".jpg"));
}

// With base "/tmp/boleto.pdf" and document number "123" the result is "/tmp/boleto_123.pdf". An
// index outside the list, or no linked slip component, leaves the digits empty and gives
// "/tmp/boleto_.pdf". An empty base puts the file in the data folder, without the underscore.
QString TRUVeBoletoFCClass::NomeArquivoTitulo(const QString& ABase, int AIndex) const {
    const QString digits =
        m_boleto && AIndex >= 0 && AIndex < m_boleto->ListadeBoletos().Count()
            ? talvex::bankslip::onlyDigits(m_boleto->ListadeBoletos()[AIndex]->NumeroDocumento)
            : QString();
    if (ABase.isEmpty())
        return PastaDados() + digits + QStringLiteral(".pdf");
    return changeExt(ABase, QString()) + QLatin1Char('_') + digits + QStringLiteral(".pdf");
}

// Joins bank name, branch and account with their check digits, as in "Ag:1234-5 Conta:678-9".
// Without a linked slip component the title is empty rather than an error.
QString TRUVeBoletoFCClass::TituloRelatorio() const {
    if (!m_boleto)
        return QString();
    const TRUVeCedente* c = m_boleto->Cedente();
    return QStringLiteral("Boleto - ") + m_boleto->Banco()->Nome() + QStringLiteral(" Ag:") + c->Agencia() +
           QLatin1Char('-') + c->AgenciaDigito + QStringLiteral(" Conta:") + c->Conta() + QLatin1Char('-') +
           c->ContaDigito;
}

// The bank decides the acceptance text; with no slip component linked there is no bank to ask, and
// the text is empty.
QString TRUVeBoletoFCClass::AceiteImpressao(TRUVeTitulo* ATitulo) const {
    return m_boleto ? m_boleto->Banco()->DefineAceiteImpressao(ATitulo) : QString();
}
