// Printing, export and mail of the slips through the linked print and mail components.
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_titulo.h"
#include "components/ruve_mail.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Addresses separated by ";" or ","; a part in double quotes may hold either.
QStringList impressaoEnderecos(const QString& text) {
    QStringList out;
    QString current;
    // Quote marks switch this flag and stay in the text, so a separator inside a display name does
    // not split it. For "Vendas; Sul" followed by x in angle brackets, then a comma and y, the
    // semicolon is kept, the comma splits, and the result is x and y.
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && (ch == QLatin1Char(';') || ch == QLatin1Char(','))) {
            out << current;
            current.clear();
            continue;
        }
        current += ch;
    }
    // The loop stores a part only when it meets a separator, so the last one is added here. An
    // empty text gives one empty part, which the next loop drops.
    out << current;
    // "Name" <address> delivers to the address.
    static const QRegularExpression angle(QStringLiteral("<([^<>]+)>\\s*$"));
    QStringList cleaned;
    for (const QString& a : out) {
        QString t = a.trimmed();
        if (const auto m = angle.match(t); m.hasMatch())
            t = m.captured(1).trimmed();
        // A trailing separator, or two in a row, leaves an empty part; dropping it keeps blank
        // recipients away from the mail component.
        if (!t.isEmpty())
            cleaned << t;
    }
    return cleaned;
}

QString impressaoSemTags(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // Works on a copy because remove changes the string in place. Text between tags and character
    // entities stay as written.
    return QString(html).remove(tag);
}

} // namespace

TRUVeBoletoFCClass& TRUVeBoleto::printComponent() const {
    if (!m_boletoFC)
        throw ERUVeBoleto(QStringLiteral("Nenhum componente \"RUVeBoletoFC\" associado"));
    return *m_boletoFC;
}

// Prints one title by lending its position to the print component for the length of the call. The
// checks come before the index is touched, so a failed check leaves the component as it was.
void TRUVeBoleto::imprimirIndividual(int indice, const std::function<void(TRUVeBoletoFCClass&)>& print) {
    TRUVeBoletoFCClass& fc = printComponent();
    if (m_banco->Numero() == 0)
        throw ERUVeBoleto(QStringLiteral("Banco não definido, impossivel listar boleto"));
    ChecarDadosObrigatorios();
    const int anterior = fc.IndiceImprimirIndividual;
    fc.IndiceImprimirIndividual = indice;
    // The earlier index comes back on both ways out. Without the restore on failure, an exception
    // in print would leave the component tied to this title, and a later print of the whole list
    // would still be limited to it.
    try {
        print(fc);
    } catch (...) {
        fc.IndiceImprimirIndividual = anterior;
        throw;
    }
    fc.IndiceImprimirIndividual = anterior;
}

// IndiceImprimirIndividual is used as it stands, so the whole list is printed only while it is -1.
void TRUVeBoleto::Imprimir() {
    TRUVeBoletoFCClass& fc = printComponent();
    if (m_banco->Numero() == 0)
        throw ERUVeBoleto(QStringLiteral("Banco não definido, impossivel listar boleto"));
    ChecarDadosObrigatorios();
    fc.Imprimir();
}

void TRUVeBoleto::Imprimir(int AIndice) {
    imprimirIndividual(AIndice, [](TRUVeBoletoFCClass& fc) { fc.Imprimir(); });
}

void TRUVeBoleto::Imprimir(QIODevice& AStream) {
    TRUVeBoletoFCClass& fc = printComponent();
    if (m_banco->Numero() == 0)
        throw ERUVeBoleto(QStringLiteral("Banco não definido, impossivel listar boleto"));
    ChecarDadosObrigatorios();
    fc.Imprimir(AStream);
}

void TRUVeBoleto::Imprimir(int AIndice, QIODevice& AStream) {
    imprimirIndividual(AIndice, [&AStream](TRUVeBoletoFCClass& fc) { fc.Imprimir(AStream); });
}

QString TRUVeBoleto::GerarPDF() {
    TRUVeBoletoFCClass& fc = printComponent();
    ChecarDadosObrigatorios();
    return fc.GerarPDF();
}

// The position goes to the component's own overload as an argument; unlike Imprimir with an index,
// nothing is set here that has to be restored.
QString TRUVeBoleto::GerarPDF(int AIndex) {
    TRUVeBoletoFCClass& fc = printComponent();
    ChecarDadosObrigatorios();
    return fc.GerarPDF(AIndex);
}

void TRUVeBoleto::GerarPDF(QIODevice& AStream) {
    TRUVeBoletoFCClass& fc = printComponent();
    ChecarDadosObrigatorios();
    fc.GerarPDF(AStream);
}

void TRUVeBoleto::GerarPDF(int AIndex, QIODevice& AStream) {
    TRUVeBoletoFCClass& fc = printComponent();
    ChecarDadosObrigatorios();
    fc.GerarPDF(AIndex, AStream);
}

void TRUVeBoleto::GerarHTML() {
    TRUVeBoletoFCClass& fc = printComponent();
    ChecarDadosObrigatorios();
    fc.GerarHTML();
}

void TRUVeBoleto::GerarJPG() {
    TRUVeBoletoFCClass& fc = printComponent();
    ChecarDadosObrigatorios();
    fc.GerarJPG();
}

void TRUVeBoleto::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                              bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                              const QStringList& AReplyTo, const QStringList& sBCC) {
    if (!MAIL)
        throw ERUVeBoleto(QStringLiteral("Componente RUVeMail não associado"));
    TRUVeMail& mail = *MAIL;
    // Must come before the first address, since everything below adds to the message that Clear
    // leaves.
    mail.Clear();
    for (const QString& endereco : impressaoEnderecos(sPara))
        mail.AddAddress(endereco, QString());
    mail.Subject = sAssunto;
    if (!sMensagem.isEmpty()) {
        const QString texto = sMensagem.join(QLatin1Char('\n'));
        // With IsHTML the message goes out twice: as given in Body and without tags in AltBody.
        // Otherwise both hold the stripped text. An empty message sets neither.
        if (mail.IsHTML)
            mail.Body = texto;
        mail.AltBody = impressaoSemTags(texto);
        if (!mail.IsHTML)
            mail.Body = mail.AltBody;
    }
    mail.ClearAttachments();
    TRUVeBoletoFCClass& fc = printComponent();
    QString arquivo;
    if (EnviaPDF) {
        arquivo = GerarPDF();
    } else {
        // GerarHTML returns no name, so the file to attach is taken from the component's resolved
        // output name; GerarPDF returns its own.
        GerarHTML();
        arquivo = fc.NomeArquivo();
    }
    mail.AddAttachment(arquivo, QFileInfo(arquivo).fileName(), TMailAttachmentDisposition::adInline);
    for (const QString& cc : sCC)
        mail.AddCC(cc);
    for (const QString& anexo : Anexos)
        mail.AddAttachment(anexo, QFileInfo(anexo).fileName(), TMailAttachmentDisposition::adInline);
    for (const QString& bcc : sBCC)
        mail.AddBCC(bcc);
    for (const QString& replyTo : AReplyTo)
        mail.AddReplyTo(replyTo);
    mail.Send();
}

int TRUVeBoleto::TotalListaRetornoWeb() const {
    return m_listadeBoletos->Count();
}

TRUVeBoletoRetornoWS* TRUVeBoleto::GetListaRetornoWeb(int Indice) {
    return &(*m_listadeBoletos)[Indice]->RetornoWeb();
}

// The position is looked up at each call, because removing or moving titles in the list would make
// a stored one point to another title.
int TRUVeTitulo::indexInList() const {
    return m_boleto->ListadeBoletos().IndexOf(this);
}

namespace {

// The checks every single-title operation makes first, in their order.
void tituloIndividualChecks(TRUVeBoleto& boleto, bool mail) {
    // The order decides which message the user sees when several things are missing. The mail
    // component is asked for only by the operation that sends.
    if (!boleto.RUVeBoletoFC())
        throw ERUVeBoleto(QStringLiteral("Nenhum componente \"RUVeBoletoFC\" associado"));
    if (boleto.ListadeBoletos().IsEmpty())
        throw ERUVeBoleto(QStringLiteral("Nenhum Título encontrado na Lista de Boletos"));
    if (mail && !boleto.MAIL)
        throw ERUVeBoleto(QStringLiteral("Nenhum componente \"RUVeMail\" associado"));
}

} // namespace

void TRUVeTitulo::Imprimir() {
    tituloIndividualChecks(*m_boleto, false);
    m_boleto->Imprimir(indexInList());
}

void TRUVeTitulo::Imprimir(QIODevice& AStream) {
    tituloIndividualChecks(*m_boleto, false);
    m_boleto->Imprimir(indexInList(), AStream);
}

QString TRUVeTitulo::GerarPDF() {
    tituloIndividualChecks(*m_boleto, false);
    return m_boleto->GerarPDF(indexInList());
}

void TRUVeTitulo::GerarPDF(QIODevice& AStream) {
    tituloIndividualChecks(*m_boleto, false);
    m_boleto->GerarPDF(indexInList(), AStream);
}

void TRUVeTitulo::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                              bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                              const QStringList& AReplyTo, const QStringList& sBCC) {
    tituloIndividualChecks(*m_boleto, true);
    TRUVeBoletoFCClass* fc = m_boleto->RUVeBoletoFC();
    // EnviarEmail of the component takes no index, so the title is chosen through this shared
    // field. It goes back to -1, all titles, on success and on failure alike.
    fc->IndiceImprimirIndividual = indexInList();
    try {
        m_boleto->EnviarEmail(sPara, sAssunto, sMensagem, EnviaPDF, sCC, Anexos, AReplyTo, sBCC);
    } catch (...) {
        fc->IndiceImprimirIndividual = -1;
        throw;
    }
    fc->IndiceImprimirIndividual = -1;
}
