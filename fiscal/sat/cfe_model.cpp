/*
 * Carries a CF-e between memory, XML bytes and disk. A load runs from lerArquivo through
 * bytesDeArquivoXml to SetXMLString, which decodes the bytes with textoDeXml and hands the text to
 * TCFeR; a save takes AsXMLString and goes out through gravarArquivo. FXMLOriginal ties the two
 * together: SetXMLString and GerarXML fill it, ClearSessao empties it, and AsXMLString returns it
 * while it holds anything. A changed field therefore reaches the bytes only after GerarXML runs
 * again.
 */
#include "fiscal/sat/cfe_model.h"

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/sat/cfe_reader.h"
#include "fiscal/sat/cfe_writer.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/private_file.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <initializer_list>

namespace talvex::sat {

// The regime decides which code counts: CSOSN alone under the Simples, CST alone otherwise. CST 60
// gives ICMS40 and CSOSN 500 gives ICMSSN102, while a code outside the lists, such as csosnVazio,
// gives an empty text. TCFeR compares the result with the group it read, so moving a code between
// lists changes which documents load.
QString grupoICMS(TRegTrib regime, const TICMS& icms) {
    using C = TCSTIcms;
    using S = TCSOSNIcms;
    const auto em = [](auto codigo, std::initializer_list<decltype(codigo)> lista) {
        return std::find(lista.begin(), lista.end(), codigo) != lista.end();
    };
    if (regime == TRegTrib::RTSimplesNacional) {
        if (em(icms.CSOSN, {S::csosn102, S::csosn300, S::csosn400, S::csosn500}))
            return QStringLiteral("ICMSSN102");
        return icms.CSOSN == S::csosn900 ? QStringLiteral("ICMSSN900") : QString();
    }
    if (em(icms.CST, {C::cst00, C::cst20, C::cst90, C::cst01, C::cst12, C::cst13, C::cst14, C::cst21,
                      C::cst72, C::cst73, C::cst74}))
        return QStringLiteral("ICMS00");
    if (em(icms.CST, {C::cst30, C::cst40, C::cst41, C::cst50, C::cst60, C::cst61}))
        return QStringLiteral("ICMS40");
    return {};
}

// The copy constructor, operator= and, through operator=, Clear all end here. A field missing from
// this list would be lost in copies and would survive a Clear.
void TProd::Assign(const TProd& o) {
    if (&o == this)
        return;
    cProd = o.cProd;
    cEAN = o.cEAN;
    EhCombustivel = o.EhCombustivel;
    xProd = o.xProd;
    NCM = o.NCM;
    CEST = o.CEST;
    CFOP = o.CFOP;
    uCom = o.uCom;
    qCom = o.qCom;
    vUnCom = o.vUnCom;
    vProd = o.vProd;
    indRegra = o.indRegra;
    vDesc = o.vDesc;
    vOutro = o.vOutro;
    vItem = o.vItem;
    vRatDesc = o.vRatDesc;
    vRatAcr = o.vRatAcr;
    obsFiscoDet.Assign(o.obsFiscoDet);
    cANP = o.cANP;
}

// The signature has to exist before Clear runs, because ClearSessao calls through Fsignature.
TCFe::TCFe() : Fsignature(std::make_unique<TSignature>()) {
    Clear();
}

// Defined here because the header only declares TSignature, and unique_ptr needs the complete type
// to delete it.
TCFe::~TCFe() = default;

void TCFe::Clear() {
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

// infCFe and Emit stay for the next sale, as do the ide fields that Tide::ClearSessao leaves, such
// as signAC and numeroCaixa.
void TCFe::ClearSessao() {
    FXMLOriginal.clear();
    NomeArquivo.clear();
    ide.ClearSessao();
    Dest.Clear();
    Entrega.Clear();
    Det.Clear();
    Total.Clear();
    Pagto.Clear();
    InfAdic.Clear();
    obsFisco.Clear();
    Fsignature->Clear();
}

// The writing options are copied too, while NomeArquivo, FXMLOriginal and FAlertasXML stay the
// target's own. TCFeR relies on this when it passes a document through a temporary copy.
void TCFe::Assign(const TCFe& Source) {
    if (&Source == this)
        return;
    infCFe = Source.infCFe;
    ide = Source.ide;
    Emit = Source.Emit;
    Dest = Source.Dest;
    Entrega = Source.Entrega;
    Det.Assign(Source.Det);
    Total = Source.Total;
    Pagto.Assign(Source.Pagto);
    // The inherited list Assign knows nothing of vTroco, a field that TMPCollection adds.
    Pagto.vTroco = Source.Pagto.vTroco;
    InfAdic.infCpl = Source.InfAdic.infCpl;
    InfAdic.obsFisco.Assign(Source.InfAdic.obsFisco);
    obsFisco.Assign(Source.obsFisco);
    Fsignature->Assign(*Source.Fsignature);
    RetirarAcentos = Source.RetirarAcentos;
    RetirarEspacos = Source.RetirarEspacos;
    IdentarXML = Source.IdentarXML;
    TamanhoIdentacao = Source.TamanhoIdentacao;
    AjustarTagNro = Source.AjustarTagNro;
}

namespace {

const QByteArray declaracaoUtf8 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The declaration in declaracaoUtf8 takes 38 characters, so the limit of 50 leaves 12 for extra
// blanks.
bool declaraUtf8(const QString& inicio) {
    static const QRegularExpression utf8(QStringLiteral("encoding\\s*=\\s*[\"']utf-8[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    return utf8.match(inicio.left(50)).hasMatch();
}

// The pattern is tied to the start of the text, so only a leading declaration goes, with the
// blanks before it.
QString semDeclaracao(const QString& texto) {
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    QString t = texto;
    t.remove(declaracao);
    return t;
}

} // namespace

QString textoDeXml(const QByteArray& bytes) {
    QString texto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        texto = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        texto = d.decode(bytes.mid(2));
    } else if (declaraUtf8(QString::fromLatin1(bytes.left(50)))) {
        QStringDecoder d(QStringDecoder::Utf8);
        texto = d.decode(bytes);
        // The assignment to texto has already run the decoder, so hasError can be asked now. One
        // invalid byte, such as a lone E7, sends the whole text to decodeAnsi.
        if (d.hasError() || texto.isEmpty())
            texto = talvex::dfe::decodeAnsi(bytes);
    } else {
        texto = talvex::dfe::decodeAnsi(bytes);
    }
    return semDeclaracao(texto);
}

QByteArray lerArquivo(const QString& AFileName) {
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(AFileName, f.errorString()));
    return f.readAll();
}

void gravarArquivo(const QString& AFileName, const QByteArray& bytes) {
    if (AFileName.trimmed().isEmpty())
        return;
    if (bytes.isEmpty() && QFileInfo::exists(AFileName))
        return;
    QString erro;
    if (!WritePrivateFile(AFileName, bytes, &erro))
        throw ERUVeException(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(AFileName, erro));
}

QByteArray TCFe::GerarXML(bool ApenasTagsAplicacao) {
    TCFeW w(*this);
    w.Gerador().Opcoes().RetirarAcentos = RetirarAcentos;
    w.Gerador().Opcoes().RetirarEspacos = RetirarEspacos;
    w.Gerador().Opcoes().IdentarXML = IdentarXML;
    w.Gerador().Opcoes().TamanhoIdentacao = TamanhoIdentacao;
    w.Opcoes().AjustarTagNro = AjustarTagNro;
    w.GerarXml(ApenasTagsAplicacao);
    FAlertasXML = w.Gerador().ListaDeAlertas;
    const QString texto = w.Gerador().ArquivoFormatoXML;
    // The bytes are written as UTF-8, so a declaration naming another encoding is cut and
    // replaced; it would mislead whoever decodes them.
    if (declaraUtf8(texto))
        FXMLOriginal = texto.toUtf8();
    else
        FXMLOriginal = declaracaoUtf8 + semDeclaracao(texto).toUtf8();
    return FXMLOriginal;
}

QByteArray TCFe::AsXMLString() {
    return FXMLOriginal.isEmpty() ? GerarXML(false) : FXMLOriginal;
}

void TCFe::SetXMLString(const QByteArray& AValue) {
    TCFeR r(*this);
    r.Arquivo = textoDeXml(AValue).toUtf8();
    r.LerXml();
    // Set last: a failed read throws before this line, and reading a complete CF-e clears the
    // field. It keeps the bytes as given, not the decoded text.
    FXMLOriginal = AValue;
}

// A file with a byte-order mark goes on as UTF-8 without it; the text read is what XMLOriginal keeps.
QByteArray bytesDeArquivoXml(const QByteArray& lido) {
    if (lido.startsWith("\xEF\xBB\xBF"))
        return lido.mid(3);
    // UTF-16 bytes are recoded and their declaration swapped for a UTF-8 one, since SetXMLString
    // decodes the result again by what it declares.
    if (lido.startsWith("\xFF\xFE") || lido.startsWith("\xFE\xFF"))
        return declaracaoUtf8 + textoDeXml(lido).toUtf8();
    return lido;
}

bool TCFe::LoadFromFile(const QString& AFileName) {
    SetXMLString(bytesDeArquivoXml(lerArquivo(AFileName)));
    // Set after the read, which clears the name for a complete CF-e and throws on failure.
    NomeArquivo = AFileName;
    return true;
}

bool TCFe::SaveToFile(const QString& AFileName) {
    // With no text kept, AsXMLString generates the complete CF-e first.
    gravarArquivo(AFileName, AsXMLString());
    NomeArquivo = AFileName;
    return true;
}

} // namespace talvex::sat
