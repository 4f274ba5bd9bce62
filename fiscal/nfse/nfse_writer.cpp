/*
 * Base writer that turns one NFSe document into XML nodes or text, which a city's writer tunes
 * through fields and flags. The constructor sets the defaults from the provider's parameters, and
 * the IBS/CBS part then reads those occurrence counts, tags and Gerar switches. GerarIBSCBS builds
 * its group from the smaller Gerar methods, each of which fills a GrupoWriter, closes it and hands
 * the node to its parent. Items of service are folded into the single service by
 * MontarDiscriminacaoItens, which changes the document and so has to run before anything reads
 * those fields. Credentials are masked in outgoing text by mascararSegredos.
 */
#include "fiscal/nfse/nfse_writer.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <typeinfo>

using namespace RUVeNFSeXConversao;
using namespace talvex::dfe;
namespace f = talvex::nfse::campos;

namespace talvex::nfse {

namespace {

// Escapes the double quote too, so the result also fits inside a double-quoted attribute; the
// apostrophe stays as it is.
QString escaparXml(const QString& s) {
    return s.toHtmlEscaped();
}

// As an XML writer escapes element text: quotes stay.
QString escaparTexto(const QString& s) {
    // The ampersand must go first: after "<" has become "&lt;", a later pass over "&" would turn
    // it into "&amp;lt;".
    QString r = s;
    return r.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

// The general floating-point form, with the given decimal separator and no grouping.
QString numeroGeral(double v, QChar separador) {
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as 0.3, and
    // trailing zeros are dropped, so 10.00 prints as 10. With a comma as separator 1234.5 becomes
    // "1234,5". Very small values take an exponent: 0.00001 gives "1e-05".
    QString t = QString::number(v, 'g', 15);
    if (separador != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), separador);
    return t;
}

// An invalid date gives an empty text, not an error; a valid one is taken in its own time zone,
// without conversion.
QString dataIso(const QDateTime& d) {
    return d.isValid() ? d.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// A text as a JSON string, quotes, backslashes and control characters escaped.
QString textoJson(const QString& s) {
    // A QJsonDocument takes an array or an object at its root, not a bare string, so the text is
    // wrapped in an array and the two brackets are cut off again. The surrounding quotes stay:
    // ["abc"] gives "abc" with its quotes, ready to stand as a value.
    const QByteArray a = QJsonDocument(QJsonArray{QJsonValue(s)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

} // namespace

// Gives the inside of a JSON string without its surrounding quotes, unlike textoJson, so that
// mascararSegredos can look for it within a longer string. One pass over the characters keeps the
// backslashes it adds from being escaped again.
QString EscaparTextoJson(const QString& s) {
    QString o;
    o.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '"':
            o += QStringLiteral("\\\"");
            break;
        case '\\':
            o += QStringLiteral("\\\\");
            break;
        case '\n':
            o += QStringLiteral("\\n");
            break;
        case '\r':
            o += QStringLiteral("\\r");
            break;
        case '\t':
            o += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                o += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                o += c;
        }
    }
    return o;
}

// Replaces each secret in the text by asterisks, in every spelling collected first. A secret
// holding a quote or "&" looks different in plain text, in an attribute, in element text and in
// JSON, so searching for the raw value alone would miss it. formasProvedor is a set of bits that
// adds the spellings of the provider at hand.
QString mascararSegredos(const QString& texto, const QStringList& segredos, unsigned formasProvedor) {
    QStringList formas;
    const auto incluir = [&formas](const QString& f) {
        // An empty form must stay out, since replacing an empty text would put asterisks at every
        // position. The check is made here and not only on the secret because trimming a secret of
        // blanks also gives an empty form.
        if (!f.isEmpty() && !formas.contains(f))
            formas << f;
    };
    for (const QString& s : segredos) {
        if (s.isEmpty())
            continue;
        incluir(s);
        incluir(escaparXml(s));
        // Differs from the previous form only when the secret has a double quote, which element
        // text leaves unescaped.
        incluir(escaparTexto(s));
        // A message escaped inside the envelope holds the value escaped twice.
        incluir(escaparXml(escaparXml(s)));
        if (formasProvedor & fsMinusculas) {
            // Lowered before escaping, so that the result matches a value that was lowercased
            // first and escaped afterwards.
            incluir(s.toLower());
            incluir(escaparXml(s.toLower()));
        }
        if (formasProvedor & fsJson) {
            // A slash may travel escaped or not; both are masked.
            incluir(EscaparTextoJson(s));
            incluir(EscaparTextoJson(s).replace(QLatin1Char('/'), QStringLiteral("\\/")));
        }
        if (formasProvedor & fsPercentual) {
            // Both the value as given and the trimmed one are encoded, as a blank at either end
            // would otherwise show up as %20 and keep the trimmed form from matching.
            incluir(QString::fromLatin1(QUrl::toPercentEncoding(s)));
            incluir(QString::fromLatin1(QUrl::toPercentEncoding(s.trimmed())));
        }
        if (formasProvedor & fsEscapadoDuplo) {
            incluir(escaparXml(escaparXml(s)));
            // Adds the double escape that leaves quotes alone: "a&b" travels as "a&amp;amp;b".
            incluir(escaparTexto(escaparTexto(s)));
        }
    }
    // Longest first, so that a secret holding another is masked whole.
    std::sort(formas.begin(), formas.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // With secrets "abc" and "abcdef", replacing the short one first would leave "********def"
    // behind. The mask has a fixed length, so it does not tell how long the secret was.
    QString r = texto;
    for (const QString& s : formas)
        r.replace(s, QStringLiteral("********"));
    return r;
}

// FpAOwner has to be set before the body runs, as DefinirConfiguracao reads the provider's
// parameters through it. A call made in a constructor reaches this class's version, so a derived
// writer that wants other defaults has to set them after this constructor has finished.
TNFSeWClass::TNFSeWClass(IRUVeNFSeXProvider& AOwner) : FpAOwner(AOwner) {
    DefinirConfiguracao();
}

TNFSeWClass::~TNFSeWClass() = default;

std::unique_ptr<TRUVeXmlWriterOptions> TNFSeWClass::CreateOptions() {
    return std::make_unique<TXmlWriterOptions>();
}

bool TNFSeWClass::GerarXml() {
    // Raises with the run-time type's name, so the message tells which concrete writer has no
    // GerarXml of its own. The spelling of that name depends on the compiler.
    throw ERUVeNFSeException(QString::fromLatin1(typeid(*this).name()) +
                             QStringLiteral(".GerarXml, não implementado"));
}

QString TNFSeWClass::ObterNomeArquivo() {
    // Keeps the digits of the whole ID, those of the series included: "Rps_12A" gives "12.xml",
    // while number 12 with series 1 gives "121.xml". NFSe may be null here; the name is then just
    // the extension.
    return SomenteDigitos(NFSe ? NFSe->InfID.ID : QString()) + QStringLiteral(".xml");
}

QString TNFSeWClass::ConteudoTxt() const {
    // Each line ends with CR LF, the last one too; no lines give an empty text.
    QString r;
    for (const QString& l : FConteudoTxt)
        r += l + QStringLiteral("\r\n");
    return r;
}

QString TNFSeWClass::TextoSeguro(const QString& texto) const {
    // Covers the four credentials this writer holds; a credential that is not set is skipped by
    // mascararSegredos.
    return mascararSegredos(texto, {Senha, FraseSecreta, ChaveAcesso, ChaveAutoriz},
                            FpAOwner.GetConfigGeral().FormasSegredo);
}

// Sets the defaults the other methods rely on. The NrOcorr values become the occurrence argument
// of the matching fields in GerarIBSCBS and GerargIBSCBS, and the Tag values their element names.
void TNFSeWClass::DefinirConfiguracao() {
    const TRUVeNFSeXConfigParams& p = FpAOwner.GetConfigGeral().Params();
    FormatoEmissao = TRUVeTipoCampo::tcDatHor;
    FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
    // These tests are not exclusive and the last one that holds wins: with both
    // NaoFormatarItemServico and FormatarItemServicoNaoSeAplica present, the code is left as it
    // came.
    if (p.TemParametro(QStringLiteral("NaoFormatarItemServico")))
        FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    if (p.TemParametro(QStringLiteral("NaoFormatarItemServicoSemZeroEsquerda")))
        FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
    if (p.TemParametro(QStringLiteral("FormatarItemServicoSemZeroEsquerda")))
        FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
    if (p.TemParametro(QStringLiteral("FormatarItemServicoNaoSeAplica")))
        FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
    FormatoAliq =
        p.TemParametro(QStringLiteral("Aliquota2Casas")) ? TRUVeTipoCampo::tcDe2 : TRUVeTipoCampo::tcDe4;
    DivAliq100 = p.TemParametro(QStringLiteral("Dividir100"));
    NrMinExigISS = 1;
    NrMaxExigISS = 1;
    NrOcorrItemListaServico = 1;
    GerarIDRps = false;
    GerarNSRps = true;
    NrOcorrfinNFSe = 1;
    NrOcorrindFinal = 0;
    NrOcorrcIndOp = 1;
    NrOcorrtpOper = 0;
    NrOcorrindDest = 1;
    NrOcorrCST = 1;
    NrOcorrcCredPres = 0;
    NrOcorrCSTReg = 1;
    NrOcorrtpAmb = 1;
    TagIBSCBS = QStringLiteral("IBSCBS");
    TagCST = QStringLiteral("CST");
    TagCSTReg = QStringLiteral("CSTReg");
    // These switches only permit a group. Its data must also be there, so a group with nothing to
    // say stays out even when its switch is on.
    GerarGrupoDest = GerarImovel = GerargReeRepRes = GerarTribRegular = GerargDif = true;
    IDNFSeVazio = IDDPSVazio = GerarGrupoIBSCBSNFSe = false;
    TamMinimo = 1;
}

// Only the number is reduced to digits; the series goes in as typed, so number 12 and series A
// give "Rps_12A". NFSe must be set. ObterNomeArquivo takes its name from this ID, so the ID has to
// be built first.
void TNFSeWClass::MontarIdRps() {
    NFSe->InfID.ID =
        QStringLiteral("Rps_") + SomenteDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

// Writes to the same ID as MontarIdRps, so the one called last decides.
void TNFSeWClass::MontarIdDeclaracao() {
    NFSe->InfID.ID =
        QStringLiteral("Dec_") + SomenteDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

QString TNFSeWClass::ComQuebras(const QString& texto) const {
    // Opcoes() is not const, hence the cast. An empty marker returns early, because replacing an
    // empty text would insert a line break at every position.
    const QString marca = const_cast<TNFSeWClass*>(this)->Opcoes().QuebraLinha;
    if (marca.isEmpty())
        return texto;
    return QString(texto).replace(marca, Provider().GetConfigGeral().QuebradeLinha);
}

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarCnpj(const QString& Cnpj) {
    return AddNode(TRUVeTipoCampo::tcStr, QStringLiteral("#1"), QStringLiteral("Cnpj"), 14, 14, 1,
                   SomenteDigitos(Cnpj), QStringLiteral("CNPJ(MF)"));
}

// Chooses by the number of digits: more than 11 makes a Cnpj, anything else a Cpf, an empty value
// included. Punctuation is removed before counting, so a formatted CPF of 14 characters still
// counts as 11 digits.
std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarCpfCnpj(const QString& CpfCnpj) {
    const QString d = SomenteDigitos(CpfCnpj);
    std::unique_ptr<TRUVeXmlNode> no = CreateElement(QStringLiteral("CpfCnpj"));
    if (d.size() > 11)
        no->AppendChild(AddNode(TRUVeTipoCampo::tcStr, QStringLiteral("#1"), QStringLiteral("Cnpj"), 14, 14,
                                1, d, QStringLiteral("CNPJ(MF)")));
    else
        no->AppendChild(AddNode(TRUVeTipoCampo::tcStr, QStringLiteral("#1"), QStringLiteral("Cpf"), 11, 11, 1,
                                d, QStringLiteral("CPF")));
    return no;
}

// Brings a short code to the form "NN.NN". "7.02" has the digits 702, padded on the left to 0702
// and written as "07.02"; an empty code gives "00.00". A code longer than five characters is
// returned unchanged.
QString TNFSeWClass::PadronizarItemServico(const QString& Codigo) {
    if (Codigo.size() > 5)
        return Codigo;
    const QString d = SomenteDigitos(Codigo);
    // Going through a number drops leading zeros before the padding puts back as many as four
    // digits need. A five-digit result is then cut to its first four: 14011 gives "14.01".
    QString n = QString::number(d.isEmpty() ? 0 : d.toLongLong()).rightJustified(4, QLatin1Char('0'));
    n = n.left(4);
    return n.left(2) + QLatin1Char('.') + n.mid(2, 2);
}

// Normalises first, so that "7.02", "702" and "07.02" all end the same way: "0702" without
// formatting, "7.02" or "702" without the leading zero, "07.02" by default. filsNaoSeAplica skips
// the normalising and returns the code untouched.
QString TNFSeWClass::AjustarCodigoItemServico(const QString& Codigo, TFormatoItemListaServico AFormato) {
    QString s = Codigo;
    if (AFormato != TFormatoItemListaServico::filsNaoSeAplica)
        s = PadronizarItemServico(s);
    switch (AFormato) {
    case TFormatoItemListaServico::filsSemFormatacao:
        return SomenteDigitos(s);
    case TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda:
        // Takes off one zero at most, so "00.11" becomes "0.11"; a code such as "14.01" passes as
        // it is.
        return s.startsWith(QLatin1Char('0')) ? s.mid(1, 4) : s;
    case TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda: {
        const QString d = SomenteDigitos(s);
        return d.startsWith(QLatin1Char('0')) ? d.mid(1, 4) : d;
    }
    default:
        return s;
    }
}

double TNFSeWClass::AjustarAliquota(double Aliquota, bool DivPor100) {
    // A rate below 1 is read as a fraction and turned into a percentage, so 0.05 and 5 both give
    // 5. Exactly 1 is already a percentage. With DivPor100 the result goes back to a fraction,
    // 0.05 in both cases.
    double r = Aliquota < 1 ? Aliquota * 100 : Aliquota;
    return DivPor100 ? r / 100 : r;
}

// Folds the list of items into the single service: amounts are summed, descriptions are joined
// into Discriminacao, and what cannot be summed comes from the last item. Without items the
// service stays as the caller filled it; with items an existing Discriminacao is replaced.
void TNFSeWClass::MontarDiscriminacaoItens() {
    TDadosServico& s = NFSe->Servico;
    const int n = s.ItemServico.Count();
    if (n == 0)
        return;
    TValores totais;
    QString texto;
    const QChar sep = Opcoes().DecimalChar;
    for (int i = 0; i < n; ++i) {
        const TItemServicoCollectionItem& it = *s.ItemServico[i];
        totais.QtdeDiaria += it.QtdeDiaria;
        totais.ValorTaxaTurismo += it.ValorTaxaTurismo;
        totais.ValorDeducoes += it.ValorDeducoes;
        totais.ValorRecebido += it.ValorRecebido;
        // The item's ValorTotal feeds the total of services, and also stands as ValorServico in
        // the text built below.
        totais.ValorServicos += it.ValorTotal;
        totais.DescontoCondicionado += it.DescontoCondicionado;
        totais.DescontoIncondicionado += it.DescontoIncondicionado;
        totais.BaseCalculo += it.BaseCalculo;
        totais.ValorPis += it.ValorPIS;
        totais.ValorCofins += it.ValorCOFINS;
        totais.ValorInss += it.ValorINSS;
        totais.ValorIr += it.ValorIRRF;
        totais.ValorCsll += it.ValorCSLL;
        totais.ValorIss += it.ValorISS;
        totais.ValorIssRetido += it.ValorISSRetido;
        switch (FormatoDiscriminacao) {
        case TFormatoDiscriminacao::fdTabulado:
            // Each item becomes one bracketed run of name=value fields, with numbers in the
            // decimal separator of the writer's options.
            texto += QStringLiteral("[[Descricao=") + it.Descricao + QStringLiteral("][ItemServico=") +
                     it.ItemListaServico + QStringLiteral("][Quantidade=") + numeroGeral(it.Quantidade, sep) +
                     QStringLiteral("][ValorUnitario=") + numeroGeral(it.ValorUnitario, sep) +
                     QStringLiteral("][ValorServico=") + numeroGeral(it.ValorTotal, sep) +
                     QStringLiteral("][ValorBaseCalculo=") + numeroGeral(it.BaseCalculo, sep) +
                     QStringLiteral("][Aliquota=") + numeroGeral(it.Aliquota, sep) +
                     QStringLiteral("][DescontoIncondicionado=") +
                     numeroGeral(it.DescontoIncondicionado, sep) + QStringLiteral("]]");
            break;
        case TFormatoDiscriminacao::fdJson:
            // Texts go escaped: a quote in a description must not end it and open a field of its own.
            if (i > 0)
                texto += QLatin1Char(',');
            // Numbers take a point whatever the options say, as JSON allows no other decimal
            // separator. The comma goes before each item but the first, so none trails at the end.
            texto += QStringLiteral("{\"Descricao\":") + textoJson(it.Descricao) +
                     QStringLiteral(",\"ItemServico\":") + textoJson(it.ItemListaServico) +
                     QStringLiteral(",\"Quantidade\":") + numeroGeral(it.Quantidade, QLatin1Char('.')) +
                     QStringLiteral(",\"ValorUnitario\":") + numeroGeral(it.ValorUnitario, QLatin1Char('.')) +
                     QStringLiteral(",\"ValorServico\":") + numeroGeral(it.ValorTotal, QLatin1Char('.')) +
                     QStringLiteral(",\"ValorBaseCalculo\":") +
                     numeroGeral(it.BaseCalculo, QLatin1Char('.')) + QStringLiteral(",\"Aliquota\":") +
                     numeroGeral(it.Aliquota, QLatin1Char('.')) + QLatin1Char('}');
            break;
        default:
            // The break comes before each description, the first one included: with "|" as the
            // break, items A and B give "|A|B".
            texto += FpAOwner.GetConfigGeral().QuebradeLinha + it.Descricao;
        }
    }
    if (FormatoDiscriminacao == TFormatoDiscriminacao::fdTabulado)
        s.Discriminacao = QLatin1Char('{') + texto + QLatin1Char('}');
    else if (FormatoDiscriminacao == TFormatoDiscriminacao::fdJson)
        s.Discriminacao = QLatin1Char('[') + texto + QLatin1Char(']');
    else
        s.Discriminacao = texto;

    // The index is valid because an empty list has already returned. These fields overwrite the
    // service without looking at what it held: with items coded 07.02 and 14.01 the service ends
    // with 14.01. The same goes for the rates and retention marks below.
    const TItemServicoCollectionItem& u = *s.ItemServico[n - 1];
    s.CodigoMunicipio = QString::number(u.CodigoMunicipio);
    s.CodigoPais = u.CodigoPais;
    s.ItemListaServico = u.ItemListaServico;
    s.xItemListaServico = u.xItemListaServico;
    s.CodigoTributacaoMunicipio = u.CodigoTributacaoMunicipio;
    s.CodigoNBS = u.CodigoNBS;
    s.CodigoInterContr = u.CodigoInterContr;
    s.CodigoCnae = u.CodigoCnae;
    s.ResponsavelRetencao = u.ResponsavelRetencao;
    s.ExigibilidadeISS = u.ExigibilidadeISS;
    s.MunicipioIncidencia = u.MunicipioIncidencia;
    s.xMunicipioIncidencia = u.xMunicipioIncidencia;
    s.NumeroProcesso = u.NumeroProcesso;
    s.InfAdicional = u.InfAdicional;
    s.CodigoServicoNacional = u.CodigoServicoNacional;
    s.CodigoTributacaoNacional = u.CodigoTributacaoNacional;
    NFSe->infNFSe.xNBS = u.xNBS;
    TValores& v = s.Valores;
    v.Aliquota = u.Aliquota;
    v.AliquotaDeducoes = u.AliqDeducoes;
    v.AliquotaPis = u.AliqRetPIS;
    v.AliquotaCofins = u.AliqRetCOFINS;
    v.AliquotaInss = u.AliqRetINSS;
    v.AliquotaIr = u.AliqRetIRRF;
    v.AliquotaCsll = u.AliqRetCSLL;
    v.RetidoCsll = u.RetidoCSLL;
    v.RetidoPis = u.RetidoPIS;
    v.RetidoCofins = u.RetidoCOFINS;
    v.RetidoInss = u.RetidoINSS;
    v.RetidoIr = u.RetidoIRRF;
    v.RetidoCpp = u.RetidoCPP;

    // A total the caller already set stands.
    const auto total = [](DecimalExato& campo, const DecimalExato& soma) {
        // Zero counts as not set. A caller's 100 stands against an item sum of 90, while a field
        // left at 0 receives the 90. A second run therefore does not add the items again, but it
        // does not pick up changed amounts either.
        if (campo == 0)
            campo = soma;
    };
    total(v.QtdeDiaria, totais.QtdeDiaria);
    total(v.ValorTaxaTurismo, totais.ValorTaxaTurismo);
    total(v.ValorDeducoes, totais.ValorDeducoes);
    total(v.ValorRecebido, totais.ValorRecebido);
    total(v.ValorServicos, totais.ValorServicos);
    total(v.DescontoCondicionado, totais.DescontoCondicionado);
    total(v.DescontoIncondicionado, totais.DescontoIncondicionado);
    total(v.BaseCalculo, totais.BaseCalculo);
    total(v.ValorPis, totais.ValorPis);
    total(v.ValorCofins, totais.ValorCofins);
    total(v.ValorInss, totais.ValorInss);
    total(v.ValorIr, totais.ValorIr);
    total(v.ValorCsll, totais.ValorCsll);
    total(v.ValorIss, totais.ValorIss);
    total(v.ValorIssRetido, totais.ValorIssRetido);
}

void TNFSeWClass::CarregarIniParamsTab(bool SomenteSeNaoCarregado) {
    FTabelaServicos.Carregar(SomenteSeNaoCarregado, FpAOwner.GetConfigGeral().IniTabServicos);
}

QString TNFSeWClass::BuscarDescricaoServico(const QString& Codigo) {
    return FTabelaServicos.Descricao(Codigo, FpAOwner.GetConfigGeral().TabServicosExt);
}

void TNFSeWClass::BuscarUFNomeMunicipio(int Codigo, QString& UF, QString& Nome) const {
    // The qualified name is needed: inside the class the plain name finds this method and hides
    // the free function. UF and Nome are filled through the references.
    talvex::nfse::BuscarUFNomeMunicipio(IniParams, Codigo, UF, Nome);
}

// ---- IBS/CBS of the DPS

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarIBSCBS(TIBSCBSDPS& IBSCBS) {
    // The group's name comes from TagIBSCBS, and the calls below run in the order the elements are
    // to appear, so moving one changes the document's sequence.
    GrupoWriter g(*this, TagIBSCBS);
    g.campo(f::IBSCBS::finNFSe, finNFSeToStr(IBSCBS.finNFSe), NrOcorrfinNFSe);
    g.campo(f::IBSCBS::indFinal, indFinalToStr(IBSCBS.indFinal), NrOcorrindFinal);
    g.campo(f::IBSCBS::cIndOp, IBSCBS.cIndOp, NrOcorrcIndOp);
    g.campo(f::IBSCBS::tpOper, tpOperGovNFSeToStr(IBSCBS.tpOper), NrOcorrtpOper);
    if (IBSCBS.gRefNFSe.Count() > 0)
        g.anexar(GerargRefNFSe(IBSCBS));
    g.campo(f::IBSCBS::tpEnteGov, tpEnteGovToStr(IBSCBS.tpEnteGov), 0);
    g.campo(f::IBSCBS::indDest, indDestToStr(IBSCBS.indDest), NrOcorrindDest);
    // The recipient's name decides whether the group exists; a document number or address alone
    // does not bring it in.
    if (!IBSCBS.dest.xNome.isEmpty() && GerarGrupoDest)
        g.anexar(GerarDest(IBSCBS.dest));
    // The property needs either its cCIB code or a street together with a postal code, national or
    // foreign. A postal code without a street, or only inscImobFisc, writes no group.
    const TDadosimovel& im = IBSCBS.imovel;
    if (GerarImovel &&
        (!im.cCIB.isEmpty() ||
         (!im.ender.xLgr.isEmpty() && (!im.ender.CEP.isEmpty() || !im.ender.endExt.cEndPost.isEmpty()))))
        g.anexar(GerarImovelIBSCBS(IBSCBS));
    g.anexar(GerarValoresIBSCBS(IBSCBS.valores));
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerargRefNFSe(TIBSCBSDPS& IBSCBS) {
    // With the writer's prefix like its siblings: without it the group would fall out of the document's
    // namespace and the schema refuses it.
    std::unique_ptr<TRUVeXmlNode> no = CreateElement(QStringLiteral("gRefNFSe"));
    // Going over the limit raises an alert but cuts nothing: 100 references give 100 elements and
    // one alert, 99 give no alert.
    const int n = IBSCBS.gRefNFSe.Count();
    for (int i = 0; i < n; ++i)
        no->AppendChild(escreverCampo(*this, f::gRefNFSe::refNFSe, IBSCBS.gRefNFSe[i]->refNFSe, 1));
    if (n > 99)
        wAlerta(QStringLiteral("BB02"), QStringLiteral("gRefNFSe"), f::gRefNFSe::refNFSe.descricaoTexto(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 99"));
    return no;
}

namespace {

// Shared by the recipient and the property; comPais is true only for the recipient, whose country
// code is written as its two-letter ISO form.
void gerarEndExt(GrupoWriter& g, const TendExt& e, bool comPais) {
    GrupoWriter x(g.writer(), QStringLiteral("endExt"));
    if (comPais)
        x.campo(f::endExt::cPais, CodigoPaisToSiglaISO2(e.cPais), 1);
    x.campo(f::endExt::cEndPost, e.cEndPost, 1);
    x.campo(f::endExt::xCidade, e.xCidade, 1);
    x.campo(f::endExt::xEstProvReg, e.xEstProvReg, 1);
    g.anexar(x.fechar());
}

void gerarRua(GrupoWriter& g, const QString& xLgr, const QString& nro, const QString& xCpl,
              const QString& xBairro) {
    // Called after the postal part of the address has been attached, as the street fields follow
    // it inside "end".
    g.campo(f::end::xLgr, xLgr, 1);
    g.campo(f::end::nro, nro, 1);
    g.campo(f::end::xCpl, xCpl, 0);
    g.campo(f::end::xBairro, xBairro, 1);
}

// CNPJ or CPF, else NIF, else the reason for no NIF.
void gerarIdentificacao(GrupoWriter& g, const Campo& cnpj, const Campo& cpf, const Campo& nif,
                        const Campo& naoNif, const QString& CNPJCPF, const QString& NIF, TNaoNIF cNaoNIF) {
    // Exactly one of the three is written, in this priority: a person with both a CNPJ and a NIF
    // goes out with the CNPJ alone.
    if (!CNPJCPF.isEmpty())
        g.anexar(g.writer().AddNodeCNPJCPF(cnpj, cpf, CNPJCPF, true, true));
    else if (!NIF.isEmpty())
        g.campo(nif, NIF, 1);
    else
        g.campo(naoNif, NaoNIFToStr(cNaoNIF), 1);
}

} // namespace

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarDest(TDadosdaPessoa& Dest) {
    GrupoWriter g(*this, QStringLiteral("dest"));
    gerarIdentificacao(g, f::dest::CNPJ, f::dest::CPF, f::dest::NIF, f::dest::cNaoNIF, Dest.CNPJCPF, Dest.NIF,
                       Dest.cNaoNIF);
    g.campo(f::dest::xNome, Dest.xNome, 1);
    const Tender& e = Dest.ender;
    // The address is written only when a municipality or a country code is given. When both are,
    // the municipality wins and the foreign part is ignored.
    if (e.endNac.cMun != 0 || e.endExt.cPais != 0) {
        GrupoWriter end(*this, QStringLiteral("end"));
        if (e.endNac.cMun != 0) {
            if (!e.endNac.CEP.isEmpty()) {
                GrupoWriter nac(*this, QStringLiteral("endNac"));
                nac.campo(f::endNac::cMun, e.endNac.cMun, 1);
                nac.campo(f::endNac::CEP, e.endNac.CEP, 1);
                end.anexar(nac.fechar());
            }
        } else {
            gerarEndExt(end, e.endExt, true);
        }
        gerarRua(end, e.xLgr, e.nro, e.xCpl, e.xBairro);
        g.anexar(end.fechar());
    }
    g.campo(f::dest::fone, Dest.fone, 0);
    g.campo(f::dest::email, Dest.email, 0);
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarImovelIBSCBS(TIBSCBSDPS& IBSCBS) {
    const TDadosimovel& im = IBSCBS.imovel;
    GrupoWriter g(*this, QStringLiteral("imovel"));
    g.campo(f::imovel::inscImobFisc, im.inscImobFisc, 0);
    if (!im.cCIB.isEmpty()) {
        // The code and the address exclude each other, and the code is preferred. The branch below
        // does not test the street, since GerarIBSCBS comes here without a cCIB only when the
        // street is filled.
        g.campo(f::imovel::cCIB, im.cCIB, 1);
    } else if (!im.ender.CEP.isEmpty() || !im.ender.endExt.cEndPost.isEmpty()) {
        GrupoWriter end(*this, QStringLiteral("end"));
        if (!im.ender.CEP.isEmpty())
            end.campo(f::end::CEP, im.ender.CEP, 1);
        else
            gerarEndExt(end, im.ender.endExt, false);
        gerarRua(end, im.ender.xLgr, im.ender.nro, im.ender.xCpl, im.ender.xBairro);
        g.anexar(end.fechar());
    }
    return g.fechar();
}

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarValoresIBSCBS(Tvalorestrib& Valores) {
    GrupoWriter g(*this, QStringLiteral("valores"));
    // The reimbursement documents are optional and switchable; the "trib" group that follows is
    // written in either case.
    if (Valores.gReeRepRes.documentos.Count() > 0 && GerargReeRepRes) {
        GrupoWriter r(*this, QStringLiteral("gReeRepRes"));
        r.anexar(GerarDocumentos());
        g.anexar(r.fechar());
    }
    GrupoWriter t(*this, QStringLiteral("trib"));
    t.anexar(GerargIBSCBS(Valores.trib.gIBSCBS));
    g.anexar(t.fechar());
    return g.fechar();
}

std::vector<std::unique_ptr<TRUVeXmlNode>> TNFSeWClass::GerarDocumentos() {
    std::vector<std::unique_ptr<TRUVeXmlNode>> r;
    // The list comes from the document held in NFSe, not from a parameter, so a caller has to be
    // working on that same document.
    TdocumentosCollection& docs = NFSe->IBSCBS.valores.gReeRepRes.documentos;
    for (int i = 0; i < docs.Count(); ++i) {
        const TdocumentosCollectionItem& d = *docs[i];
        GrupoWriter g(*this, QStringLiteral("documentos"));
        // One identification per entry, the first that is filled: the national key, then another
        // fiscal document with its municipality, then any other document by number. An entry with
        // both a key and an nDoc goes out with the key only.
        if (!d.dFeNacional.ChaveDFe.isEmpty()) {
            GrupoWriter x(*this, QStringLiteral("dFeNacional"));
            x.campo(f::dFeNacional::tipoChaveDFe, tipoChaveDFeToStr(d.dFeNacional.tipoChaveDFe), 1);
            x.campo(f::dFeNacional::xTipoChaveDFe, d.dFeNacional.xtipoChaveDFe, 0);
            x.campo(f::dFeNacional::chaveDFe, d.dFeNacional.ChaveDFe, 1);
            g.anexar(x.fechar());
        } else if (d.docFiscalOutro.cMunDocFiscal > 0) {
            GrupoWriter x(*this, QStringLiteral("docFiscalOutro"));
            x.campo(f::docFiscalOutro::cMunDocFiscal, d.docFiscalOutro.cMunDocFiscal, 1);
            x.campo(f::docFiscalOutro::nDocFiscal, d.docFiscalOutro.nDocFiscal, 1);
            x.campo(f::docFiscalOutro::xDocFiscal, d.docFiscalOutro.xDocFiscal, 1);
            g.anexar(x.fechar());
        } else if (!d.docOutro.nDoc.isEmpty()) {
            GrupoWriter x(*this, QStringLiteral("docOutro"));
            x.campo(f::docOutro::nDoc, d.docOutro.nDoc, 1);
            x.campo(f::docOutro::xDoc, d.docOutro.xDoc, 1);
            g.anexar(x.fechar());
        }
        if (!d.fornec.xNome.isEmpty()) {
            GrupoWriter x(*this, QStringLiteral("fornec"));
            gerarIdentificacao(x, f::fornec::CNPJ, f::fornec::CPF, f::fornec::NIF, f::fornec::cNaoNIF,
                               d.fornec.CNPJCPF, d.fornec.NIF, d.fornec.cNaoNIF);
            x.campo(f::fornec::xNome, d.fornec.xNome, 1);
            g.anexar(x.fechar());
        }
        g.campo(f::documentos::dtEmiDoc, dataIso(d.dtEmiDoc), 1);
        g.campo(f::documentos::dtCompDoc, dataIso(d.dtCompDoc), 1);
        g.campo(f::documentos::tpReeRepRes, tpReeRepResToStr(d.tpReeRepRes), 1);
        g.campo(f::documentos::xTpReeRepRes, d.xTpReeRepRes, 0);
        g.campo(f::documentos::vlrReeRepRes, d.vlrReeRepRes, 1);
        r.push_back(g.fechar());
    }
    // As with the references, all entries are written and the excess is only reported, once, from
    // 1001 on.
    if (docs.Count() > 1000)
        wAlerta(QStringLiteral("#1"), QStringLiteral("documentos"),
                f::documentos::vlrReeRepRes.descricaoTexto(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 1000"));
    return r;
}

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerargIBSCBS(TgIBSCBS& gIBSCBS) {
    GrupoWriter g(*this, QStringLiteral("gIBSCBS"));
    // A layout may give the two situation codes names of its own.
    const QByteArray tagCst = TagCST.toUtf8(), tagCstReg = TagCSTReg.toUtf8();
    // comTag receives a bare pointer into the byte array, so tagCst and tagCstReg are named
    // variables that live until the group is closed.
    g.campo(f::gIBSCBS::CST.comTag(tagCst.constData()), CSTIBSCBSToStr(gIBSCBS.CST), NrOcorrCST);
    g.campo(f::gIBSCBS::cClassTrib, gIBSCBS.cClassTrib, 1);
    g.campo(f::gIBSCBS::cCredPres, cCredPresToStr(gIBSCBS.cCredPres), NrOcorrcCredPres);
    const TgTribRegular& r = gIBSCBS.gTribRegular;
    // Needs both the situation code and the classification; either one alone leaves the group out.
    if (r.CSTReg != TCSTIBSCBS::cstNenhum && !r.cClassTribReg.isEmpty() && GerarTribRegular) {
        GrupoWriter x(*this, QStringLiteral("gTribRegular"));
        x.campo(f::gTribRegular::CSTReg.comTag(tagCstReg.constData()), CSTIBSCBSToStr(r.CSTReg),
                NrOcorrCSTReg);
        x.campo(f::gTribRegular::cClassTribReg, r.cClassTribReg, 1);
        g.anexar(x.fechar());
    }
    const TgDif& d = gIBSCBS.gDif;
    // One positive percentage is enough to write all three: with pDifUF at 10 and the others at 0,
    // the zeros are handed over as well.
    if ((d.pDifUF > 0 || d.pDifMun > 0 || d.pDifCBS > 0) && GerargDif) {
        GrupoWriter x(*this, QStringLiteral("gDif"));
        x.campo(f::gDif::pDifUF, d.pDifUF, 1);
        x.campo(f::gDif::pDifMun, d.pDifMun, 1);
        x.campo(f::gDif::pDifCBS, d.pDifCBS, 1);
        g.anexar(x.fechar());
    }
    return g.fechar();
}

// ---- IBS/CBS of the issued NFS-e

std::unique_ptr<TRUVeXmlNode> TNFSeWClass::GerarIBSCBSNFSe() {
    // Reads the values of the issued note under infNFSe, not the IBSCBS of the declaration that
    // GerarIBSCBS writes. Its groups have no conditions, so they are built even when the values
    // are zero.
    const TIBSCBSNfse& n = NFSe->infNFSe.IBSCBS;
    GrupoWriter g(*this, QStringLiteral("IBSCBS"));
    g.campo(f::IBSCBSNFSe::cLocalidadeIncid, n.cLocalidadeIncid, 1);
    g.campo(f::IBSCBSNFSe::xLocalidadeIncid, n.xLocalidadeIncid, 1);

    GrupoWriter v(*this, QStringLiteral("valores"));
    v.campo(f::valores::vBC, n.valores.vBC, 1);
    // Writes one level of government as a group of three rates and attaches it to v, which is
    // captured by reference. The calls must therefore come before v is closed, and their order is
    // the order of the groups.
    const auto aliquotas = [this, &v](const char* tag, const Campo& c1, double a1, const Campo& c2, double a2,
                                      const Campo& c3, double a3) {
        GrupoWriter x(*this, QString::fromLatin1(tag));
        x.campo(c1, a1, 1);
        x.campo(c2, a2, 1);
        x.campo(c3, a3, 1);
        v.anexar(x.fechar());
    };
    aliquotas("uf", f::uf::pIBSUF, n.valores.uf.pIBSUF, f::uf::pRedAliqUF, n.valores.uf.pRedAliqUF,
              f::uf::pAliqEfetUF, n.valores.uf.pAliqEfetUF);
    aliquotas("mun", f::mun::pIBSMun, n.valores.mun.pIBSMun, f::mun::pRedAliqMun, n.valores.mun.pRedAliqMun,
              f::mun::pAliqEfetMun, n.valores.mun.pAliqEfetMun);
    aliquotas("fed", f::fed::pCBS, n.valores.fed.pCBS, f::fed::pRedAliqCBS, n.valores.fed.pRedAliqCBS,
              f::fed::pAliqEfetCBS, n.valores.fed.pAliqEfetCBS);
    g.anexar(v.fechar());

    const TtotCIBS& t = n.totCIBS;
    // Built from the inside out: the state and municipal totals are closed and attached to gIBS
    // before gIBS itself goes into totCIBS, and gCBS follows it as a sibling.
    GrupoWriter tot(*this, QStringLiteral("totCIBS"));
    tot.campo(f::totCIBS::vTotNF, t.vTotNF, 1);
    GrupoWriter ibs(*this, QStringLiteral("gIBS"));
    ibs.campo(f::gIBS::vIBSTot, t.gIBS.vIBSTot, 1);
    GrupoWriter ibsUF(*this, QStringLiteral("gIBSUFTot"));
    ibsUF.campo(f::gIBSUFTot::vIBSUF, t.gIBS.gIBSUFTot.vIBSUF, 1);
    ibs.anexar(ibsUF.fechar());
    GrupoWriter ibsMun(*this, QStringLiteral("gIBSMunTot"));
    ibsMun.campo(f::gIBSMunTot::vIBSMun, t.gIBS.gIBSMunTot.vIBSMun, 1);
    ibs.anexar(ibsMun.fechar());
    tot.anexar(ibs.fechar());
    GrupoWriter cbs(*this, QStringLiteral("gCBS"));
    cbs.campo(f::gCBS::vCBS, t.gCBS.vCBS, 1);
    tot.anexar(cbs.fechar());
    g.anexar(tot.fechar());
    return g.fechar();
}

} // namespace talvex::nfse
